// A move to another release that the store of the shown release refuses, whatever refuses it: the
// shown release stays shown and highlighted, the refusal is said once (also when the window is
// active again after its box), and once its cause is gone the next click on the same release
// shows that release, so that what is typed then is stored into it and into no other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>

#include "platform/sys/files.h"
#include "platform/tables/table.h"
#include "releases/release_renumber.h"
#include "scenario/globals.h"
#include "scenario/table_set.h"
#include "shell/startup.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/mounts.h"

namespace {

std::string Key(int n) {
    return ReleaseKey(kChem, n);
}

class RefusedMoveTest;

// One kind of refusal: what the person (or the world) does to release 2 so that its store is
// refused, the box that says so, what takes the cause away, and a value release 2's row holds
// once it is stored after that.
struct Refusal {
    const char* name;
    std::function<void(RefusedMoveTest&)> cause;
    std::string box;  // the whole text, or a part of it when `part` is set
    bool part;
    std::function<void(RefusedMoveTest&)> remedy;
    const char* field;
    QJsonValue stored;
    // The cause still stands at a second click: refused again, as the first time.
    bool standsAgain = false;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedMoveTest : public ReleaseFormTest, public ::testing::WithParamInterface<Refusal> {
  public:
    using ReleaseFormTest::form;
    // The data folder on a disk of its own, which the full-disk case fills; releases 1 to 3 are
    // water releases at a facility, and release 2 is shown after a click on it.
    void SetUp() override {
        ReleaseFormTest::SetUp();
        ASSERT_FALSE(disk.path().empty());
        ASSERT_TRUE(MoveDataFolderTo(disk.path()));
        for (int n = 1; n <= 3; ++n)
            WriteRelease(n, "X000", 1, 100);
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->ReleaseInfoPages->setCurrentWidget(form->GenReleaseInfo);
        ui.ClearShown();
        ClickListRow(2);
        QApplication::processEvents();
        ASSERT_EQ(CurrentReleaseRow, 2);
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{});
    }

    // The rows the list shows highlighted.
    std::vector<int> HighlightedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : form->ChemList->selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    }

    void TypeInto(forms::TMemo* memo, const std::string& text) { TypeIntoMemo(memo, text); }
    void TypeField(forms::TEdit* edit, const std::string& text) {
        ClickTabsTo(edit);
        if (!text.empty()) {
            TypeAndTab(edit, text);
            return;
        }
        // Emptied: the text selected and deleted.
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // What a message box does to the window it was shown over: the window loses the activation
    // to the box and gets it back when OK is pressed.
    void WindowActiveAgain() {
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QApplication::processEvents();
    }

    test_support::FullDisk disk;
};

// Another program changes release 2's activity text in its row.
void ChangeElsewhere() {
    tables::Table other;
    other.Open(Tables().PmnTable.NativeFileName());
    for (other.First(); !other.Eof() && other.AsString("PMN_ID") != Key(2); other.Next()) {
    }
    ASSERT_FALSE(other.Eof());
    other.Edit();
    other.SetString("RELEASE", "Changed elsewhere");
    other.Post();
    other.Close();
}

const std::string kRemark = "sampled at the outfall by the plant's own staff, twice a week";

// The memo file ends at a page of the disk: the next memo needs room the full disk does not
// have (a memo written into the last page's free end would need none). Comments of release 1
// take blocks until it does.
void MemoFileEndsAtAPage() {
    const std::string memoFile = Tables().PmnTable.NativeFileName().substr(
                                     0, Tables().PmnTable.NativeFileName().size() - 3) +
                                 "dbt";
    tables::Table& table = Tables().PmnTable;
    for (int n = 0; n < 64 && std::filesystem::file_size(memoFile) % 4096 != 0; ++n) {
        table.FindNearest(Key(1));
        ASSERT_EQ(table.AsString("PMN_ID"), Key(1));
        table.Edit();
        table.SetString("SWMEMO", "comment " + std::to_string(n));
        table.Post();
    }
    ASSERT_EQ(std::filesystem::file_size(memoFile) % 4096, 0u);
}

const Refusal kRefusals[] = {
    {"an activity text its field cannot hold",
     [](RefusedMoveTest& t) { t.TypeInto(t.form->IndustryType, std::string(260, 'a')); },
     "Release activity: the text is 260 characters long; it can hold 254. Please shorten it.",
     false, [](RefusedMoveTest& t) { t.TypeInto(t.form->IndustryType, "Shortened"); }, "RELEASE",
     "Shortened"},
    {"a check that refuses the release",
     [](RefusedMoveTest& t) { t.TypeField(t.form->SurfDays, "0"); },
     "The number of days of water release must be greater than 0", false,
     [](RefusedMoveTest& t) { t.TypeField(t.form->SurfDays, "250"); }, "H2ODAYLO", 250.0},
    {"a reminder of the stored release",
     [](RefusedMoveTest& t) { t.TypeField(t.form->Coc0, "0"); },
     "You must input a COC if you want to include a PDM run", false,
     [](RefusedMoveTest& t) { t.TypeField(t.form->Coc0, "7"); }, "COC0", 7.0},
    {"the facility radio without a facility",
     [](RefusedMoveTest& t) { t.TypeField(t.form->NpdesGri, ""); },
     "You need to select a facility", false,
     [](RefusedMoveTest& t) { t.TypeField(t.form->NpdesGri, "MN4589110"); }, "NPDES",
     "MN4589110"},
    {"a row changed by another program", [](RefusedMoveTest&) { ChangeElsewhere(); },
     "Release " + Key(2) +
         " was changed by another program while it was shown here. It is shown again as now "
         "stored; what was entered here for it was not stored.",
     false, [](RefusedMoveTest&) {}, "RELEASE", "Changed elsewhere"},
    {"a memo the full disk does not take",
     [](RefusedMoveTest& t) {
         t.TypeInto(t.form->RemarksInp, kRemark);
         MemoFileEndsAtAPage();
         t.disk.Fill();
     },
     "Release " + Key(2) + " was not stored: ", true,
     [](RefusedMoveTest& t) { t.disk.Free(); }, "REMARKS", QString::fromStdString(kRemark), true},
};

TEST_P(RefusedMoveTest, TheShownReleaseStaysChosenAndIsStoredOnceItCanBe) {
    const Refusal& refusal = GetParam();
    const QJsonObject release3 = RowByDbfread(Key(3));
    refusal.cause(*this);
    QApplication::processEvents();
    ui.ClearShown();
    ClickListRow(3);
    QApplication::processEvents();
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    if (refusal.part)
        EXPECT_EQ(boxes[0].rfind(refusal.box, 0), 0u) << boxes[0];
    else
        EXPECT_EQ(boxes[0], refusal.box);
    EXPECT_EQ(CurrentReleaseRow, 2);
    EXPECT_EQ(form->ChemList->Row(), 2);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{2});

    WindowActiveAgain();
    EXPECT_EQ(BoxTexts().size(), 1u) << "said again as the window was active again";
    if (refusal.standsAgain) {
        ui.ClearShown();
        ClickListRow(3);
        QApplication::processEvents();
        ASSERT_EQ(BoxTexts().size(), 1u) << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(BoxTexts()[0].rfind(refusal.box, 0), 0u) << BoxTexts()[0];
        EXPECT_EQ(CurrentReleaseRow, 2);
        EXPECT_EQ(HighlightedRows(), std::vector<int>{2});
    }

    refusal.remedy(*this);
    ui.ClearShown();
    ClickListRow(3);
    QApplication::processEvents();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(CurrentReleaseRow, 3);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{3});
    EXPECT_EQ(form->IndustryType->Text(), "Release 3");
    EXPECT_EQ(RowByDbfread(Key(2)).value(refusal.field), refusal.stored);
    EXPECT_EQ(RowByDbfread(Key(3)), release3) << "release 3 untouched until it is left";

    TypeInto(form->IndustryType, "Typed on release 3");
    ClickListRow(1);
    QApplication::processEvents();
    EXPECT_EQ(CurrentReleaseRow, 1);
    EXPECT_EQ(RowByDbfread(Key(3)).value("RELEASE").toString(), "Typed on release 3");
    EXPECT_NE(RowByDbfread(Key(2)).value("RELEASE").toString(), "Typed on release 3");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RefusedMoveTest, ::testing::ValuesIn(kRefusals));

class RefusalInTheListTest : public RefusedMoveTest {};

// The store refused while the list keeps the focus (the person moved with the arrow keys): the
// list goes back to the release shown, and the window active again after the box does not store
// again and say it again.
TEST_F(RefusalInTheListTest, ARefusalWhileTheListHasTheFocusIsSaidOnce) {
    form->ChemList->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(form->ChemList->hasFocus());
    form->FacilityRel->SetText("1-2");
    ui.ClearShown();
    QTest::keyClick(form->ChemList, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(CurrentReleaseRow, 2);
    EXPECT_EQ(HighlightedRows(), std::vector<int>{2});
    WindowActiveAgain();
    EXPECT_EQ(BoxTexts().size(), 1u);
}

}  // namespace

// The comment buttons of a release whose row is gone: the release is stored first as every store
// of the page is, with its checks, so that a refused store writes nothing and opens no comment.
#include <QApplication>
#include <QTest>
#include <algorithm>

#include "releases/memo.h"
#include "releases/release_renumber.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/bring_forward.h"
#include "tests/support/dbfread_row.h"

namespace {

// Brings every tab page holding the widget forward with a click on its tab.
void BringForward(QWidget* widget) {
    test_support::BringForward(widget, [] { QApplication::processEvents(); });
}

// One comment button and the release entered on its page: the box ticked, the amount and the
// days typed, and what the row holds once stored.
struct CommentCase {
    const char* name;
    forms::TButton* TScrLevelForm::*button;
    forms::TCheckBox* TScrLevelForm::*box;
    forms::TEdit* TScrLevelForm::*amount;
    forms::TEdit* TScrLevelForm::*days;
    const char* refusal;  // the check's message for 0 days
    const char* memoField;
    const char* amountField;
    const char* daysField;
    const char* marks;  // RELEASES of the stored row
};

void PrintTo(const CommentCase& c, std::ostream* out) {
    *out << c.name;
}

const CommentCase kCases[] = {
    {"surface water", &TScrLevelForm::SwMemoButton, &TScrLevelForm::SurfWaterCheck,
     &TScrLevelForm::FacilityRel, &TScrLevelForm::SurfDays,
     "The number of days of water release must be greater than 0", "SWMEMO", "H2O_HI", "H2ODAYLO",
     "X000"},
    {"landfill", &TScrLevelForm::LandfillMemoButton, &TScrLevelForm::LandfillCheck,
     &TScrLevelForm::LandfillRel, &TScrLevelForm::NonSludgeDays,
     "The number of days of non-sludge landfill release must be greater than 0", "LNDMEMO",
     "LANDREL", "DAYSNSLUDG", "0X00"},
    {"fugitive", &TScrLevelForm::FugCommentButton, &TScrLevelForm::FugitiveCheck,
     &TScrLevelForm::FugitiveRel, &TScrLevelForm::FugDays,
     "The number of days of fugitive release must be greater than 0", "FUGMEMO", "FUGREL",
     "FUGDAYLO", "00XX"},
};

class CommentWithoutRowTest : public ReleaseFormTest,
                              public ::testing::WithParamInterface<CommentCase> {
  protected:
    // Releases 1 and 2 stored, the form open on release 2.
    void ShowRelease2() {
        WriteRelease(1, "0000", 0, 0);
        WriteRelease(2, "0000", 0, 0);
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ClickListRow(2);
        QApplication::processEvents();
        ASSERT_EQ(form->ChemList->Cells(0, CurrentReleaseRow), ReleaseKey(kChem, 2));
        ui.ClearShown();
    }
    // The case's box ticked when it is not, its amount and days typed and left with Tab.
    void Enter(const CommentCase& c, const std::string& days) {
        forms::TCheckBox* box = form->*c.box;
        BringForward(box);
        if (!box->Checked())
            Click(box);
        if (c.box == &TScrLevelForm::SurfWaterCheck) {
            BringForward(form->FacilityRadio);
            Click(form->FacilityRadio);
            BringForward(form->NpdesGri);
            TypeAndTab(form->NpdesGri, "NY0020371");
            BringForward(form->Coc0);
            TypeAndTab(form->Coc0, "5");
        }
        BringForward(form->*c.amount);
        TypeAndTab(form->*c.amount, "2");
        BringForward(form->*c.days);
        TypeAndTab(form->*c.days, days);
        QApplication::processEvents();
    }
    // The button clicked with the mouse; when a comment is given, it is typed into the memo form
    // the click is expected to show and OK is clicked. Whether a memo form was shown.
    bool ClickComment(const CommentCase& c, const std::string& comment = "") {
        if (!comment.empty()) {
            ui.OnNextModal([comment](forms::Form& shownForm) {
                auto* memo = dynamic_cast<TMemoForm*>(&shownForm);
                if (!memo)
                    return int(forms::mrCancel);
                TypeIntoCommentForm(*memo, memo->DBMemo1, comment);
                QTest::mouseClick(memo->Done, Qt::LeftButton);
                memo->hide();
                return int(forms::mrOk);
            });
        }
        ui.ClearShown();
        BringForward(form->*c.button);
        Click(form->*c.button);
        QApplication::processEvents();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        for (const forms::ShownItem& item : ui.Shown()) {
            if (item.kind == "modal")
                return true;
        }
        return false;
    }
};

// Another program removed the shown release's row. Each comment button then stores the page
// through the release store: first refused as a row changed elsewhere, then refused by the
// days check, each time writing nothing and showing no comment; then stored whole, with the
// comment in the new row.
TEST_P(CommentWithoutRowTest, AReleaseWithoutRowIsStoredWithItsChecksBeforeTheComment) {
    const CommentCase& c = GetParam();
    const std::string changedNote = "Release " + ReleaseKey(kChem, 2) +
                                    " was changed by another program while it was shown here. It "
                                    "is shown again as now stored; what was entered here for it "
                                    "was not stored.";
    ShowRelease2();
    Enter(c, "100");
    ASSERT_TRUE(DeleteReleaseAndRenumber(kChem, 2, 2));  // by another program
    const std::string before = ScenarioTableBytes();

    EXPECT_FALSE(ClickComment(c));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{changedNote});
    EXPECT_TRUE(ScenarioTableBytes() == before) << "the row changed elsewhere was written";

    Enter(c, "0");
    EXPECT_FALSE(ClickComment(c));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(ScenarioTableBytes() == before) << "a refused release was written";
    EXPECT_EQ((form->*c.days)->Text(), "0") << "the page keeps the person's text";

    Enter(c, "100");
    EXPECT_TRUE(ClickComment(c, "vented at night"));
    const QJsonObject row = RowByDbfread(ReleaseKey(kChem, 2));
    EXPECT_EQ(row["RELEASES"].toString().toStdString(), c.marks);
    EXPECT_EQ(row[c.amountField].toDouble(), 2);
    EXPECT_EQ(row[c.daysField].toDouble(), 100);
    EXPECT_EQ(row[c.memoField].toString().toStdString(), "vented at night");
}

INSTANTIATE_TEST_SUITE_P(EveryCommentButton, CommentWithoutRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommentCase>& param) {
                             std::string name = param.param.name;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

}  // namespace

// Every write of the release form and of the comment form it opens, refused by a full disk and by
// a read-only data folder: the refusal is said in messages that name the file, why and what was
// not stored; the table drops the failed change; the list, its highlight, the page and the rows
// (read by dbfread) agree afterwards; and once the cause is gone, what is typed on the next
// release clicked goes into that release and a comment given up is never written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "platform/sys/files.h"
#include "platform/tables/table.h"
#include "releases/memo.h"
#include "scenario/globals.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/startup.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/mounts.h"
#include "tests/support/read_only_file.h"

namespace {

std::string Key(int n) {
    return ReleaseKey(kChem, n);
}

enum class Cause { FullDisk, ReadOnlyFolder };

class FailedWriteTest;

// One writer: the release clicked before, what the person does before the cause stands, the
// write made while it stands, and whether a full disk refuses it (a row rewritten in place needs
// no room; a new memo or row does).
struct Writer {
    const char* name;
    int shown;
    std::function<void(FailedWriteTest&)> prepare;
    std::function<void(FailedWriteTest&)> write;
    bool refusedByFullDisk;
    // The messages the refusal gives, and the text each begins with ("%" stands for the data
    // folder's table or memo file, which every message names).
    std::vector<std::string> begins;
    // The comment is stored once the cause is gone, while the comment form is still open.
    bool storedOnRetry = false;
    // The shown release is stored (as it stands on the page) before the write that is refused.
    bool shownStoredFirst = false;
};

using Param = std::tuple<Writer, Cause>;

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    std::string name = std::get<0>(info.param).name;
    name += std::get<1>(info.param) == Cause::FullDisk ? "_full_disk" : "_read_only_folder";
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

// The chemical's rows as dbfread reads them, by key.
std::map<std::string, std::string> StoredRows() {
    const test_support::CommandRun dbfread = test_support::RunCommand(
        "/usr/bin/python3 " OMBRIX_SOURCE_DIR "/tests/platform/tables/read_with_dbfread.py '" +
        Tables().PmnTable.NativeFileName() + "'");
    EXPECT_EQ(dbfread.status, 0) << dbfread.output;
    std::map<std::string, std::string> rows;
    for (const std::string& line : test_support::OutputLines(dbfread.output)) {
        const QJsonObject row = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        const std::string key = row.value("PMN_ID").toString().toStdString();
        if (ChemicalIdOf(key) == kChem)
            rows[key] = line;
    }
    return rows;
}

// The fields in which two readings of the rows differ, "<key> <field>" each.
std::vector<std::string> Differences(const std::map<std::string, std::string>& now,
                                     const std::map<std::string, std::string>& before) {
    std::vector<std::string> differences;
    std::set<std::string> keys;
    for (const auto* rows : {&now, &before}) {
        for (const auto& [key, row] : *rows)
            keys.insert(key);
    }
    for (const std::string& key : keys) {
        if (!now.count(key) || !before.count(key)) {
            differences.push_back(key + (now.count(key) ? " added" : " gone"));
            continue;
        }
        const QJsonObject a =
            QJsonDocument::fromJson(QByteArray::fromStdString(now.at(key))).object();
        const QJsonObject b =
            QJsonDocument::fromJson(QByteArray::fromStdString(before.at(key))).object();
        for (const QString& field : a.keys()) {
            if (a.value(field) != b.value(field))
                differences.push_back(key + " " + field.toStdString());
        }
    }
    return differences;
}

// A text field of a row read by dbfread.
std::string Text(const std::string& row, const char* field) {
    const QJsonObject read = QJsonDocument::fromJson(QByteArray::fromStdString(row)).object();
    return read.value(field).toString().toStdString();
}

class FailedWriteTest : public ReleaseFormTest, public ::testing::WithParamInterface<Param> {
  public:
    using ReleaseFormTest::form;
    using ReleaseFormTest::ui;

    // The data folder, on a disk of its own for a full disk; releases 1 to 3 are water releases
    // at a facility.
    void SetUp() override {
        ReleaseFormTest::SetUp();
        if (std::get<1>(GetParam()) == Cause::FullDisk) {
            if (!disk.Mounted())
                GTEST_SKIP() << "no file system of its own can be mounted here";
            ASSERT_TRUE(MoveDataFolderTo(disk.path()));
        }
        folder = DataFolder.substr(0, DataFolder.size() - 1);
        for (int n = 1; n <= 3; ++n)
            WriteRelease(n, "X000", 1, 100);
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ClickRelease(std::get<0>(GetParam()).shown);
        ASSERT_EQ(CurrentReleaseRow, std::get<0>(GetParam()).shown);
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{});
    }

    // The form's window made active again, as the person's click into it makes it.
    void ClickRelease(int row) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ClickTabsTo(form->ChemList);
        ClickListRow(row);
        QApplication::processEvents();
    }

    void TypeInto(forms::TMemo* memo, const std::string& text) { TypeIntoMemo(memo, text); }

    void ClickButton(forms::TButton* button) {
        ClickTabsTo(button);
        Click(button);
        QApplication::processEvents();
    }

    // The comment form of the surface water comments, the comment typed, then `step` with the
    // form still open; the form's close box ends it when the step gives mrCancel.
    void WriteComment(const std::function<int(TMemoForm&)>& step) {
        ui.OnNextModal([this, step](forms::Form& shownForm) {
            auto* memo = dynamic_cast<TMemoForm*>(&shownForm);
            if (!memo)
                return int(forms::mrCancel);
            TypeIntoCommentForm(*memo, memo->DBMemo1, kComment);
            const int result = step(*memo);
            memo->hide();
            return result;
        });
        ClickButton(form->SwMemoButton);
    }

    // OK pressed on the comment form: refused, the form stays with the comment for another try.
    int PressOkRefused(TMemoForm& memo) {
        QTest::mouseClick(memo.Done, Qt::LeftButton);
        EXPECT_EQ(ErrorBoxes().size(), 1u);
        EXPECT_EQ(memo.ModalResult(), forms::mrNone) << "the comment form stays open";
        EXPECT_EQ(memo.DBMemo1->Text(), kComment);
        return forms::mrNone;
    }

    // Makes the writes fail; the full disk is filled once the memo file and the table end where
    // a new memo and a new row need a new page of the disk.
    void MakeCause() {
        if (std::get<1>(GetParam()) == Cause::ReadOnlyFolder) {
            // Made so on the disk of the program folder: the file system of the full disk lets
            // a file opened before it was made immutable be written still.
            for (const char* name : {"/nyr01.dbf", "/nyr01.dbt"})
                readOnly.push_back(std::make_unique<test_support::ReadOnlyFile>(folder + name));
            readOnly.push_back(std::make_unique<test_support::ReadOnlyFile>(folder));
            for (const auto& file : readOnly)
                ASSERT_TRUE(file->made());
            beforeWrite = StoredRows();
            return;
        }
        FilesEndAtAPage();
        beforeWrite = StoredRows();
        disk.Fill();
    }
    void TakeCauseAway() {
        readOnly.clear();
        disk.Free();
    }
    std::string CauseText() const {
        if (std::get<1>(GetParam()) == Cause::FullDisk)
            return disk.Cause();
        return "the folder " + folder + " takes no new files (it is read-only for you)";
    }

    // Release 1's comments take blocks until the memo file ends at a page of the disk, and rows
    // of another chemical are added until the next row needs a page too.
    void FilesEndAtAPage() {
        tables::Table other;
        other.Open(Tables().PmnTable.NativeFileName());
        const std::string table = other.NativeFileName();
        const std::string memo = table.substr(0, table.size() - 3) + "dbt";
        for (int n = 0; n < 64 && std::filesystem::file_size(memo) % 4096 != 0; ++n) {
            for (other.First(); !other.Eof() && other.AsString("PMN_ID") != Key(1); other.Next()) {
            }
            other.Edit();
            other.SetString("SWMEMO", "comment " + std::to_string(n));
            other.Post();
        }
        ASSERT_EQ(std::filesystem::file_size(memo) % 4096, 0u);
        const std::uintmax_t length = other.RecordBytes().size();
        const auto slack = [&table] {
            return (4096 - std::filesystem::file_size(table) % 4096) % 4096;
        };
        for (int n = 1; n < 64 && slack() >= length; ++n) {
            other.Append();
            other.SetString("PMN_ID", "P-00-0001," + std::to_string(n));
            other.Post();
        }
        ASSERT_LT(slack(), length);
        other.Close();
    }

    std::vector<std::string> ErrorBoxes() const {
        std::vector<std::string> texts;
        for (const forms::ShownItem& box : ui.Boxes()) {
            if (box.caption == "Error")
                texts.push_back(box.text);
        }
        return texts;
    }

    std::vector<int> HighlightedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : form->ChemList->selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    }

    // The list holds the releases the table holds, the highlight marks the release the page
    // shows, and the page shows that release's activity as stored.
    void ExpectInStep() {
        const std::map<std::string, std::string> rows = StoredRows();
        std::vector<std::string> held;
        for (const auto& [key, row] : rows)
            held.push_back(key);
        std::vector<std::string> listed;
        for (int row = 1; row < form->ChemList->RowCount(); ++row)
            listed.push_back(form->ChemList->Cells(0, row));
        EXPECT_EQ(listed, held);
        EXPECT_EQ(HighlightedRows(), std::vector<int>{CurrentReleaseRow});
        EXPECT_EQ(form->ChemList->Row(), CurrentReleaseRow);
        ASSERT_GE(CurrentReleaseRow, 1);
        ASSERT_LT(CurrentReleaseRow, form->ChemList->RowCount());
        const std::string shown = form->ChemList->Cells(0, CurrentReleaseRow);
        ASSERT_TRUE(rows.count(shown)) << shown;
        EXPECT_EQ(form->IndustryType->Text(), Text(rows.at(shown), "RELEASE"));
    }

    static inline const std::string kComment = "Outfall below the weir, sampled weekly";

    // The data folder (no slash at its end).
    std::string folder;
    // The rows as the cause came to stand.
    std::map<std::string, std::string> beforeWrite;
    test_support::FullDisk disk;
    std::vector<std::unique_ptr<test_support::ReadOnlyFile>> readOnly;
};

const std::string kRemark = "sampled at the outfall by the plant's own staff, twice a week";

const Writer kWriters[] = {
    {"a move to another release",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.TypeInto(t.form->RemarksInp, kRemark);
         t.MakeCause();
         t.ClickRelease(3);
     },
     true,
     {"Release " + Key(2) + " was not stored: %"}},
    {"the comment form's OK",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.MakeCause();
         t.WriteComment([&t](TMemoForm& memo) {
             t.PressOkRefused(memo);
             return int(forms::mrCancel);
         });
     },
     true,
     {"The Surface Water Comments of release " + Key(2) + " were not stored: %",
      "The Surface Water Comments of release " + Key(2) + " were not stored: %"}},
    {"the comment form's OK again once the cause is gone",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.MakeCause();
         t.WriteComment([&t](TMemoForm& memo) {
             t.PressOkRefused(memo);
             t.TakeCauseAway();
             QTest::mouseClick(memo.Done, Qt::LeftButton);
             EXPECT_EQ(memo.ModalResult(), forms::mrOk);
             return int(forms::mrOk);
         });
     },
     true,
     {"The Surface Water Comments of release " + Key(2) + " were not stored: %"},
     true},
    {"the comment form's close box",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.MakeCause();
         t.WriteComment([](TMemoForm&) { return int(forms::mrCancel); });
     },
     true,
     {"The Surface Water Comments of release " + Key(2) + " were not stored: %"}},
    {"Next Release Activity",
     3,
     nullptr,
     [](FailedWriteTest& t) {
         t.MakeCause();
         t.ClickButton(t.form->NextReleaseActivity);
     },
     true,
     {"Release %"},
     false,
     true},
    {"the deletion of a release",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.MakeCause();
         t.ui.AnswerNextBox(forms::mrYes);
         t.ClickButton(t.form->DelRelease);
     },
     false,
     {"The deletion of release " + Key(2) + " was not stored: %"}},
    {"Continue",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.MakeCause();
         t.ClickButton(t.form->GenRelInfoContinue);
     },
     false,
     {"Release " + Key(2) + " was not stored: %"}},
    {"the exposure factors page",
     2,
     [](FailedWriteTest& t) { t.ClickButton(t.form->GenRelInfoContinue); },
     [](FailedWriteTest& t) {
         ASSERT_EQ(t.form->ScreenPages->currentWidget(), t.form->ExpFactorsPage);
         t.MakeCause();
         TypeAndTab(t.form->BwExp, "81");
         ClickTab(t.form->ScreenPages, t.form->ReleaseInfoPage);
         QApplication::processEvents();
     },
     false,
     {"The exposure factors were not stored: %"}},
    {"the close box",
     2,
     nullptr,
     [](FailedWriteTest& t) {
         t.TypeInto(t.form->RemarksInp, kRemark);
         t.MakeCause();
         t.form->close();
         QApplication::processEvents();
         EXPECT_TRUE(t.form->isVisible()) << "the form stays open with what was typed";
     },
     true,
     {"Release " + Key(2) + " was not stored: %"}},
};

TEST_P(FailedWriteTest, TheRefusalIsSaidAndTheListThePageAndTheRowsAgree) {
    const auto& [writer, cause] = GetParam();
    if (writer.prepare)
        writer.prepare(*this);
    QApplication::processEvents();
    ui.ClearShown();
    writer.write(*this);
    QApplication::processEvents();
    const bool refused = cause == Cause::ReadOnlyFolder || writer.refusedByFullDisk;
    const std::vector<std::string> boxes = ErrorBoxes();
    if (refused) {
        // Within the read-only folder every write fails, the first one refuses the command.
        const size_t expected = writer.begins.size();
        EXPECT_EQ(boxes.size(), expected) << ::testing::PrintToString(boxes);
        for (size_t n = 0; n < std::min(boxes.size(), expected); ++n) {
            const std::string& begin = writer.begins[n];
            const std::string head = begin.substr(0, begin.find('%'));
            EXPECT_EQ(boxes[n].rfind(head, 0), 0u) << boxes[n];
            EXPECT_NE(boxes[n].find(folder + "/nyr01.db"), std::string::npos) << boxes[n];
            EXPECT_NE(boxes[n].find(CauseText()), std::string::npos) << boxes[n];
        }
        if (!writer.storedOnRetry) {
            std::map<std::string, std::string> now = StoredRows();
            if (writer.shownStoredFirst)
                now[Key(writer.shown)] = beforeWrite[Key(writer.shown)];
            EXPECT_EQ(Differences(now, beforeWrite), std::vector<std::string>{})
                << "the failed change is not in the table";
        }
    } else {
        EXPECT_EQ(boxes, std::vector<std::string>{});
    }
    ExpectInStep();

    TakeCauseAway();
    ui.ClearShown();
    const int left = CurrentReleaseRow;
    const int next = left == 1 ? 2 : 1;
    ClickRelease(next);
    ASSERT_EQ(CurrentReleaseRow, next) << ::testing::PrintToString(BoxTexts());
    ExpectInStep();
    const std::string nextKey = form->ChemList->Cells(0, next);
    TypeInto(form->IndustryType, "Typed once the cause was gone");
    ClickRelease(left);
    EXPECT_EQ(CurrentReleaseRow, left);
    EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{});
    ExpectInStep();
    for (const auto& [key, row] : StoredRows()) {
        EXPECT_EQ(Text(row, "RELEASE") == "Typed once the cause was gone", key == nextKey) << key;
        // A comment refused is written only by a try the person made after the cause was gone.
        EXPECT_EQ(Text(row, "SWMEMO") == kComment, writer.storedOnRetry && key == Key(2)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FailedWriteTest,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::Values(Cause::FullDisk,
                                                              Cause::ReadOnlyFolder)),
                         ParamName);

}  // namespace

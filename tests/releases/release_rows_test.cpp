// The release rows of a case when the program stops in the middle of a deletion, read back with an
// independent reader, and the list built from the rows the table holds.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/sys/text.h"
#include "predictor/release_row.h"
#include "releases/memo.h"
#include "releases/release_renumber.h"
#include "results/scr_res_form.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/startup.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/command_output.h"

namespace {

constexpr int kReleases = 12;

std::string Key(int n) {
    return ReleaseKey(kChem, n);
}

// What a release holds, as the independent reader prints it.
std::string Content(int n) {
    return sys::Format("Release %d / comment %d", n, n);
}

// The chemical's releases as dbfread reads the scenario table: "<number> <activity> / <comment>"
// a line, in the order of the numbers.
std::vector<std::string> ReleasesByDbfread(const std::string& table) {
    const std::string script =
        "import dbfread,sys\n"
        "rows=[]\n"
        "for r in dbfread.DBF(sys.argv[1]):\n"
        "  k=r['PMN_ID']\n"
        "  if k.startswith(sys.argv[2]+','):\n"
        "    rows.append((int(k.split(',')[-1]),r['RELEASE'],r['SWMEMO']))\n"
        "for n,a,c in sorted(rows): print(n,a,'/',c)\n";
    std::string command = "/usr/bin/python3 -c \"" + script + "\" " + table + " " + kChem;
    return test_support::OutputLines(test_support::CheckedCommandOutput(command));
}

// The number before the first blank of a line of ReleasesByDbfread, and the rest after it.
int NumberOf(const std::string& line) {
    return std::atoi(line.c_str());
}
std::string ContentOf(const std::string& line) {
    return line.substr(line.find(' ') + 1);
}

// The table's modification time, which every write of a row changes.
long long ChangeTime(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

class ReleaseRowsTest : public ReleaseFormTest {
  protected:
    // Releases 1..kReleases with their activity texts and comments, then the form opened.
    void OpenWithReleases() {
        for (int n = 1; n <= kReleases; ++n) {
            WriteRelease(n, "0000", 0, 0);
            tables::Table& table = Tables().PmnTable;
            table.FindNearest(Key(n));
            table.Edit();
            table.SetString("SWMEMO", sys::Format("comment %d", n));
            table.Post();
        }
        Open();
        ui.ClearShown();
    }
    // What the release of a list entry holds, as the form shows it.
    std::string Shown(int row) {
        ClickListRow(row);
        LoadScenarioRecord(form->ChemList->Cells(0, row));
        return form->IndustryType->Text() + " / " + SurfaceWaterComments;
    }
};

// "Delete selected run" on release 4 of 12, in a process killed at moments spread over the
// deletion. Whatever the moment, the independent reader finds every release once and in order
// (release 4 gone or still there); the next visit of the form numbers them 1..n again and lists
// exactly those, each showing its own activity and comment.
TEST_F(ReleaseRowsTest, ADeletionKilledAtAnyMomentLeavesTheCaseWhole) {
    const std::string table = Tables().PmnTable.NativeFileName();
    std::vector<std::string> all, without;
    for (int n = 1; n <= kReleases; ++n) {
        all.push_back(Content(n));
        if (n != 4)
            without.push_back(Content(n));
    }
    std::srand(20261211);
    long long span = 0;  // first to last write of a whole deletion, in nanoseconds
    int halfDone = 0;
    for (int kill = 0; kill <= 20; ++kill) {
        SCOPED_TRACE(kill);
        OpenWithReleases();
        ClickListRow(4);
        ASSERT_EQ(form->IndustryType->Text(), "Release 4");
        const long long before = ChangeTime(table);
        pid_t child = ::fork();
        if (child == 0) {
            form->DelReleaseClick();
            ::_exit(0);
        }
        bool ended = false;
        auto exited = [&] {
            return ended || (ended = ::waitpid(child, nullptr, WNOHANG) == child);
        };
        long long first = before;
        while ((first = ChangeTime(table)) == before && !exited()) {
        }
        if (kill == 0) {
            // A whole deletion, to learn how long its writes take.
            long long last = first;
            while (!exited())
                last = ChangeTime(table);
            span = std::max(last - first, 1000000LL);
        } else {
            long long wait = std::rand() % (span + span / 10);
            std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
            ::kill(child, SIGKILL);
            if (!ended)
                ::waitpid(child, nullptr, 0);
        }

        std::vector<std::string> stored = ReleasesByDbfread(table);
        std::vector<std::string> contents;
        bool numberedInOrder = true;
        for (size_t at = 0; at < stored.size(); ++at) {
            contents.push_back(ContentOf(stored[at]));
            numberedInOrder = numberedInOrder && NumberOf(stored[at]) == int(at) + 1;
        }
        ASSERT_TRUE(contents == all || contents == without) << ::testing::PrintToString(stored);
        if (kill == 0) {
            ASSERT_EQ(contents, without) << "the deletion ran to its end";
        }
        halfDone += numberedInOrder ? 0 : 1;

        // The next visit of the form.
        form->FormShow();
        form->FormActivate();
        const int count = int(contents.size());
        ASSERT_EQ(form->ChemList->RowCount(), count + 1);
        std::vector<std::string> keys;
        for (int n = 1; n <= count; ++n)
            keys.push_back(Key(n));
        ASSERT_EQ(InputsFromReleaseForm().ReleaseKeys, keys) << "the results run takes them all";
        for (int n = 1; n <= count; ++n) {
            ASSERT_EQ(form->ChemList->Cells(0, n), Key(n));
            ASSERT_EQ(Shown(n), contents[size_t(n - 1)]) << n;
        }
        stored = ReleasesByDbfread(table);
        ASSERT_EQ(int(stored.size()), count);
        for (int n = 1; n <= count; ++n)
            ASSERT_EQ(stored[size_t(n - 1)], std::to_string(n) + " " + contents[size_t(n - 1)]);
    }
    // The kills did land in the middle of renumbering.
    EXPECT_GT(halfDone, 0);
}

// A case left with a gap in its numbers (release 4 deleted, the later ones not yet renumbered):
// the form closes the gap as it loads the chemical, so its list has no entry without a release,
// and the last release is listed and goes into the results run's list.
TEST_F(ReleaseRowsTest, AGapInTheNumbersIsClosedWhenTheReleasesAreLoaded) {
    OpenWithReleases();
    tables::Table& table = Tables().PmnTable;
    table.FindNearest(Key(4));
    table.Edit();
    std::string bytes = table.RecordBytes();
    bytes[0] = '*';
    table.SetRecordBytes(bytes);
    table.Post();
    for (int n = 5; n <= 7; ++n) {  // stopped after three of the eight re-keys
        table.FindNearest(Key(n));
        table.Edit();
        table.SetString("PMN_ID", Key(n - 1));
        table.Post();
    }
    form->FormShow();
    form->FormActivate();
    ASSERT_EQ(form->ChemList->RowCount(), kReleases);
    for (int n = 1; n < kReleases; ++n) {
        EXPECT_EQ(form->ChemList->Cells(0, n), Key(n));
        EXPECT_EQ(Shown(n), Content(n < 4 ? n : n + 1)) << n;
    }
    EXPECT_EQ(CountReleaseRows(kChem), kReleases - 1) << "no empty release was stored";
    const std::vector<std::string> run = InputsFromReleaseForm().ReleaseKeys;
    ASSERT_EQ(run.size(), size_t(kReleases - 1));
    EXPECT_EQ(run.back(), Key(kReleases - 1)) << "the last release goes into the results run";
}

// The list holds the keys the table holds, whatever their numbers.
TEST(HeldReleaseKeys, InTheOrderOfTheirNumbers) {
    ProgramFolderCopy program;
    forms::ScriptedUi ui;
    ASSERT_TRUE(RunStartupWork());
    for (const char* key : {"C,10", "C,2", "C,x", "C,1", "CC,3", "C,07", "D,1"}) {
        CurrentPmn.CaseNum = "";
        SplitReleaseKey(key);
        SaveScenarioRecord();
    }
    EXPECT_EQ(HeldReleaseKeys("C"),
              (std::vector<std::string>{"C,1", "C,2", "C,10", "C,07", "C,x"}));
    MakeReleaseKeysWhole(Tables().PmnTable, "C");
    EXPECT_EQ(HeldReleaseKeys("C"), (std::vector<std::string>{"C,1", "C,2", "C,3", "C,07", "C,x"}));
    EXPECT_EQ(HeldReleaseKeys("CC"), (std::vector<std::string>{"CC,3"}));
}

// The predictor, run on its own on the same data folder, posts release 2 while the form shows it:
// a stack height of 30 m with the concentrations computed for it.
void PredictorPostsStackHeight30(const std::string& table) {
    tables::Table other;
    other.Open(table);
    ASSERT_TRUE(GoToRelease(other, Key(2)));
    ReleaseInputs inputs = ReadRelease(other);
    inputs.stkHt = 30;
    const AirConcentrations computed{0.005, 0.05, 0, 0};
    WriteEditedInputs(other, inputs, &computed);
}

class ChangedElsewhereTest : public ReleaseFormTest {
  protected:
    // Two stack releases, 20 m high, with the concentrations computed for that height; release 2
    // shown, its activity text edited but not yet stored.
    void SetUp() override {
        ReleaseFormTest::SetUp();
        for (int n = 1; n <= 2; ++n) {
            WriteRelease(n, "00X0", 0, 0);
            LoadScenarioRecord(Key(n));
            CurrentPmn.INCINREL = 2;
            CurrentPmn.INCINDAYS = 100;
            CurrentPmn.STK_HT = 20;
            // Computed by the predictor for the chemical's removals, as a stored release is.
            CurrentPmn.INCIN_LO = 80;
            CurrentPmn.INCIN_HI = 90;
            CurrentPmn.IREL_DOWN = 0.001;
            CurrentPmn.ACUTE_CONC = 0.01;
            SaveScenarioRecord();
        }
        Open();
        ClickListRow(2);
        ASSERT_EQ(form->AirConcRel->Text(), "1.00E-03");
        form->IndustryType->SetText("Edited here");
        ui.ClearShown();
    }
    // The stack height and annual concentration the table holds for release 2.
    std::pair<double, double> StoredStack() {
        EXPECT_TRUE(LoadRow(Key(2)));
        return {CurrentPmn.STK_HT, CurrentPmn.IREL_DOWN};
    }
    const std::string changedNote = "Release " + Key(2) +
                                    " was changed by another program while it was shown here. It "
                                    "is shown again as now stored; what was entered here for it "
                                    "was not stored.";
};

// Clicking another release would store the shown one over the predictor's: the row keeps the
// predictor's height with its own concentrations, the form says so and shows them, and the next
// click stores what is then on the page.
TEST_F(ChangedElsewhereTest, ClickingAnotherReleaseDoesNotOverwriteTheOtherProgramsRow) {
    PredictorPostsStackHeight30(Tables().PmnTable.NativeFileName());
    ClickListRow(1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{changedNote});
    EXPECT_EQ(StoredStack(), std::make_pair(30.0, 0.005));
    EXPECT_EQ(CurrentReleaseRow, 2);
    EXPECT_EQ(form->ChemList->Row(), 2);
    EXPECT_EQ(form->AirConcRel->Text(), "5.00E-03");
    EXPECT_EQ(form->AirConcAcuteRel->Text(), "5.00E-02");
    EXPECT_EQ(form->IndustryType->Text(), "Release 2");

    form->IndustryType->SetText("Edited after the reload");
    ui.ClearShown();
    ClickListRow(1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(CurrentReleaseRow, 1);
    ASSERT_TRUE(LoadRow(Key(2)));
    EXPECT_EQ(CurrentPmn.RELEASE, "Edited after the reload");
    EXPECT_EQ(StoredStack(), std::make_pair(30.0, 0.005));
}

// Every way the page is stored from checks the row first: Continue, the next release and the
// predictor's own button.
TEST_F(ChangedElsewhereTest, NoStoreOfThePageGoesOverAChangedRow) {
    struct Way {
        const char* name;
        std::function<void(TScrLevelForm&)> press;
    };
    const Way ways[] = {
        {"Continue",
         [](TScrLevelForm& f) { QTest::mouseClick(f.GenRelInfoContinue, Qt::LeftButton); }},
        {"Next release",
         [](TScrLevelForm& f) { QTest::mouseClick(f.NextReleaseActivity, Qt::LeftButton); }},
        {"Calculate air concentration",
         [](TScrLevelForm& f) { QTest::mouseClick(f.CalcAirConc, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        PredictorPostsStackHeight30(Tables().PmnTable.NativeFileName());
        way.press(*form);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{changedNote});
        EXPECT_EQ(StoredStack(), std::make_pair(30.0, 0.005));
        ASSERT_TRUE(LoadRow(Key(2)));
        EXPECT_EQ(CurrentPmn.RELEASE, "Release 2");
        EXPECT_EQ(CountReleaseRows(kChem), 2) << "no release was added";
        EXPECT_EQ(form->AirConcRel->Text(), "5.00E-03");
        // The next case: the row as it was, the page edited again.
        LoadScenarioRecord(Key(2));
        CurrentPmn.STK_HT = 20;
        CurrentPmn.IREL_DOWN = 0.001;
        SaveScenarioRecord();
        form->ShowReleaseInputs();
        form->IndustryType->SetText("Edited here");
        ui.ClearShown();
    }
}

// This program's own writes of the shown row (its comments, its stores) are no change by another
// program.
TEST_F(ChangedElsewhereTest, ThisProgramsOwnWritesAreNoChangeElsewhere) {
    ui.OnNextModal([](forms::Form& memo) {
        auto& form = static_cast<TMemoForm&>(memo);
        form.DBMemo1->SetText("vent on the roof");
        form.DoneClick();
        return forms::mrOk;
    });
    form->SwMemoButtonClick();
    EXPECT_EQ(form->StoreReleaseInputs(true), 1) << BoxTexts()[0];
    form->IndustryType->SetText("Edited twice");
    ClickListRow(1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    ASSERT_TRUE(LoadRow(Key(2)));
    EXPECT_EQ(CurrentPmn.RELEASE, "Edited twice");
    EXPECT_EQ(SurfaceWaterComments, "vent on the roof");
}

}  // namespace

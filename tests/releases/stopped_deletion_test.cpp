// A deletion of a release stopped by a kill at each of its writes in turn, then the case entered
// through each form that loads a chemical: every form finds the releases numbered 1..n, each with
// its own activity and comment and the chemical block it held, read back with an independent
// reader. And a commit of the chemical block stopped between two release rows, finished by
// whichever form loads the chemical first.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "chemistry/pchem_fate.h"
#include "disposal/disposal_form.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "releases/release_renumber.h"
#include "results/scr_res_form.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/consumer_exchange.h"
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/kill_at_write.h"
#include "tests/support/program_run.h"
#include "tests/support/read_only_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReleases = 12;
// A second chemical, after the first in the list, so that the properties screen's list can be
// used to move from one chemical to the other.
constexpr const char* kOther = "ZZ-0001";

// Every row of the chemical in each table, read by dbfread: per table a line "== <table>", then
// per row "<key>|<activity>|<comment>|<chemical block>" in the order of the release numbers.
std::map<std::string, std::vector<std::string>> RowsByDbfread(
    const std::vector<std::string>& tables) {
    const std::string script =
        "import dbfread,sys\n"
        "def n(k):\n"
        "  s=k.split(',')[-1]\n"
        "  return int(s) if s.isdigit() else 10**9\n"
        "f=['CHEMNAME','MODGUYS','KOW','BCF','MW','VP','WSOLUBLE','SLUDGEAB','WTFRAC_MED',"
        "'WTFRAC_90']\n"
        "for t in sys.argv[2:]:\n"
        "  print('==',t)\n"
        "  rows=[r for r in dbfread.DBF(t) if r['PMN_ID'].startswith(sys.argv[1]+',')]\n"
        "  for r in sorted(rows,key=lambda r:n(r['PMN_ID'])):\n"
        "    print('|'.join(str(r[x]) for x in ['PMN_ID','RELEASE','SWMEMO']+f))\n";
    std::string command = "/usr/bin/python3 -c \"" + script + "\" " + kChem;
    for (const std::string& table : tables)
        command += " " + table;
    std::map<std::string, std::vector<std::string>> rows;
    std::string table;
    for (const std::string& line :
         test_support::OutputLines(test_support::CheckedCommandOutput(command))) {
        if (line.rfind("== ", 0) == 0)
            table = line.substr(3);
        else
            rows[table].push_back(line);
    }
    return rows;
}

// The activity and comment of the release that was stored as number n.
std::string Content(int n) {
    return sys::Format("Release %d|comment %d", n, n);
}

class StoppedDeletionTest : public ReleaseFormTest {
  public:
    // The name release 1 holds, which the properties screen shows.
    std::string chemicalName = "Test chemical";

  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        for (int n = 1; n <= kReleases; ++n)
            StoreRelease(n);
        CurrentPmn = pmn_record();
        CurrentPmn.CaseNum = kOther;
        CurrentPmn.ScenNum = "1";
        CurrentPmn.CHEMNAME = "Other chemical";
        SaveScenarioRecord();
        table_ = Tables().PmnTable.NativeFileName();
        ASSERT_TRUE(fs::exists(Memo(table_)));
        whole_ = work_ / "whole";
        Keep(whole_);
        // The chemical block every release holds, as the independent reader prints it.
        const std::vector<std::string> rows = RowsByDbfread({TableIn(whole_)}).begin()->second;
        ASSERT_EQ(rows.size(), size_t(kReleases));
        block_ = BlockOf(rows[0]);
        ASSERT_EQ(block_.substr(0, 27), "Test chemical|111100011|3.5") << block_;
        for (const std::string& row : rows)
            ASSERT_EQ(BlockOf(row), block_);
    }
    void TearDown() override {
        ReleaseFormTest::TearDown();
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    // A row of RowsByDbfread: its chemical block, and its activity and comment.
    static std::string BlockOf(const std::string& row) {
        return row.substr(row.find('|', row.find('|', row.find('|') + 1) + 1) + 1);
    }
    static std::string ContentOf(const std::string& row) {
        const size_t bar = row.find('|');
        return row.substr(bar + 1, row.size() - BlockOf(row).size() - bar - 2);
    }

    static std::string Memo(const std::string& table) {
        return table.substr(0, table.size() - 4) + ".dbt";
    }

    // Release n with its activity, comment and the chemical block; a stack release, so that the
    // predictor takes it.
    static void StoreRelease(int n) {
        HealthFlags = "111";
        StoreStackRelease(n, [](pmn_record& r) {
            r.MODGUYS = "111100011";
            r.BCF = 120;
            r.VP = 0.01;
            r.WSOLUBLE = 1000;
            r.WTFRAC_MED = 0.1;
            r.WTFRAC_90 = 0.2;
            r.AEROSOL = 5;
        });
    }

    // Copies the scenario table (and its memo file) to the folder, or from it back.
    void Keep(const fs::path& folder) const {
        fs::create_directories(folder);
        for (const std::string& file : {table_, Memo(table_)})
            fs::copy_file(file, folder / fs::path(file).filename(),
                          fs::copy_options::overwrite_existing);
    }
    void Restore(const fs::path& folder) const {
        for (const std::string& file : {table_, Memo(table_)})
            fs::copy_file(folder / fs::path(file).filename(), file,
                          fs::copy_options::overwrite_existing);
    }
    std::string TableIn(const fs::path& folder) const {
        return (folder / fs::path(table_).filename()).string();
    }

    // The program started again on the table kept in the folder, with the chemical and its
    // modules chosen as its properties screen publishes them.
    void StartAgainOn(const fs::path& folder) {
        ResetShellState();
        Restore(folder);
        ASSERT_TRUE(RunStartupWork());
        SelectedChemId = kChem;
        SurfaceWaterSelected = LandfillSelected = FlushSelected = KivSelected = 1;
        AmbientAirSelected = PdmSelected = 1;
        ui.ClearShown();
    }

    // The deletion of release `deleted` killed at write n, the table left kept in a folder of
    // its own; false when the deletion ended before an n-th write.
    bool KillDeletionAt(int deleted, int n, const fs::path& folder) {
        StartAgainOn(whole_);
        const killtest::KillOutcome outcome = killtest::RunKilledAtWrite(
            [deleted] { DeleteReleaseAndRenumber(kChem, deleted, kReleases); }, n,
            {fs::path(table_).parent_path().string()});
        if (!outcome.killed)
            writes_ = std::max(writes_, outcome.writes);
        Keep(folder);
        return outcome.killed;
    }

    fs::path work_ = fs::temp_directory_path() / sys::Format("stopped_deletion_%d", ::getpid());
    fs::path whole_;
    std::string table_;
    std::string block_;
    int writes_ = 0;
};

// The forms through which a person enters the case after the program stopped, each the first to
// load the chemical: what each does is what a person does there first.
struct EntryPath {
    const char* name;
    void (*enter)(StoppedDeletionTest&, forms::ScriptedUi&, const std::string& program);
};

// The properties screen opened and "Select This Chemical ID" pressed with nothing typed.
void PropertiesScreen(StoppedDeletionTest&, forms::ScriptedUi& ui, const std::string&) {
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    ui.ClearShown();
    const std::vector<std::string> items = screen.ChemId->Items();
    const auto at = std::find(items.begin(), items.end(), kChem);
    ASSERT_NE(at, items.end());
    screen.ChemId->ChooseItem(int(at - items.begin()));
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    EXPECT_EQ(screen.ModalResult(), forms::mrOk);
}

// The properties screen's list: the other chemical chosen, then this one, then the commit.
void PropertiesList(StoppedDeletionTest& t, forms::ScriptedUi& ui, const std::string&) {
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    ui.ClearShown();
    const std::vector<std::string> items = screen.ChemId->Items();
    for (const char* id : {kOther, kChem}) {
        const auto at = std::find(items.begin(), items.end(), id);
        ASSERT_NE(at, items.end());
        screen.ChemId->ChooseItem(int(at - items.begin()));
    }
    EXPECT_EQ(screen.ChemName->Text(), t.chemicalName);
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    EXPECT_EQ(screen.ModalResult(), forms::mrOk);
}

// The release form opened, and the list the results run takes from it.
void ReleaseFormAndRun(StoppedDeletionTest&, forms::ScriptedUi&, const std::string&) {
    TScrLevelForm form;
    form.show();
    form.FormShow();
    form.FormActivate();
    const std::vector<std::string> run = InputsFromReleaseForm().ReleaseKeys;
    ASSERT_FALSE(run.empty());
    for (size_t at = 0; at < run.size(); ++at)
        EXPECT_EQ(run[at], ReleaseKey(kChem, int(at) + 1)) << "the results run's list";
}

// The main page, and its consumer link answered by a stand-in that hands a product back.
void MainPageConsumer(StoppedDeletionTest&, forms::ScriptedUi&, const std::string& program) {
    TScrMain page;
    page.FormShow();
    page.FormActivate();
    const std::string launcher = program + "/kiv/kiv32.bat";
    ASSERT_TRUE(
        sys::WriteWholeFile(launcher,
                            "#!/bin/sh\nprintf '4\\n  Cleaner\\n0.1\\n0.2\\n70\\n0.55\\n70\\n"
                            "18000\\n900\\n12.5\\n' > nyrout.txt\n"));
    fs::permissions(launcher, fs::perms::owner_all);
    KivProgramPath = launcher;
    page.RunKivClick();
}

// The main page's down-the-drain link.
void DownTheDrain(StoppedDeletionTest&, forms::ScriptedUi&, const std::string&) {
    TScrMain page;
    ShowAsTheProgramDoes(page);
    TDisposalForm drain;
    ShowAsTheProgramDoes(drain);
    drain.FormClose();
}

// The downwind predictor, the real program, started on release 2 as the release form starts it.
void Predictor(StoppedDeletionTest&, forms::ScriptedUi&, const std::string& program) {
    const std::string folder = program + "/predictor_run";
    fs::create_directories(folder);
    std::string data = sys::NativePath(DataFolder);
    if (data.empty() || data.back() != '/')
        data += '/';
    ASSERT_TRUE(sys::WriteWholeFile(folder + "/data.drv", data + "\n"));
    ASSERT_TRUE(sys::WriteWholeFile(folder + "/chimra.in", ReleaseKey(kChem, 2) + "\n"));
    const test_support::ProgramRun run = test_support::RunProgram(
        std::string(OMBRIX_PROGRAM_DIR) + "/chimramn", folder, {{"OMBRIX_CLOSE_AFTER_START", "0"}});
    ASSERT_TRUE(run.ended);
    EXPECT_NE(run.output.find("window shown"), std::string::npos) << run.errors;
}

const EntryPath kPaths[] = {
    {"properties", PropertiesScreen}, {"list", PropertiesList}, {"release", ReleaseFormAndRun},
    {"consumer", MainPageConsumer},   {"drain", DownTheDrain},  {"predictor", Predictor},
};

class StoppedDeletionOf : public StoppedDeletionTest, public ::testing::WithParamInterface<int> {};

// Release 1, a middle one and the last deleted, killed at each write of the deletion in turn and
// at none; each table left is entered through every path on its own copy. Whatever the moment and
// the form, the rows are numbered 1..n, hold the releases in their order (the deleted one gone or
// still there) and each holds the chemical block.
TEST_P(StoppedDeletionOf, EveryFormFindsTheReleasesWhole) {
    if (!killtest::WritesCanBeCounted())
        GTEST_SKIP() << "the writes of a process are counted on x86-64 only";
    const int deleted = GetParam();
    std::vector<std::string> all, without;
    for (int n = 1; n <= kReleases; ++n) {
        all.push_back(Content(n));
        if (n != deleted)
            without.push_back(Content(n));
    }
    struct Entered {
        int kill;  // 0: the deletion ran to its end
        const char* path;
        std::string table;
    };
    std::vector<Entered> entered;
    std::vector<std::string> stopped;  // the tables the kills left, before any entry
    for (int kill = 1;; ++kill) {
        ASSERT_LT(kill, 200) << "the deletion never ran to its end";
        const fs::path left = work_ / sys::Format("kill%d", kill);
        const bool killed = KillDeletionAt(deleted, kill, left);
        const int label = killed ? kill : 0;
        stopped.push_back(TableIn(left));
        for (const EntryPath& path : kPaths) {
            SCOPED_TRACE(sys::Format("killed at write %d, entered by %s", label, path.name));
            StartAgainOn(left);
            path.enter(*this, ui, program.path());
            const fs::path after = left / path.name;
            ResetShellState();
            Keep(after);
            entered.push_back({label, path.name, TableIn(after)});
        }
        if (!killed)
            break;
    }
    EXPECT_GT(writes_, 0) << "the deletion writes the table";

    std::vector<std::string> tables = stopped;
    for (const Entered& e : entered)
        tables.push_back(e.table);
    std::map<std::string, std::vector<std::string>> rows = RowsByDbfread(tables);
    int halfDone = 0;
    for (const Entered& e : entered) {
        SCOPED_TRACE(sys::Format("killed at write %d, entered by %s", e.kill, e.path));
        const std::vector<std::string>& found = rows[e.table];
        std::vector<std::string> contents;
        for (size_t at = 0; at < found.size(); ++at) {
            const std::string& row = found[at];
            EXPECT_EQ(row.substr(0, row.find('|')), ReleaseKey(kChem, int(at) + 1)) << row;
            EXPECT_EQ(BlockOf(row), block_) << row;
            contents.push_back(ContentOf(row));
        }
        EXPECT_TRUE(contents == all || contents == without) << ::testing::PrintToString(found);
        if (e.kill == 0) {
            EXPECT_EQ(contents, without) << "the deletion ran to its end";
        }
    }
    for (const std::string& table : stopped) {
        const std::vector<std::string>& found = rows[table];
        for (size_t at = 0; at < found.size(); ++at)
            halfDone += found[at].rfind(ReleaseKey(kChem, int(at) + 1) + "|", 0) == 0 ? 0 : 1;
    }
    if (deleted < kReleases) {
        EXPECT_GT(halfDone, 0) << "some kills left the keys with a gap";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, StoppedDeletionOf, ::testing::Values(1, 6, kReleases));

// A commit of the chemical block stopped after release 1: release 1 holds the new block (another
// name, Log Kow, BCF, sludge adsorption 30 % and stack removal 50 %), releases 2..n the older one.
// Release 3 releases 10 kg/day to water with 2 kg of it (20 %) to sludge sent to landfill;
// release 4 has stack concentrations 0.5 and 2 mg/m3 worked with no removal; release 5 holds its
// own body weight, drinking water, weight fractions and treatment removal. Whichever form loads
// the chemical first, every row then holds what a whole commit writes: release 1's block and
// exposure factors, with the derived values following it (worked by hand: sludge 30 % of 10 = 3;
// the stack pair times the passing share 0.5).
TEST_F(StoppedDeletionTest, EveryFormFinishesACommitStoppedBetweenReleaseRows) {
    tables::Table& table = Tables().PmnTable;
    auto edit = [&table](int n, const std::function<void()>& write) {
        table.FindNearest(ReleaseKey(kChem, n));
        ASSERT_EQ(table.AsString("PMN_ID"), ReleaseKey(kChem, n));
        table.Edit();
        write();
        table.Post();
    };
    edit(3, [&] {
        table.SetString("RELEASES", "XXX0");
        table.SetFloat("H2O_HI", 10);
        table.SetFloat("SORPTION", 2);
    });
    edit(4, [&] {
        table.SetFloat("IREL_DOWN", 0.5);
        table.SetFloat("ACUTE_CONC", 2);
    });
    edit(5, [&] {
        table.SetFloat("BW", 12.5);
        table.SetFloat("DRINK", 0.6);
        table.SetFloat("WTFRAC_MED", 0.3);
        table.SetFloat("WTFRAC_90", 0.4);
        table.SetFloat("WWT_LOW", 75);
        table.SetFloat("WWT_HI", 75);
    });
    edit(1, [&] {
        table.SetString("CHEMNAME", "Renamed chemical");
        table.SetFloat("KOW", 4.25);
        table.SetFloat("BCF", 300);
        table.SetFloat("SLUDGEAB", 30);
        table.SetFloat("INCIN_LO", 50);
    });
    chemicalName = "Renamed chemical";
    ResetShellState();
    const fs::path stopped = work_ / "stopped";
    Keep(stopped);
    const std::string block =
        "PMN_ID RELEASE CHEMNAME KOW BCF SLUDGEAB INCIN_LO MW VP H2O_HI "
        "SORPTION IREL_DOWN ACUTE_CONC";
    const std::string factors = "PMN_ID BW DRINK WTFRAC_MED WTFRAC_90 WWT_LOW WWT_HI";
    const std::string script =
        "import dbfread,sys\n"
        "c=sys.argv[1].split()\n"
        "for r in sorted(dbfread.DBF(sys.argv[2]),key=lambda r:r['PMN_ID']):\n"
        "  if r['PMN_ID'].startswith(sys.argv[3]+','):print('|'.join(str(r[x]) for x in c))\n";
    auto read = [&](const fs::path& folder, const std::string& columns) {
        const std::string command = "/usr/bin/python3 -c \"" + script + "\" '" + columns + "' '" +
                                    TableIn(folder) + "' " + kChem;
        return test_support::CheckedCommandOutput(command);
    };
    // dbfread's rows, in key order (1, 10, 11, 12, 2, ..): the block is release 1's throughout.
    std::string expected;
    for (const char* n : {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        const std::string number = n;
        expected += sys::Format(
            "%s,%s|Release %s|Renamed chemical|4.25|300.0|30.0|50.0|150.25|0.01|%s|%s|%s|%s\n",
            kChem, n, n, number == "3" ? "10.0" : "0.0", number == "3" ? "3.0" : "0.0",
            number == "4" ? "0.25" : "0.0", number == "4" ? "1.0" : "0.0");
    }
    ASSERT_NE(read(stopped, block), expected) << "the fixture holds a stopped commit";
    // Release 1's factors as stored (the record's defaults), which a whole commit gives every
    // release; release 5 held its own.
    auto factorsOf = [&](const fs::path& folder) {
        std::map<std::string, std::string> rows;
        std::istringstream lines(read(folder, factors));
        for (std::string line; std::getline(lines, line);)
            rows[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
        return rows;
    };
    const std::string ofFirst = "0.0|1.4|0.1|0.2|0.0|0.0";
    ASSERT_EQ(factorsOf(stopped)[ReleaseKey(kChem, 1)], ofFirst);
    ASSERT_EQ(factorsOf(stopped)[ReleaseKey(kChem, 5)], "12.5|0.6|0.3|0.4|75.0|75.0");
    // The predictor is a program of its own on its own table: the case reaches it through the
    // release form, which has loaded the chemical.
    for (const EntryPath& path : kPaths) {
        const std::string name = path.name;
        if (name == "predictor")
            continue;
        SCOPED_TRACE("entered by " + name);
        StartAgainOn(stopped);
        path.enter(*this, ui, program.path());
        ResetShellState();
        const fs::path after = work_ / ("commit_" + name);
        Keep(after);
        EXPECT_EQ(read(after, block), expected);
        // Every further release holds release 1's factors as the load found them: the
        // properties screen commits again and gives them all its own release 1's; the consumer
        // hand-back then stores its body weight (70, line 5 of its answer) into every release,
        // its weight fractions into the release held alone.
        const std::map<std::string, std::string> rows = factorsOf(after);
        ASSERT_EQ(rows.size(), size_t(kReleases));
        const bool commits = name == "properties" || name == "list";
        std::string want = commits ? rows.at(ReleaseKey(kChem, 1)) : ofFirst;
        if (name == "consumer")
            want = "70.0|1.4|0.1|0.2|0.0|0.0";
        for (const auto& [key, values] : rows) {
            if (key != ReleaseKey(kChem, 1)) {
                EXPECT_EQ(values, want) << key;
            }
        }
    }
}

// A data folder that takes no writes shows its cases as they are stored: a chemical whose commit
// was stopped between release rows opens on the main page without an error, its table byte for
// byte as it was; the commit is finished by the first load that may write.
TEST_F(StoppedDeletionTest, AReadOnlyTableWithAStoppedCommitIsShownAsStored) {
    tables::Table& table = Tables().PmnTable;
    table.FindNearest(ReleaseKey(kChem, 1));
    ASSERT_EQ(table.AsString("PMN_ID"), ReleaseKey(kChem, 1));
    table.Edit();
    table.SetString("CHEMNAME", "Renamed chemical");
    table.Post();
    ResetShellState();
    const fs::path stopped = work_ / "stopped";
    Keep(stopped);
    Restore(stopped);
    const test_support::ReadOnlyFile readOnly(table_);
    if (!readOnly.made())
        GTEST_SKIP() << "cannot make a read-only table here";
    const std::string before = *sys::ReadWholeFile(table_);
    ASSERT_TRUE(RunStartupWork());
    ASSERT_TRUE(Tables().PmnTable.ReadOnly());
    SelectedChemId = kChem;
    SurfaceWaterSelected = LandfillSelected = FlushSelected = KivSelected = 1;
    ui.ClearShown();
    {
        TScrMain page;
        page.FormShow();
        page.FormActivate();
        EXPECT_EQ(CurrentPmn.CHEMNAME, "Renamed chemical");
    }
    for (const forms::ShownItem& box : ui.Boxes())
        EXPECT_NE(box.caption, "Error") << box.text;
    ResetShellState();
    EXPECT_EQ(*sys::ReadWholeFile(table_), before);
}

// The properties screen on a chemical whose releases carry keys without a number, so that no
// release 1 is found to load: "Select This Chemical ID" with nothing typed stores no block it did
// not read over the releases, and says so.
TEST_F(StoppedDeletionTest, TheCommitNeverWritesAnUnreadBlockOverTheReleases) {
    tables::Table& table = Tables().PmnTable;
    for (int n = 1; n <= kReleases; ++n) {
        table.FindNearest(ReleaseKey(kChem, n));
        ASSERT_EQ(table.AsString("PMN_ID"), ReleaseKey(kChem, n));
        table.Edit();
        table.SetString("PMN_ID", std::string(kChem) + ",x" + std::to_string(n));
        table.Post();
    }
    Keep(work_ / "odd");
    const std::vector<std::string> before = RowsByDbfread({TableIn(work_ / "odd")}).begin()->second;
    StartAgainOn(work_ / "odd");
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    const std::vector<std::string> items = screen.ChemId->Items();
    screen.ChemId->ChooseItem(int(std::find(items.begin(), items.end(), kChem) - items.begin()));
    ui.ClearShown();
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    EXPECT_NE(screen.ModalResult(), forms::mrOk);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], std::string("The properties of ") + kChem +
                                 " were not read from its releases, so they were not stored over "
                                 "them. Choose the chemical from the Chemical ID list again.");
    screen.FormClose();
    ResetShellState();
    Keep(work_ / "after");
    EXPECT_EQ(RowsByDbfread({TableIn(work_ / "after")}).begin()->second, before);
}

}  // namespace

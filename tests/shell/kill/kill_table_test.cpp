// Every action that writes more than once, killed before each of its writes in turn (the writes
// are counted in a first run to its end, so a write added later is killed at too): the program is
// started again, the case entered as a person does, and the tables read back with an independent
// reader hold the state before the action or the state after it; a second try completes it. And
// the stores through the forms that change no memo leave the memo file as long as it was.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "chemistry/pchem_fate.h"
#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/case_list_dialog.h"
#include "consumer/pages/intro_page.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "consumer/pages/startup.h"
#include "platform/forms/ui_service.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"
#include "platform/tables/error.h"
#include "releases/release_renumber.h"
#include "releases/scr_level_form.h"
#include "results/scr_res_form.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/release_keys.h"
#include "scenario/scenario_record.h"
#include "scenario/scenario_table.h"
#include "scenario/table_set.h"
#include "shell/data_drive.h"
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/releases/release_form_fixture.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/command_output.h"
#include "tests/support/kill_at_write.h"
#include "tests/support/type_and_leave.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReleases = 12;

// The folders of tables the actions only read: left out of the copy taken before each kill.
const std::set<std::string> kReadOnlyFolders = {"duriviz",  "rscan", "pdm",
                                                "endanger", "kiv",   "help"};

// Every record of each table as dbfread reads it (deleted ones left out), one JSON line each,
// sorted; a table it cannot read gives the reader's error. With `columns`, only those are read.
std::string Dump(const std::vector<std::string>& tables, const std::string& columns = "") {
    const std::string script =
        "import dbfread,json,os,sys\n"
        "keep=os.environ.get('DUMP_COLUMNS','').split()\n"
        "for t in sys.argv[1:]:\n"
        "  print('==',t.split('/')[-1])\n"
        "  try:\n"
        "    rows=[json.dumps({k:v for k,v in r.items() if not keep or k in keep},default=str,"
        "sort_keys=True) for r in dbfread.DBF(t)]\n"
        "    print('\\n'.join(sorted(rows)))\n"
        "  except Exception as e:\n"
        "    print('!!',type(e).__name__,e)\n";
    std::string command = "DUMP_COLUMNS='" + columns + "' /usr/bin/python3 -c \"" + script + "\"";
    for (const std::string& table : tables)
        command += " '" + table + "'";
    return test_support::CheckedCommandOutput(command);
}

// The names of the temporaries of stopped writes left under a folder, or beside a file.
std::vector<std::string> TemporariesUnder(const std::string& root) {
    std::vector<std::string> found;
    std::error_code error;
    if (!fs::is_directory(root)) {
        const fs::path file(root);
        for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
            if (entry.path().filename().string().rfind(
                    file.filename().string() + sys::kTemporaryMark, 0) == 0)
                found.push_back(entry.path().string());
        }
        return found;
    }
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename().string().find(sys::kTemporaryMark) != std::string::npos)
            found.push_back(it->path().string());
    }
    return found;
}

// Copies a file or a folder with everything in it, keeping the files' dates: the start-up and
// the data folder change go by them.
void CopyWithDates(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::last_write_time(to, fs::last_write_time(from));
    if (!fs::is_directory(from))
        return;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_symlink())
            fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
    }
}

// Whether the process has the file open, or mapped: a mapping keeps the open file, and a lock
// on it, after the descriptor is closed.
std::string HoldsBy(const fs::path& process, const fs::path& target) {
    std::error_code ignored;
    for (const auto& fd : fs::directory_iterator(process / "fd", ignored)) {
        if (fs::read_symlink(fd.path(), ignored) == target)
            return "open";
    }
    std::ifstream maps(process / "maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.size() >= target.native().size() &&
            line.compare(line.size() - target.native().size(), std::string::npos,
                         target.native()) == 0)
            return "mapped";
    }
    return "";
}

// The living processes that have the file open or mapped (this test process among them), with
// their parent and command lines. None means the lock belongs to an open file no process has any
// more, which the kernel has not let go of yet.
std::string ProcessesHolding(const std::string& file) {
    std::error_code error;
    const fs::path target = fs::weakly_canonical(file, error);
    std::string holders;
    for (const auto& process : fs::directory_iterator("/proc", error)) {
        const std::string pid = process.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string how = HoldsBy(process.path(), target);
        if (how.empty())
            continue;
        std::ifstream cmdline(process.path() / "cmdline");
        std::string command((std::istreambuf_iterator<char>(cmdline)),
                            std::istreambuf_iterator<char>());
        std::replace(command.begin(), command.end(), '\0', ' ');
        std::ifstream stat(process.path() / "stat");
        std::string statLine;
        std::getline(stat, statLine);
        const bool self = pid == std::to_string(::getpid());
        holders += "pid " + pid + (self ? " (this test)" : "") + " " + how + ", stat " +
                   statLine.substr(0, 60) + ": " + command + "\n";
    }
    return holders.empty() ? "no living process has it open or mapped: the kernel has not yet "
                             "let go of the open file of a process that is gone\n"
                           : holders;
}

// The lookup tables opened again in this process once a child that held them is gone. A killed
// process's files are let go by the kernel as it dies, but the lock on a table can outlast the
// wait for the process by a moment (its last reference to the open file is dropped late); a
// table still held after some seconds names the processes that have it open.
void OpenLookupTablesAfterChild() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        try {
            Tables().OpenLookupTables();
            return;
        } catch (const tables::TableError& error) {
            if (error.Cause().find("open elsewhere") == std::string::npos ||
                std::chrono::steady_clock::now() >= deadline) {
                FAIL() << error.what() << "\nheld by:\n" << ProcessesHolding(error.File());
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class KillTableTest : public ReleaseFormTest {
  protected:
    void SetUp() override {
        ReleaseFormTest::SetUp();
        delete form;
        form = nullptr;
        for (int n = 1; n <= kReleases; ++n)
            StoreRelease(n);
        work_ = fs::temp_directory_path() / sys::Format("kill_table_%d", ::getpid());
        fs::create_directories(work_);
    }
    void TearDown() override {
        ReleaseFormTest::TearDown();
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    // Release n of the chemical, a stack release with its activity and comment.
    static void StoreRelease(int n) {
        StoreStackRelease(n, [n](pmn_record& r) {
            r.MODGUYS = "110000011";
            r.REMARKS = "Remark on release " + std::to_string(n);
        });
    }

    // The program folder as it is now, but for the tables the actions only read.
    void TakeCopy() {
        std::error_code ignored;
        fs::remove_all(work_ / "copy", ignored);
        fs::create_directories(work_ / "copy");
        for (const auto& entry : fs::directory_iterator(Program())) {
            if (!kReadOnlyFolders.count(entry.path().filename().string()))
                CopyWithDates(entry.path(), work_ / "copy" / entry.path().filename());
        }
    }
    void PutCopyBack() {
        ResetShellState();
        for (const auto& entry : fs::directory_iterator(Program())) {
            if (!kReadOnlyFolders.count(entry.path().filename().string()))
                fs::remove_all(entry.path());
        }
        for (const auto& entry : fs::directory_iterator(work_ / "copy"))
            CopyWithDates(entry.path(), fs::path(Program()) / entry.path().filename());
        sys::SetWorkingFolder(Program());
    }

  public:
    std::string Program() const { return program.path(); }

    // The program started again, the chemical chosen as its properties screen publishes it.
    void StartAgain() {
        ResetShellState();
        ASSERT_TRUE(RunStartupWork());
        SelectedChemId = kChem;
        SurfaceWaterSelected = LandfillSelected = AmbientAirSelected = KivSelected = 1;
        HealthFlags = "111";
        ui.ClearShown();
    }
    forms::ScriptedUi& Ui() { return ui; }
    fs::path work_;
};

// One action that writes more than once, as the table's row.
struct Action {
    const char* name;
    // Lays out what the action starts from, in the started program.
    std::function<void(KillTableTest&)> prepare;
    // The action itself, in the child process that is killed; it may start another program.
    std::function<void(KillTableTest&)> run;
    // The folders and files whose writes are counted; the program folder when not given.
    std::function<std::vector<std::string>(KillTableTest&)> roots;
    // The person entering the case after the program was started again.
    std::function<void(KillTableTest&)> enter;
    // The state the person sees, read independently: the one before or the one after the action.
    std::function<std::string(KillTableTest&)> state;
    // Everything the action leaves when it has run to its end (its state, and the files of other
    // folders it completes at a second try).
    std::function<std::string(KillTableTest&)> whole;
    // False for the action that starts the program itself.
    bool inStartedProgram = true;
    // True when a person may do the action again once it is done (a deletion takes the next
    // release): it is then done again after every kill, and leaves what it left the first time.
    bool repeatable = true;
    // A fault this table found that is not mended yet: the row is skipped, saying so.
    const char* knownFault = nullptr;
};

// The release form opened on the chemical, as the main page opens it: it loads the releases
// through the function that makes them whole.
void OpenReleaseForm(KillTableTest&) {
    TScrLevelForm form;
    form.show();
    form.FormShow();
    form.FormActivate();
    form.FormClose();
}

// The properties screen on the chemical, changed as the person changes it, and "Select This
// Chemical ID" pressed.
void SelectChemical(const std::function<void(TPchemFate&)>& change) {
    TPchemFate screen;
    screen.show();
    screen.FormActivate();
    const std::vector<std::string> items = screen.ChemId->Items();
    const auto at = std::find(items.begin(), items.end(), kChem);
    ASSERT_NE(at, items.end());
    screen.ChemId->ChooseItem(int(at - items.begin()));
    change(screen);
    QTest::mouseClick(screen.CloseFateScreen, Qt::LeftButton);
    EXPECT_EQ(screen.ModalResult(), forms::mrOk);
    screen.FormClose();
}

// A new name typed on the properties screen.
void RenameChemical(KillTableTest&) {
    SelectChemical([](TPchemFate& screen) {
        test_support::TypeAndLeave(screen.ChemName, "Renamed chemical");
    });
}

// The release form: release 1's activity typed anew, then release 3 chosen in the list, which
// stores release 1.
void StoreActivity(KillTableTest&) {
    TScrLevelForm form;
    form.show();
    form.FormShow();
    form.FormActivate();
    form.IndustryType->setFocus();
    form.IndustryType->SetText("Stored activity");
    form.ChemList->scrollToItem(form.ChemList->item(3, 0));
    const QRect cell = form.ChemList->visualRect(form.ChemList->model()->index(3, 0));
    QTest::mouseClick(form.ChemList->viewport(), Qt::LeftButton, {}, cell.center());
    form.FormClose();
}

std::string TableState(KillTableTest& t) {
    return Dump({t.Program() + "/results/nyr01.dbf"});
}

std::string NewFolder(KillTableTest& t) {
    return (t.work_ / "chosen").string() + "/";
}

// The predictor's folder in the program folder: its path file, the request for release 2 and
// the stand-in dispersion model.
std::string PredictorFolder(KillTableTest& t) {
    return t.Program() + "/predictor_run";
}

void RunPredictor(KillTableTest& t) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("OMBRIX_CLOSE_AFTER_START", "0", 1);
    ::setenv("OMBRIX_SUBMIT_BEFORE_CLOSE", "1", 1);
    // The leak check cannot run under a tracer.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    if (::chdir(PredictorFolder(t).c_str()) != 0)
        ::_exit(3);
    const std::string program = std::string(OMBRIX_PROGRAM_DIR) + "/chimramn";
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(4);
}

// The releases with their concentrations in air. The predictor posts the dispersion inputs it
// ran with before it runs the model, with the results cleared; that the row never holds new
// inputs beside old results is the predictor's own test.
std::string PredictorState(KillTableTest& t) {
    return Dump({t.Program() + "/results/nyr01.dbf"},
                "PMN_ID RELEASE SWMEMO CHEMNAME INCINREL INCINDAYS IREL_DOWN ACUTE_CONC "
                "IREL_DOWNF ACUTECONCF");
}

// The files a first run makes in the program folder, with the table it seeds, as they read.
std::string SetUpState(KillTableTest& t) {
    const std::string p = t.Program() + "/";
    std::string state;
    for (const char* name : {"ftime.", "data.drv", "kiv.drv", "chimra.drv"})
        state += std::string(name) + ": " + FileText(p + name) + "\n";
    for (const char* name : {"nyr01.dbf", "nyr01.dbt"}) {
        state += std::string("orig/") + name +
                 (FileText(p + "orig/" + name) == FileText(p + name) ? " whole\n" : " differs\n");
    }
    return state + Dump({p + "results/nyr01.dbf"});
}

std::string ReportPath(KillTableTest& t) {
    return t.Program() + "/results/" + kChem + ".wpd";
}

// The report as the word processor's text of it reads, or that there is none.
std::string ReportState(KillTableTest& t) {
    const std::string report = ReportPath(t);
    if (!fs::exists(report))
        return "no report";
    const test_support::CommandRun run = test_support::RunCommand("wpd2text '" + report + "' 2>&1");
    return "report (" + std::to_string(run.status) + "):\n" + run.output;
}

void RunResults(KillTableTest&) {
    // Three releases: a report of several parts, in a row that stays within the test's time.
    TScrResForm form;
    for (int n = 1; n <= 3; ++n)
        form.Inputs.ReleaseKeys.push_back(ReleaseKey(kChem, n));
    form.FormActivate();
}

// The release form's "Calculate Air Concentration" on release 1, answered by a stand-in for the
// downwind predictor in its folder of this program folder.
std::string AirPredictorFolder(KillTableTest& t) {
    return t.Program() + "/chimra";
}

void InstallAirPredictor(KillTableTest& t) {
    const std::string folder = AirPredictorFolder(t);
    fs::create_directories(folder);
    ASSERT_TRUE(sys::WriteWholeFile(
        folder + "/chimramn",
        "#!/bin/sh\nprintf '1.5e-03\\n2e-02\\n0\\n0\\ntrue\\nStability and Wind "
        "Speed\\nC\\n' > chimra.out\n"));
    fs::permissions(folder + "/chimramn", fs::perms::owner_all);
}

void CalculateAirConcentration(KillTableTest& t) {
    ChimraProgramPath = AirPredictorFolder(t) + "\\chimramn.exe";
    TScrLevelForm form;
    form.show();
    form.FormShow();
    form.FormActivate();
    QTest::mouseClick(form.CalcAirConc, Qt::LeftButton);
    EXPECT_EQ(t.Ui().Boxes().size(), 0u) << t.Ui().Boxes()[0].text;
    form.FormClose();
}

// The consumer model's own save. A table the person names in the data folder, and the table of
// the case saved last beside the model's folder (its starts with a chemical id).
std::string PersonsTable(KillTableTest& t) {
    return t.Program() + "/results/cases.dbf";
}

std::string LastCaseTable(KillTableTest& t) {
    return t.Program() + "/kiv.dbf";
}

std::string CollectingTable(KillTableTest& t) {
    return t.Program() + "/results/kiv.dbf";
}

// The consumer model as it starts from its folder in this program folder: stand-alone, with a
// chemical id and the data folder, whose table then collects every case saved, or with a
// chemical id and no data folder (no data.drv to read).
enum class Start { StandAlone, ChemicalId, ChemicalIdWithoutDataFolder };

void StartConsumer(KillTableTest& t, Start start) {
    consumer_test::ResetProgramState();
    consumer::WorkingFolder = t.Program() + "/kiv/";
    consumer::RunMode =
        start == Start::StandAlone ? consumer::kRunStandAlone : consumer::kRunChemicalId;
    if (start == Start::ChemicalId)
        consumer::CaseDataFolder = consumer::ReadCaseDataFolder();
}

// A latex paint case under an id with a comment, typed on the Introduction page, and Submit
// Data: the model runs and the case is saved; a stand-alone start saves it into `table`.
void SubmitCase(KillTableTest& t, Start start, const std::string& id, const std::string& comment,
                const std::string& table,
                const std::function<void(consumer::KIVFrame&)>& then = nullptr) {
    StartConsumer(t, start);
    consumer_test::MakeLatexPaintCase(*consumer::CaseInputs);
    consumer::PageCode = '0';
    consumer::KIVFrame frame;
    frame.show();
    consumer_test::Settle();
    auto* intro = dynamic_cast<consumer::TInputIntro*>(frame.Client()->OpenPage());
    ASSERT_NE(intro, nullptr);
    intro->Identification()->SetText(id);
    intro->Product()->SetText("Wall paint");
    intro->CommentsEdit()->SetText(comment);
    if (start == Start::StandAlone)
        t.Ui().AnswerNextDialog(table);
    frame.Command(34)->trigger();
    consumer_test::Settle();
    EXPECT_TRUE(consumer::ResultsReady);
    for (const auto& box : t.Ui().Boxes())
        ADD_FAILURE() << "box: " << box.text;
    if (then) {
        then(frame);
        consumer_test::Settle();
    }
}

// A case table made as the model makes one, holding cases saved before under these ids.
void MakeCaseTable(KillTableTest& t, const std::string& path, const std::vector<std::string>& ids) {
    const std::string templates = t.Program() + "/kiv/dbfiles/com.";
    fs::copy_file(templates + "dbf", path, fs::copy_options::overwrite_existing);
    fs::copy_file(templates + "dbt", path.substr(0, path.size() - 1) + "t",
                  fs::copy_options::overwrite_existing);
    StartConsumer(t, Start::StandAlone);
    for (const std::string& id : ids) {
        consumer_test::MakeLatexPaintCase(*consumer::CaseInputs);
        consumer::CaseInputs->IdNumber = id;
        consumer::CaseInputs->Comments = "Saved before as " + id + ".";
        ASSERT_TRUE(consumer::SaveCase(fs::path(path).stem().string(),
                                       fs::path(path).parent_path().string() + "/", 1, id,
                                       *consumer::CaseInputs, *consumer::CaseResults));
    }
    consumer_test::ResetProgramState();
}

// The person starts the consumer model again from its folder, past its opening screen, and opens
// the case table in File Open: the case saved last is chosen in the list when the table holds
// several.
void OpenCaseTable(KillTableTest& t, const std::string& table) {
    consumer_test::ResetProgramState();
    ASSERT_TRUE(sys::SetWorkingFolder(t.Program() + "/kiv"));
    consumer::StartProgram({}, [&] {
        consumer::SplashPending = false;
        consumer::PageCode = '0';
        consumer::KIVFrame frame;
        frame.show();
        consumer_test::Settle();
        t.Ui().AnswerNextDialog(table);
        if (consumer::ListCases(fs::path(table).stem().string(),
                                fs::path(table).parent_path().string() + "/")
                .size() > 1) {
            consumer_test::OnNext<consumer::TCaseList>(t.Ui(), [](consumer::TCaseList& list) {
                QTest::mouseClick(list.OkButton(), Qt::LeftButton);
            });
        }
        frame.Client()->CmFileOpen();
        consumer_test::Settle();
    });
    sys::SetWorkingFolder(t.Program());
    consumer_test::ResetProgramState();
}

// The case tables' rows as the independent reader reads them (it reads a table's memos from its
// memo file, and a table without one gives its error).
std::string CaseTablesState(KillTableTest&, const std::vector<std::string>& tables) {
    return Dump(tables);
}

// The table the person names, opened again and read.
void OpenPersonsTable(KillTableTest& t) {
    OpenCaseTable(t, PersonsTable(t));
}

std::string PersonsTableState(KillTableTest& t) {
    return CaseTablesState(t, {PersonsTable(t)});
}

// A save into both the table of the case saved last and the collecting table: their files, and
// the table the case is kept in while both take it; the collecting table opened again; both read.
std::vector<std::string> BothTablesRoots(KillTableTest& t) {
    return {t.Program() + "/results", LastCaseTable(t), t.Program() + "/kiv.dbt",
            t.Program() + "/kivsave.dbf", t.Program() + "/kivsave.dbt"};
}

void OpenCollectingTable(KillTableTest& t) {
    OpenCaseTable(t, CollectingTable(t));
}

std::string BothTablesState(KillTableTest& t) {
    return CaseTablesState(t, {LastCaseTable(t), CollectingTable(t)});
}

// The printout and the document the person writes over an earlier one of the same name in the
// data folder, after a consumer case is submitted.
std::string PersonsPrintout(KillTableTest& t) {
    return t.Program() + "/results/Results.pdf";
}

std::string PersonsDocument(KillTableTest& t) {
    return t.Program() + "/results/Results.wpd";
}

const char* kEarlierPrintout = "%PDF-1.4 an earlier printout\n%%EOF\n";
const char* kEarlierDocument = "an earlier document";

// What stands under the person's file: the earlier one, a whole new one (its first and last
// bytes as a finished file of its kind has them), or anything else.
std::string OutputState(const std::string& path, const std::string& earlier,
                        const std::string& start, const std::string& end) {
    const std::optional<std::string> bytes = sys::ReadWholeFile(path);
    if (!bytes)
        return "no file";
    if (*bytes == earlier)
        return "the earlier file";
    std::string text = *bytes;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const bool ends =
        text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    if (!text.empty() && text.rfind(start, 0) == 0 && ends)
        return "a whole new file";
    return "a broken file of " + std::to_string(bytes->size()) + " bytes";
}

void SubmitAndOutput(KillTableTest& t, const std::function<void(consumer::KIVFrame&)>& output) {
    SubmitCase(t, Start::StandAlone, "P-01-0001", "Saved now.", PersonsTable(t), output);
}

// The databases of the outside fate models, as an independent reader reads their chemicals, and
// the scenario table. With `promised`, a database shows the chemical of release 1 only when the
// stored release ticks that model's box (MODGUYS: EQC fifth, Level III sixth): what the case
// promises the person is there; the other chemicals of a database are shown always.
std::string FateDatabaseState(KillTableTest& t, bool promised) {
    const std::string script =
        "import dbfread,sqlite3,sys\n"
        "first=[r for r in dbfread.DBF(sys.argv[1]) if r['PMN_ID']==sys.argv[2]+',1'][0]\n"
        "for f,box in ((sys.argv[3],5),(sys.argv[4],4)):\n"
        "  found=sqlite3.connect(f).execute('select * from Chemicals')\n"
        "  at=[d[0].lower() for d in found.description].index('chemname')\n"
        "  rows=found.fetchall()\n"
        "  mine=lambda row:str(row[at]).lower()==first['CHEMNAME'].lower()\n"
        "  shown=sys.argv[5]=='all' or first['MODGUYS'][box]=='1'\n"
        "  print(f.split('/')[-1], sorted(repr(r) for r in rows if shown or not mine(r)))\n";
    const std::string p = t.Program();
    return test_support::CheckedCommandOutput("/usr/bin/python3 -c \"" + script + "\" '" + p +
                                              "/results/nyr01.dbf' '" + kChem + "' '" + p +
                                              "/datafile/l3data.mdb' '" + p + "/chemdata.mdb' " +
                                              (promised ? "promised" : "all")) +
           TableState(t);
}

// The properties screen on the chemical, its Level III and EQC boxes ticked with the mouse and
// "Select This Chemical ID" pressed: the chemical goes into both models' databases.
void TickFateModels(KillTableTest&) {
    SelectChemical([](TPchemFate& screen) {
        for (forms::TCheckBox* box : {screen.Level3, screen.Eqc}) {
            if (!box->Checked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            ASSERT_TRUE(box->Checked());
        }
    });
}

// The data folder changed to a folder holding an outdated table, whose files (nyr01.dbf and
// nyr01.dbt) are taken from the program folder's `source` folder: the table is kept aside under
// another name with its memo file, and the pristine table copied in its place.
Action DataFolderChangeRow(const char* name, const std::string& source) {
    return {name,
            [=](KillTableTest& t) {
                const std::string folder = NewFolder(t);
                fs::create_directories(folder);
                for (const char* file : {"nyr01.dbf", "nyr01.dbt"})
                    fs::copy_file(t.Program() + source + file, folder + file,
                                  fs::copy_options::overwrite_existing);
                SetFileDate(folder + "nyr01.dbf", 2001, 6, 1);
            },
            [](KillTableTest& t) {
                const DataFolderChange change = CommitDataFolder(NewFolder(t));
                ::_exit(change.committed ? 0 : 5);
            },
            [](KillTableTest& t) {
                return std::vector<std::string>{t.Program(), NewFolder(t)};
            },
            nullptr,
            [](KillTableTest& t) {
                return "data.drv: " + FileText(t.Program() + "/data.drv") + "\n" + TableState(t);
            },
            [](KillTableTest& t) {
                const std::string folder = NewFolder(t);
                std::string names;
                for (const std::string& file : sys::ListFolder(folder))
                    names += file + " ";
                return "data.drv: " + FileText(t.Program() + "/data.drv") + "\n" + TableState(t) +
                       names + "\n" + Dump({folder + "nyr01.dbf", folder + "nyr01_old.dbf"});
            }};
}

// The row of a consumer output written over the person's earlier file of the same name: the file,
// what it held before, the first and last bytes of a whole new one, and the command that writes
// it once a case is submitted.
Action ConsumerOutputRow(const char* name, std::string (*file)(KillTableTest&), const char* earlier,
                         const char* start, const char* end,
                         std::function<void(KillTableTest&, consumer::KIVFrame&)> write) {
    auto state = [=](KillTableTest& t) { return OutputState(file(t), earlier, start, end); };
    return {name,
            [=](KillTableTest& t) { ASSERT_TRUE(sys::WriteWholeFile(file(t), earlier)); },
            [=](KillTableTest& t) {
                SubmitAndOutput(t, [&](consumer::KIVFrame& frame) { write(t, frame); });
            },
            [=](KillTableTest& t) { return std::vector<std::string>{file(t)}; },
            nullptr,
            state,
            state};
}

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"deletion", nullptr, [](KillTableTest&) { DeleteReleaseAndRenumber(kChem, 6, kReleases); },
         nullptr, OpenReleaseForm, TableState, TableState},
        {"chemical_commit", nullptr, RenameChemical, nullptr, OpenReleaseForm, TableState,
         TableState},
        {"release_store", nullptr, StoreActivity, nullptr, OpenReleaseForm, TableState, TableState},
        // The case of an earlier version of the program: the same releases, in a table dated
        // before the layout the program needs.
        DataFolderChangeRow("data_folder_change", "/results/"),
        // An earlier table whose memo file holds no memo, byte for byte the pristine one: a memo
        // file left behind the table at a kill is the kept table's own, not a stopped seeding's.
        DataFolderChangeRow("data_folder_change_memo_without_memos", "/orig/"),
        {"predictor_post",
         [](KillTableTest& t) {
             const std::string folder = PredictorFolder(t);
             fs::create_directories(folder);
             ASSERT_TRUE(sys::WriteWholeFile(folder + "/data.drv", t.Program() + "/results/\n"));
             ASSERT_TRUE(sys::WriteWholeFile(folder + "/chimra.in", ReleaseKey(kChem, 2) + "\n"));
             fs::copy(fs::path(OMBRIX_PROGRAM_DIR) / "plumo3", folder + "/plumo3",
                      fs::copy_options::recursive);
         },
         RunPredictor,
         // The scenario table and the answer; the model's own scratch files are left out.
         [](KillTableTest& t) {
             return std::vector<std::string>{t.Program() + "/results",
                                             PredictorFolder(t) + "/chimra.out"};
         },
         OpenReleaseForm, PredictorState, PredictorState},
        {"consumer_hand_back",
         [](KillTableTest& t) {
             // A stand-in for the consumer model that hands a product back.
             const std::string launcher = t.Program() + "/kiv/kiv32.bat";
             ASSERT_TRUE(sys::WriteWholeFile(
                 launcher,
                 "#!/bin/sh\nprintf '4\\n  Cleaner\\n0.1\\n0.2\\n70\\n0.55\\n70\\n"
                 "18000\\n900\\n12.5\\n' > nyrout.txt\n"));
             fs::permissions(launcher, fs::perms::owner_all);
         },
         [](KillTableTest& t) {
             TScrMain page;
             page.FormShow();
             page.FormActivate();
             KivProgramPath = t.Program() + "/kiv/kiv32.bat";
             page.RunKivClick();
         },
         nullptr, OpenReleaseForm, TableState, TableState, true, true,
         "the body weight, inhalation rate and lifetime handed back are written into every "
         "release one row after another (as the exposure factors page writes them): a stop "
         "between two rows leaves releases of the chemical with different values, and no load "
         "of the chemical completes the walk"},
        {"report_assembly", [](KillTableTest& t) { CopyReportTemplates(t.Program(), {".wpd"}); },
         RunResults, nullptr, nullptr, ReportState, ReportState, true, false},
        {"first_run_setup",
         [](KillTableTest& t) {
             // The program folder as it is shipped: no path files, no backup, no data folder.
             ResetShellState();
             const std::string p = t.Program() + "/";
             for (const char* name :
                  {"ftime.", "data.drv", "kiv.drv", "chimra.drv", "orig", "results"})
                 fs::remove_all(p + name);
         },
         [](KillTableTest& t) {
             ResetShellState();
             if (RunStartupWork())
                 ::_exit(0);
             for (const auto& box : t.Ui().Boxes())
                 std::fprintf(stderr, "box: %s\n", box.text.c_str());
             ::_exit(5);
         },
         nullptr, nullptr, SetUpState, SetUpState, false},
        {"air_concentration_store", InstallAirPredictor, CalculateAirConcentration,
         [](KillTableTest& t) {
             return std::vector<std::string>{t.Program() + "/results", AirPredictorFolder(t)};
         },
         OpenReleaseForm, TableState, TableState},
        {"consumer_save_new_table", nullptr,
         [](KillTableTest& t) {
             SubmitCase(t, Start::StandAlone, "P-01-0001", "Saved now.", PersonsTable(t));
         },
         [](KillTableTest& t) { return std::vector<std::string>{t.Program() + "/results"}; },
         OpenPersonsTable, PersonsTableState, PersonsTableState},
        {"consumer_save_again",
         [](KillTableTest& t) {
             MakeCaseTable(t, PersonsTable(t), {"P-01-0002", "P-01-0001", "P-01-0003"});
         },
         [](KillTableTest& t) {
             SubmitCase(t, Start::StandAlone, "P-01-0001", "Saved now.", PersonsTable(t));
         },
         [](KillTableTest& t) { return std::vector<std::string>{t.Program() + "/results"}; },
         OpenPersonsTable, PersonsTableState, PersonsTableState},
        {"consumer_save_chemical_id",
         [](KillTableTest& t) { MakeCaseTable(t, LastCaseTable(t), {"P-01-0009"}); },
         [](KillTableTest& t) {
             SubmitCase(t, Start::ChemicalIdWithoutDataFolder, "P-01-0001", "Saved now.", "");
         },
         [](KillTableTest& t) {
             return std::vector<std::string>{LastCaseTable(t), t.Program() + "/kiv.dbt"};
         },
         [](KillTableTest& t) { OpenCaseTable(t, LastCaseTable(t)); },
         [](KillTableTest& t) { return CaseTablesState(t, {LastCaseTable(t)}); },
         [](KillTableTest& t) { return CaseTablesState(t, {LastCaseTable(t)}); }},
        {
            "consumer_save_chemical_id_collected",
            [](KillTableTest& t) {
                MakeCaseTable(t, LastCaseTable(t), {"P-01-0009"});
                MakeCaseTable(t, CollectingTable(t), {"P-01-0001", "P-01-0009"});
            },
            [](KillTableTest& t) {
                SubmitCase(t, Start::ChemicalId, "P-01-0001", "Saved now.", "");
            },
            BothTablesRoots,
            OpenCollectingTable,
            BothTablesState,
            BothTablesState,
        },
        {
            // A save into both tables stopped after the case was kept: the next start of the
            // consumer model finishes it, and a start killed while it finishes leaves it for the
            // start after, nothing lost or doubled.
            "consumer_save_finished_at_start",
            [](KillTableTest& t) {
                MakeCaseTable(t, LastCaseTable(t), {"P-01-0009"});
                MakeCaseTable(t, CollectingTable(t), {"P-01-0009"});
                MakeCaseTable(t, t.Program() + "/kivsave.dbf", {"P-01-0001"});
            },
            [](KillTableTest& t) {
                consumer_test::ResetProgramState();
                if (!sys::SetWorkingFolder(t.Program() + "/kiv"))
                    ::_exit(7);
                consumer::StartProgram({}, [] { consumer::SplashPending = false; });
            },
            BothTablesRoots,
            OpenCollectingTable,
            BothTablesState,
            [](KillTableTest& t) {
                return BothTablesState(t) +
                       (fs::exists(t.Program() + "/kivsave.dbf") ? "kept case left" : "");
            },
            // The action is a start: the person's next start finishes what a kill stopped.
            false,
        },
        {"fate_databases",
         [](KillTableTest& t) {
             fs::create_directories(t.Program() + "/datafile");
             fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "datafile/l3data.mdb",
                           t.Program() + "/datafile/l3data.mdb");
             fs::copy_file(fs::path(OMBRIX_PROGRAM_DIR) / "chemdata.mdb",
                           t.Program() + "/chemdata.mdb");
             // The properties both models need, on every release of the chemical.
             for (int n = 1; n <= kReleases; ++n) {
                 StoreStackRelease(n, [n](pmn_record& r) {
                     r.MODGUYS = "110000011";
                     r.REMARKS = "Remark on release " + std::to_string(n);
                     r.MW = 78.11;
                     r.VP = 95.2;
                     r.WSOLUBLE = 1790;
                     r.KOW = 2.13;
                     r.MELT_PT = 5.5;
                     r.DATATEMP = 25;
                     r.AEROSOL = 12;
                 });
             }
         },
         // A database may take the chemical before the case records its box ticked (a second
         // Select writes it again), never after.
         TickFateModels, nullptr, OpenReleaseForm,
         [](KillTableTest& t) { return FateDatabaseState(t, true); },
         [](KillTableTest& t) { return FateDatabaseState(t, false); }},
        ConsumerOutputRow("consumer_print_to_file", PersonsPrintout, kEarlierPrintout, "%PDF",
                          "%%EOF",
                          [](KillTableTest& t, consumer::KIVFrame& frame) {
                              t.Ui().AnswerNextPrintDialogToFile(PersonsPrintout(t));
                              frame.Command(23)->trigger();
                          }),
        ConsumerOutputRow("consumer_document", PersonsDocument, kEarlierDocument, "\xffWPC", "",
                          [](KillTableTest& t, consumer::KIVFrame& frame) {
                              t.Ui().AnswerNextDialog(PersonsDocument(t));
                              frame.Command(24)->trigger();
                          }),
    };
    return actions;
}

class KillTable : public KillTableTest, public ::testing::WithParamInterface<size_t> {};

// The action of the row killed before its first write, its second, ... up to its last; then
// started again, entered, read: before or after, and a second try from "before" completes it.
// No temporary of a stopped write is left once the action has been completed.
TEST_P(KillTable, EveryWriteKilledLeavesTheStateBeforeOrAfter) {
    if (!killtest::WritesCanBeCounted())
        GTEST_SKIP() << "the writes of a process are counted on x86-64 only";
    const Action& action = Actions()[GetParam()];
    if (action.knownFault) {
        GTEST_SKIP() << action.knownFault;
    }
    if (action.prepare)
        action.prepare(*this);
    ResetShellState();
    TakeCopy();
    const std::vector<std::string> roots =
        action.roots ? action.roots(*this) : std::vector<std::string>{Program()};
    // The folders outside the program folder, kept as they were before the action.
    std::vector<std::string> outside;
    for (const std::string& root : roots) {
        if (root.rfind(Program(), 0) != 0)
            outside.push_back(root);
    }
    auto copyOtherRoots = [&](const char* suffix) {
        for (size_t k = 0; k < outside.size(); ++k) {
            const fs::path kept = work_ / (std::to_string(k) + suffix);
            fs::remove_all(kept);
            CopyWithDates(outside[k], kept);
        }
    };
    auto putOtherRootsBack = [&](const char* suffix) {
        for (size_t k = 0; k < outside.size(); ++k) {
            fs::remove_all(outside[k]);
            CopyWithDates(work_ / (std::to_string(k) + suffix), outside[k]);
        }
    };
    copyOtherRoots(".before");
    auto startFromBefore = [&] {
        PutCopyBack();
        putOtherRootsBack(".before");
        if (action.inStartedProgram)
            StartAgain();
    };
    // The lookup tables are held for exclusive use, and a child shares its parent's open files
    // and their locks: the parent lets go of them while the child, which opens them itself as
    // the started program had them, runs.
    auto runInChild = [&](int n) {
        if (action.inStartedProgram)
            CloseLookupTables();
        const killtest::KillOutcome outcome = killtest::RunKilledAtWrite(
            [&] {
                const auto* result =
                    ::testing::UnitTest::GetInstance()->current_test_info()->result();
                const int failures = result->total_part_count();
                if (action.inStartedProgram)
                    Tables().OpenLookupTables();
                action.run(*this);
                if (result->total_part_count() != failures)
                    ::_exit(6);  // a check of the action's own failed in the child
            },
            n, roots);
        if (action.inStartedProgram)
            OpenLookupTablesAfterChild();
        return outcome;
    };

    // What the person finds: the program started again, the case entered, the files read.
    auto observe = [&] {
        StartAgain();
        if (action.enter)
            action.enter(*this);
        ResetShellState();
        return action.state(*this);
    };
    // The state before; a run to its end that counts the writes and gives the state after.
    startFromBefore();
    const std::string before = observe();
    startFromBefore();
    const killtest::KillOutcome full = runInChild(0);
    ASSERT_FALSE(full.killed);
    ASSERT_EQ(full.exitCode, 0) << "the action runs to its end";
    ASSERT_GT(full.writes, 1) << "the action writes more than once";
    const std::string after = observe();
    if (action.inStartedProgram) {
        ASSERT_NE(before, after) << "the action changes what is read";
    }
    // What a second try leaves, from the state before or from the state after (each entered
    // first, as the person did after the kill).
    struct Left {
        std::string state, whole;
    };
    auto secondTry = [&] {
        if (action.inStartedProgram)
            StartAgain();
        else
            ResetShellState();
        const killtest::KillOutcome again = runInChild(0);
        EXPECT_EQ(again.exitCode, 0) << "the second try runs to its end";
        const std::string state = observe();
        return Left{state, action.whole(*this)};
    };
    startFromBefore();
    observe();
    const Left fromBefore = secondTry();
    Left fromAfter{after, ""};
    startFromBefore();
    runInChild(0);
    observe();
    if (action.repeatable) {
        fromAfter = secondTry();
    } else {
        fromAfter.whole = action.whole(*this);
    }

    for (int n = 1; n <= full.writes; ++n) {
        // KILL_TABLE_ONLY=n replays the kill at one write.
        if (std::getenv("KILL_TABLE_ONLY") && std::atoi(std::getenv("KILL_TABLE_ONLY")) != n)
            continue;
        startFromBefore();
        const killtest::KillOutcome killed = runInChild(n);
        SCOPED_TRACE(sys::Format("%s killed at write %d of %d (%s)", action.name, n, full.writes,
                                 killed.lastWrite.c_str()));
        ASSERT_TRUE(killed.killed);
        const std::string found = observe();
        EXPECT_TRUE(found == before || found == after) << "found:\n"
                                                       << found << "\nbefore:\n"
                                                       << before << "\nafter:\n"
                                                       << after;
        const Left& expected = found == before ? fromBefore : fromAfter;
        if (found == before || action.repeatable) {
            const Left left = secondTry();
            EXPECT_EQ(left.state, expected.state) << "the second try completes the action";
            EXPECT_EQ(left.whole, expected.whole) << "the second try completes the action";
        } else {
            EXPECT_EQ(action.whole(*this), expected.whole) << "the action completed";
        }
        for (const std::string& root : roots)
            EXPECT_EQ(TemporariesUnder(root), std::vector<std::string>()) << root;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, KillTable, ::testing::Range(size_t(0), Actions().size()),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                             return std::string(Actions()[row.param].name);
                         });

// "Select This Chemical ID" and clicks through the releases with nothing changed add nothing to
// the memo file of a 12-release case; a remark typed then gets a new block, read back with the
// independent reader, and the other releases keep their comments.
TEST_F(KillTableTest, StoresWithNothingChangedLeaveTheMemoFileAsLong) {
    StartAgain();
    const std::string memo = Program() + "/results/nyr01.dbt";
    const auto length = fs::file_size(memo);
    SelectChemical([](TPchemFate&) {});
    EXPECT_EQ(fs::file_size(memo), length) << "Select This Chemical ID with nothing changed";
    TScrLevelForm form;
    form.show();
    form.FormShow();
    form.FormActivate();
    auto clickRow = [&](int row) {
        form.ChemList->scrollToItem(form.ChemList->item(row, 0));
        const QRect cell = form.ChemList->visualRect(form.ChemList->model()->index(row, 0));
        QTest::mouseClick(form.ChemList->viewport(), Qt::LeftButton, {}, cell.center());
    };
    for (int row : {3, 5, 1})
        clickRow(row);
    EXPECT_EQ(fs::file_size(memo), length) << "releases chosen with nothing changed";
    form.RemarksInp->setFocus();
    form.RemarksInp->SetText("A remark typed");
    clickRow(2);
    form.FormClose();
    EXPECT_GT(fs::file_size(memo), length) << "a changed remark gets a block of its own";
    ResetShellState();
    const std::string rows = TableState(*this);
    EXPECT_NE(rows.find("\"REMARKS\": \"A remark typed\""), std::string::npos) << rows;
    for (int n = 1; n <= kReleases; ++n) {
        EXPECT_NE(rows.find(sys::Format("\"SWMEMO\": \"comment %d\"", n)), std::string::npos)
            << rows;
    }
}

}  // namespace

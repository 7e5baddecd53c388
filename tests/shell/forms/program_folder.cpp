// A temporary program folder holding a copy of the built program folder's tables.
#include "tests/shell/forms/program_folder.h"

#include <sys/time.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "scenario/case_choices.h"
#include "scenario/globals.h"
#include "scenario/scenario_record.h"
#include "scenario/table_set.h"
#include "shell/scr_main.h"
#include "shell/startup.h"
#include "tests/support/empty_scenario.h"

namespace fs = std::filesystem;

namespace {

// Folders copied whole from the built program folder when tables are wanted; any that is absent
// there is skipped.
const char* kTableFolders[] = {"duriviz", "rscan", "pdm", "endanger", "kiv", "help"};
const char* kTableFiles[] = {"nyr01.dbf", "nyr01.dbt", "nyr01.mdx"};

}  // namespace

// The working folder in force before the copy is saved here so the destructor can restore it.
ProgramFolderCopy::ProgramFolderCopy(bool tables, Scenario scenario)
    : previousWorkingFolder_(sys::WorkingFolder()) {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string; if
    // it fails, path_ stays empty.
    std::string pattern = (fs::temp_directory_path() / "ombrix-shell-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    if (tables) {
        fs::path source(OMBRIX_PROGRAM_DIR);
        for (const char* folder : kTableFolders) {
            if (fs::exists(source / folder)) {
                fs::copy(source / folder, fs::path(path_) / folder,
                         fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            }
        }
        for (const char* file : kTableFiles) {
            if (fs::exists(source / file))
                fs::copy_file(source / file, fs::path(path_) / file);
        }
        // With Scenario::Empty the scenario table is set up by CopyEmptyScenarioTable after the
        // copies; Shipped keeps what was copied.
        if (scenario == Scenario::Empty)
            test_support::CopyEmptyScenarioTable(path_);
    }
    // The program file is written and dated before it is registered as the running program, so the
    // date is already set when it is registered; then root and working folder point at the copy
    // and the globals are reset.
    sys::WriteWholeFile(ProgramFile(), "program");
    SetFileDate(ProgramFile(), 2014, 5, 1);
    SetRunningProgramFile(ProgramFile());
    sys::SetProgramRoot(path_);
    sys::SetWorkingFolder(path_);
    ResetShellState();
}

void CopyReportTemplates(const std::string& folder, const std::vector<std::string>& endings) {
    for (const auto& entry : std::filesystem::directory_iterator(OMBRIX_PROGRAM_DIR)) {
        const std::string ending = entry.path().extension().string();
        if (std::find(endings.begin(), endings.end(), ending) != endings.end())
            std::filesystem::copy_file(entry.path(),
                                       std::filesystem::path(folder) / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

void ProgramFolderCopy::InstallTreatModel() const {
    const std::filesystem::path shipped =
        std::filesystem::path(OMBRIX_PROGRAM_DIR) / "drive_c" / "astreat";
    const std::filesystem::path folder = TreatModelFolder();
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(shipped / "asparms.inp", folder / "asparms.inp",
                               std::filesystem::copy_options::overwrite_existing);
    // The model itself is linked, not copied, so it runs from the built program folder;
    // create_symlink throws if the link already exists.
    std::filesystem::create_symlink(shipped / "treat", folder / "treat");
}

// Resets the globals and closes the tables before the folder is removed; errors while removing it
// are ignored.
ProgramFolderCopy::~ProgramFolderCopy() {
    ResetShellState();
    sys::SetWorkingFolder(previousWorkingFolder_);
    sys::SetProgramRoot("");
    SetRunningProgramFile("");
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// For 2014, 5, 1 the fields become tm_year 114 and tm_mon 4; tm_isdst -1 lets mktime decide
// daylight saving, and noon keeps the day unchanged by an hour's shift.
void SetFileDate(const std::string& path, int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    struct utimbuf times {
        when, when
    };
    ::utime(sys::NativePath(path).c_str(), &times);
}

std::string FileText(const std::string& path) {
    return sys::ReadWholeFile(path).value_or("<missing>");
}

// Tables are closed before the folder globals are cleared, and HealthFlags returns to "111".
void ResetShellState() {
    CloseLookupTables();
    Tables().PmnTable.Close();
    DataFolder.clear();
    ProgramFolder.clear();
    KivProgramPath.clear();
    ChimraProgramPath.clear();
    SelectedChemId.clear();
    WordCheckResult = 0;
    SurfaceWaterSelected = LandfillSelected = AmbientAirSelected = 0;
    FlushSelected = KivSelected = 0;
    CurrentPmn = pmn_record();
    HealthFlags = "111";
}

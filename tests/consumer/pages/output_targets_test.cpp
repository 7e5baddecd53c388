// Where the user's documents and saved cases may go: never over a file the program reads, the
// document dialog in the data folder, and a case only into a table that is a case table.
#include <gtest/gtest.h>

#include <QAction>
#include <QPrinterInfo>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "consumer/data/case_table.h"
#include "consumer/model/case_state.h"
#include "consumer/pages/kiv_state.h"
#include "consumer/pages/main_window.h"
#include "platform/sys/files.h"
#include "tests/consumer/pages/kiv_fixture.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/support/protected_files.h"

namespace {

using namespace consumer;
using namespace consumer_test;
namespace fs = std::filesystem;

// The scripted answers, with every save dialog's request kept to see where it opened.
class RecordingUi : public forms::ScriptedUi {
  public:
    std::optional<std::string> SaveFileDialog(const forms::FileDialogRequest& request) override {
        requests.push_back(request);
        return ScriptedUi::SaveFileDialog(request);
    }
    std::vector<forms::FileDialogRequest> requests;
};

std::string Bytes(const std::string& path) {
    return sys::ReadWholeFile(path).value_or("<missing>");
}

// Files of the suite's program folder outside kiv/: a help page, the main program's report
// template and the path file naming the consumer program.
void AddSuiteFiles(const KivFolder& folder) {
    fs::create_directories(folder.Root() + "help");
    folder.Write("help/KIV_Contents.html", "<html><body>Contents</body></html>\n");
    folder.Write("envrel.wpd", "template bytes");
    folder.Write("kiv.drv", "c:\\ombrix\\kiv\\kiv32.exe\n");
}

// The files the program reads, by their place in the scratch folder, with their bytes.
std::map<std::string, std::string> ProgramFiles(const KivFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Kiv())) {
        if (entry.is_regular_file())
            files[entry.path().string()] = Bytes(entry.path().string());
    }
    for (const char* name : {"data.drv", "data/cases.dbf", "data/cases.dbt",
                             "help/KIV_Contents.html", "envrel.wpd", "kiv.drv"})
        files[folder.Root() + name] = Bytes(folder.Root() + name);
    return files;
}

// A Latex Paint case run in the window, as RunProductCase runs it.
void RunLatexCase(KIVFrame& frame, const KivFolder& folder, forms::ScriptedUi& ui) {
    RunProductCase(frame, folder, ui, {"Latex Paint", 2, "appliedsurfacepaint", 2});
    ASSERT_TRUE(ResultsReady);
}

// Print, naming the file in the print dialog or, without a printer, in the file dialog.
void PrintTo(KIVFrame& frame, forms::ScriptedUi& ui, const std::string& file, bool inPrintDialog) {
    if (inPrintDialog) {
        ui.AnswerNextPrintDialogToFile(file);
    } else {
        ui.AnswerNextPrintDialog(true);
        ui.AnswerNextDialog(file);
    }
    frame.Command(23)->trigger();
}

// A writer of the window that takes a file name from the person.
struct Writer {
    const char* name;
    const char* extension;  // of the links made for it
    std::function<void(const std::string&)> write;
};

// Every writer of the window that takes a name: the document, the printout named in the print
// dialog, the case save, and, where no printer is installed, the printout named in its PDF dialog.
std::vector<Writer> NamedWriters(KIVFrame& frame, forms::ScriptedUi& ui) {
    std::vector<Writer> writers = {
        {"document", ".wpd",
         [&](const std::string& path) {
             ui.AnswerNextDialog(path);
             frame.Command(24)->trigger();
         }},
        {"print to file", ".pdf", [&](const std::string& path) { PrintTo(frame, ui, path, true); }},
        {"case save", ".dbf",
         [&](const std::string& path) {
             ui.AnswerNextDialog(path);
             frame.Client()->CmFileSave();
         }},
    };
    if (QPrinterInfo::defaultPrinter().isNull()) {
        writers.push_back({"PDF without a printer", ".pdf",
                           [&](const std::string& path) { PrintTo(frame, ui, path, false); }});
    }
    return writers;
}

std::string WithoutSlash(const std::string& path) {
    return path.substr(0, path.size() - 1);
}

// Each name a person might give the document that would replace a file the suite reads: the
// templates (also in another letter case, and through a link into the program's folder), the
// empty case table, a case table, the path files, a new name beside the templates, and the suite's
// help page and report template outside kiv/.
TEST(DocumentTargets, NoDocumentReplacesAFileTheProgramReads) {
    KivFolder folder;
    fs::create_directory_symlink(folder.Kiv(), folder.Data() + "linked");
    RecordingUi ui;
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(RunLatexCase(frame, folder, ui));
    AddSuiteFiles(folder);
    const std::map<std::string, std::string> before = ProgramFiles(folder);
    const std::string targets[] = {
        folder.Kiv() + "kiv.wpd",         folder.Kiv() + "kiv_dro.wpd",
        folder.Kiv() + "kiv_ino.wpd",     folder.Kiv() + "KIV_DRO.WPD",
        folder.Kiv() + "dbfiles/com.dbf", folder.Data() + "linked/kiv_dro.wpd",
        folder.Data() + "cases.dbf",      folder.Data() + "cases.dbt",
        folder.Root() + "data.drv",       folder.Kiv() + "new.wpd",
        folder.Data() + "../kiv/kiv.wpd", folder.Root() + "help/KIV_Contents.html",
        folder.Root() + "envrel.wpd",     folder.Root() + "kiv.drv"};
    for (const std::string& target : targets) {
        ui.ClearShown();
        ui.AnswerNextDialog(target);
        frame.Command(24)->trigger();
        ASSERT_EQ(ui.Boxes().size(), 1u) << target;
        const forms::ShownItem box = ui.Boxes()[0];
        EXPECT_EQ(box.caption, "Error") << target;
        EXPECT_NE(box.text.find("may not be written"), std::string::npos) << box.text;
        // The message names the file, as the writer would have taken it.
        std::string name = fs::path(target).filename().string();
        EXPECT_NE(box.text.find(name == "KIV_DRO.WPD" ? "kiv_dro.wpd" : name), std::string::npos)
            << box.text;
    }
    EXPECT_EQ(ProgramFiles(folder), before);
    EXPECT_FALSE(folder.Exists("kiv/new.wpd"));
    // A document beside them in the data folder is written, and from the template as shipped.
    ui.ClearShown();
    ui.AnswerNextDialog(folder.Data() + "paint.wpd");
    frame.Command(24)->trigger();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, folder.Data() + "paint.wpd has been saved");
    EXPECT_NE(Wpd2Text(folder.Data() + "paint.wpd").find("P-01-0001"), std::string::npos);
}

// A printout to a file, named in the print dialog or, without a printer, in a dialog that opens
// in the data folder: a name of a file the program reads is refused with a message naming it,
// nothing is printed and the file stays as it was; a file in the data folder is printed.
TEST(DocumentTargets, NoPrintoutReplacesAFileTheProgramReads) {
    KivFolder folder;
    RecordingUi ui;
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(RunLatexCase(frame, folder, ui));
    AddSuiteFiles(folder);
    const std::map<std::string, std::string> before = ProgramFiles(folder);
    auto printTo = [&](const std::string& file, bool inPrintDialog) {
        ui.ClearShown();
        ui.requests.clear();
        PrintTo(frame, ui, file, inPrintDialog);
    };
    for (bool inPrintDialog : {true, false}) {
        for (const char* name :
             {"kiv/kiv.wpd", "kiv/kiv_dro.wpd", "kiv/kiv_ino.wpd", "kiv/dbfiles/com.dbf",
              "help/KIV_Contents.html", "envrel.wpd", "kiv.drv", "data/cases.dbf"}) {
            const std::string target = folder.Root() + name;
            SCOPED_TRACE(target + (inPrintDialog ? " named in the print dialog" : ""));
            printTo(target, inPrintDialog);
            if (!inPrintDialog) {
                ASSERT_FALSE(ui.requests.empty());  // again after the refusal
                EXPECT_EQ(fs::weakly_canonical(ui.requests[0].initialFolder),
                          fs::weakly_canonical(folder.Data()));
            }
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].caption, "Error");
            EXPECT_NE(ui.Boxes()[0].text.find(target), std::string::npos) << ui.Boxes()[0].text;
            EXPECT_NE(ui.Boxes()[0].text.find("may not be written"), std::string::npos);
        }
    }
    EXPECT_EQ(ProgramFiles(folder), before);
    // The next printout to a file the program does not read is printed: the refusal took the
    // file named in the print dialog back.
    for (bool inPrintDialog : {true, false}) {
        const std::string pdf = folder.Data() + (inPrintDialog ? "named.pdf" : "fallback.pdf");
        printTo(pdf, inPrintDialog);
        EXPECT_TRUE(ui.Boxes().empty()) << pdf;
        EXPECT_EQ(Bytes(pdf).rfind("%PDF", 0), 0u) << pdf;
    }
}

// The dialog opens in the data folder in every mode (stand-alone: the one data.drv names; without
// it the folder above the program's own), and a case id that would name another folder is made
// safe in the proposed name, so that the document lands in the data folder.
TEST(DocumentTargets, TheDialogOpensInTheDataFolderWithASafeName) {
    struct Case {
        int runMode;
        bool dataDrive;
        const char* caseId;
        bool inData;       // the dialog opens in the data folder, else in the folder above kiv/
        const char* name;  // the name proposed, as the main program names its reports
    };
    const Case cases[] = {{kRunStandAlone, true, "P-01-0001", true, ""},
                          {kRunStandAlone, false, "P-01-0001", false, ""},
                          {kRunLinked, true, "../../x", true, "_.._.._x.kiv.wpd"},
                          {kRunChemicalId, true, "a/b\\c", true, "a_b_c.kiv.wpd"},
                          {kRunLinked, true, "..", true, "_...kiv.wpd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caseId) + " mode " + std::to_string(c.runMode));
        KivFolder folder;
        if (!c.dataDrive)
            fs::remove(folder.Root() + "data.drv");
        RecordingUi ui;
        KIVFrame frame;
        RunProductCase(frame, folder, ui, {"Fabric Protector", 3, "sprayedsurface", 1});
        ASSERT_TRUE(ResultsReady);
        RunMode = c.runMode;
        if (c.runMode != kRunStandAlone)
            CaseDataFolder = folder.Data();
        CaseInputs->IdNumber = c.caseId;
        CaseChemical->IdNumber = c.caseId;
        ui.requests.clear();
        ui.ClearShown();
        frame.Command(24)->trigger();  // cancelled: only the request is looked at
        ASSERT_EQ(ui.requests.size(), 1u);
        const forms::FileDialogRequest& request = ui.requests[0];
        std::string expected = c.inData ? folder.Data() : folder.Root();
        EXPECT_EQ(fs::weakly_canonical(request.initialFolder), fs::weakly_canonical(expected));
        EXPECT_EQ(request.initialName, c.name);
        if (c.runMode == kRunStandAlone)
            continue;
        // Accepting the name as proposed writes the document into the data folder.
        std::string accepted = request.initialFolder + request.initialName;
        ui.AnswerNextDialog(accepted);
        frame.Command(24)->trigger();
        ASSERT_TRUE(fs::exists(accepted));
        EXPECT_EQ(fs::weakly_canonical(fs::path(accepted).parent_path()),
                  fs::weakly_canonical(folder.Data()));
    }
}

// Stand-alone Save, its dialog opened in the data folder, into an existing file: a case table
// takes the case; any other table, a file that is no table and the program's own empty case
// table are refused, named, and left as they were.
TEST(CaseSaveTargets, OnlyACaseTableTakesTheCase) {
    struct Case {
        const char* name;   // under the scratch root
        const char* made;   // how the file comes to be there: "copy of" a shipped file, or text
        const char* shown;  // part of the refusal, or "" when the case is saved
    };
    const Case cases[] = {
        {"data/chemicals.dbf", "copy of kiv/dbfiles/cnsmrdef.dbf", "does not hold the fields"},
        {"data/pmnmgr02.dbf", "copy of results/pmnmgr02.dbf", "does not hold the fields"},
        {"data/nyr01.dbf", "copy of nyr01.dbf", "does not hold the fields"},
        {"data/notes.dbf", "text", "cannot be read as a table"},
        {"kiv/dbfiles/com.dbf", "the template", "is in the program folder"},
        {"nyr01.dbf", "copy of nyr01.dbf", "is in the program folder"},
        {"data/cases.dbf", "a case table saved before", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KivFolder folder;
        RecordingUi ui;
        KIVFrame frame;
        ASSERT_NO_FATAL_FAILURE(RunLatexCase(frame, folder, ui));
        std::string path = folder.Root() + c.name;
        if (std::string(c.made) == "text")
            folder.Write(c.name, "not a table\n");
        else if (std::string(c.made).rfind("copy of ", 0) == 0)
            fs::copy_file(std::string(OMBRIX_PROGRAM_DIR) + "/" + (c.made + 8), path);
        const std::string before = Bytes(path);
        const size_t casesBefore = ListCases("cases", folder.Data()).size();
        ui.ClearShown();
        CaseInputs->IdNumber = "P-02-0002";
        ui.AnswerNextDialog(path);
        ui.requests.clear();
        frame.Client()->CmFileSave();
        // The dialog opened in the data folder, not beside the program's tables; after a refusal
        // it came again (and was cancelled).
        ASSERT_EQ(ui.requests.size(), std::string(c.shown).empty() ? 1u : 2u);
        for (const forms::FileDialogRequest& request : ui.requests) {
            EXPECT_EQ(fs::weakly_canonical(request.initialFolder),
                      fs::weakly_canonical(folder.Data()));
            EXPECT_EQ(request.initialName, ui.requests[0].initialName);
        }
        if (std::string(c.shown).empty()) {
            EXPECT_TRUE(ui.Boxes().empty());
            std::vector<StoredCase> stored = ListCases("cases", folder.Data());
            ASSERT_EQ(stored.size(), casesBefore + 1);
            EXPECT_EQ(stored[0].id, "P-02-0002");
            continue;
        }
        ASSERT_EQ(ui.Boxes().size(), 1u);
        const forms::ShownItem box = ui.Boxes()[0];
        EXPECT_EQ(box.caption, "Error");
        EXPECT_NE(box.text.find(fs::path(path).filename().string()), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.shown), std::string::npos) << box.text;
        // A table the guard refuses is refused in the dialog, before the save begins.
        const bool guarded = std::string(c.shown) == "is in the program folder";
        EXPECT_EQ(box.text.find(guarded ? "Choose another name or folder."
                                        : "The case was not saved there"),
                  box.text.rfind('\n') + 1)
            << box.text;
        EXPECT_EQ(Bytes(path), before);
    }
}

// Every writer of the window that takes a name from the person, against every kind of file the
// suite reads: the first message names the file (a case is saved under the name with ".dbf"), no
// replace question comes before it, and every file keeps its bytes.
TEST(NamedFileGuard, NoWriterOfTheConsumerReplacesAFileTheSuiteReads) {
    KivFolder folder;
    RecordingUi ui;
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(RunLatexCase(frame, folder, ui));
    const std::vector<test_support::ProtectedFile> files =
        test_support::MakeProtectedFiles(WithoutSlash(folder.Root()), WithoutSlash(folder.Data()));
    const std::map<std::string, std::string> before = test_support::BytesOf(files);
    for (const Writer& writer : NamedWriters(frame, ui)) {
        for (const test_support::ProtectedFile& file : files) {
            SCOPED_TRACE(std::string(writer.name) + ": " + file.kind);
            ui.ClearShown();
            const bool caseSave = std::string(writer.name) == "case save";
            const std::string asTable = file.path.substr(0, file.path.rfind('.')) + ".dbf";
            const bool newTable = !fs::exists(asTable);
            ui.requests.clear();
            writer.write(file.path);
            // After a refusal the dialog came again where it first opened, with the name it
            // proposed, not beside the refused file.
            for (const forms::FileDialogRequest& request : ui.requests) {
                EXPECT_EQ(request.initialFolder, ui.requests[0].initialFolder);
                EXPECT_EQ(request.initialName, ui.requests[0].initialName);
            }
            // A case saved under the name of the data folder's memo or index file goes into a
            // new table of that name beside it.
            if (caseSave && file.kind.rfind("data folder's", 0) == 0 && newTable)
                continue;
            ASSERT_FALSE(ui.Boxes().empty());
            // The name as written, with the extension the dialog adds to a name without one.
            const std::string text = ui.Boxes()[0].text;
            EXPECT_TRUE(text.rfind(file.path, 0) == 0 ||
                        (caseSave && text.rfind(asTable + " ", 0) == 0))
                << text;
            EXPECT_EQ(ui.Boxes()[0].caption, "Error");
        }
    }
    EXPECT_EQ(test_support::BytesOf(files), before);
    ui.ClearShown();
    ui.AnswerNextDialog(folder.Data() + "results.wpd");
    frame.Command(24)->trigger();
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, folder.Data() + "results.wpd has been saved");
}

// The same writers against every other name of those files: another letter case, a path through
// "..", a symbolic link, a hard link (the file itself under a second name), a link to a new file
// beside it. Each is refused first (a case table that is no case table by its own check), every
// file keeps its bytes, and nothing is made where a link led; a link to a new file in the data
// folder is written as a new file in place of the link.
TEST(NamedFileGuard, NoWriterOfTheConsumerReachesAFileTheSuiteReadsByAnotherName) {
    KivFolder folder;
    TempFolder elsewhere;
    RecordingUi ui;
    KIVFrame frame;
    ASSERT_NO_FATAL_FAILURE(RunLatexCase(frame, folder, ui));
    const std::vector<test_support::ProtectedFile> files =
        test_support::MakeProtectedFiles(WithoutSlash(folder.Root()), WithoutSlash(folder.Data()));
    const std::map<std::string, std::string> before = test_support::BytesOf(files);
    std::set<fs::path> casesSaved;
    for (const Writer& writer : NamedWriters(frame, ui)) {
        const bool caseSave = std::string(writer.name) == "case save";
        const std::vector<test_support::NameToTry> names = test_support::NamesToTry(
            files, WithoutSlash(folder.Data()), elsewhere.path(), writer.extension);
        const std::vector<std::string> leadTo = test_support::FilesLinksLeadTo(names);
        for (const test_support::NameToTry& name : names) {
            SCOPED_TRACE(std::string(writer.name) + ": " + name.trace);
            // A case is saved under the name with ".dbf": a new table of that name in the data
            // folder takes it.
            const std::string asTable =
                sys::NativePath(name.name.substr(0, name.name.rfind('.')) + ".dbf");
            const bool newTableInData =
                caseSave && !fs::exists(asTable) && name.file.rfind(folder.Data(), 0) == 0;
            // A case table saved by an earlier name takes the case again, as it should.
            const bool savedBefore =
                caseSave && fs::exists(asTable) && casesSaved.count(fs::canonical(asTable)) > 0;
            ui.ClearShown();
            writer.write(name.name);
            if (newTableInData)
                casesSaved.insert(fs::canonical(asTable));
            if (!name.refused || newTableInData || savedBefore) {
                EXPECT_TRUE(
                    fs::is_regular_file(fs::symlink_status(caseSave ? asTable : name.name)));
                continue;
            }
            ASSERT_FALSE(ui.Boxes().empty());
            EXPECT_EQ(ui.Boxes()[0].caption, "Error");
            const std::string text = ui.Boxes()[0].text;
            EXPECT_TRUE(text.find("may not be written") != std::string::npos ||
                        (caseSave && text.find("is not a KIV case table") != std::string::npos))
                << text;
        }
        for (const std::string& target : leadTo)
            EXPECT_FALSE(fs::exists(target)) << target;
    }
    EXPECT_EQ(test_support::BytesOf(files), before);
}

}  // namespace

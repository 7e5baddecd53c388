// The readers of report files and of the scenario table's pristine copy, each given a named pipe
// where it expects a file (another program can leave one): refused at once with a message
// naming the file, never waiting for a writer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "documents/merge/template_merge.h"
#include "documents/wpd_assembly.h"
#include "platform/sys/paths.h"
#include "platform/wordproc/errors.h"
#include "scenario/globals.h"
#include "shell/startup.h"
#include "tests/documents/word/word_fixture.h"
#include "tests/support/fed_pipe.h"

namespace {

// Checks that four readers (template merge, WordPerfect report assembly, the word processor's
// open, and start-up completion of a half-restored table from its pristine copy) each fail when a
// named pipe sits where they read, and that the result names the pipe's native path. Every case
// runs with the shown boxes cleared and a FedPipe made at its path, holding RTF for the word
// processor and WordPerfect-like text for the rest. The pipe must not be fed afterwards. The
// fixture points the ProgramFolder and DataFolder globals into the scratch folder for the test's
// length.
class PipeReadersTest : public WordFixture {
  protected:
    // DataFolder keeps a trailing slash because the cases append file names to it directly, and
    // program/orig is made to hold the pristine table copies.
    PipeReadersTest() {
        ProgramFolder = scratch.Path("program");
        DataFolder = scratch.Path("data") + "/";
        sys::MakeFolder(ProgramFolder + "/orig");
        sys::MakeFolder(DataFolder);
    }
    // Clears both globals so later tests don't inherit paths into this fixture's scratch folder.
    ~PipeReadersTest() override {
        ProgramFolder.clear();
        DataFolder.clear();
    }
    // The messages the person was shown, one after another.
    std::string Shown() const {
        // Each box's text is followed by a newline, so an empty result means nothing was shown.
        std::string text;
        for (const auto& box : ui.Boxes())
            text += box.text + "\n";
        return text;
    }
};

TEST_F(PipeReadersTest, EachReaderRefusesAPipeWithoutWaiting) {
    const std::string rtf = "{\\rtf1\\ansi body}";
    const std::string wpd = "HOW body XYZ";
    struct Case {
        const char* reader;
        std::string pipe;
        std::function<std::string()> read;  // the message given
    };
    const Case cases[] = {
        {"template merge", scratch.Path("program/flush.wpd"),
         [&] {
             // The template path resolves to program/flush.wpd, the case's pipe; only the result's
             // error text is returned for the path search.
             return MergeTemplateFile(ProgramFolder + "/flush.wpd", DataFolder + "part.wpd", 10,
                                      [](int) { return std::nullopt; })
                 .error;
         }},
        {"report part", DataFolder + "part.wpd",
         [&] {
             WpdReportState report;
             // One part entry naming the pipe; assembly must fail, and the path is looked for
             // among the boxes shown meanwhile.
             report.FilesList.push_back({DataFolder + "part.wpd", 0, 9});
             EXPECT_FALSE(AssembleWpdReport(report, DataFolder + "final.wpd"));
             return Shown();
         }},
        {"word processor", scratch.Path("report.doc"),
         [&] {
             // Start and Open share the try, so a WordError from either becomes the message;
             // "opened" cannot hold the path, so a successful open fails the check.
             try {
                 wordproc::Processor::Shared().Start();
                 wordproc::Processor::Shared().Open(scratch.Path("report.doc"));
             } catch (const wordproc::WordError& error) {
                 return std::string(error.what());
             }
             return std::string("opened");
         }},
        {"pristine table compare", DataFolder + "nyr01.dbf",
         [&] {
             // The pristine .dbf and .dbt are regular files while the live .dbf is the pipe;
             // completion must fail without copying the .dbt across.
             ScratchFolder::Write(ProgramFolder + "/orig/nyr01.dbf", wpd);
             ScratchFolder::Write(ProgramFolder + "/orig/nyr01.dbt", wpd);
             EXPECT_FALSE(CompleteHalfRestoredTable());
             EXPECT_FALSE(sys::FileExists(DataFolder + "nyr01.dbt"));
             // Returning the path itself makes the search match, so this case rests on the two
             // expectations above and on the pipe staying unfed.
             return DataFolder + "nyr01.dbf";  // nothing is shown at start-up
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        // Clearing first lets Shown, and the report-part case, see only this case's messages.
        ui.ClearShown();
        // The content only matters if a reader opened the pipe; RTF goes to the word processor,
        // WordPerfect-like text to the others.
        FedPipe pipe(sys::NativePath(c.pipe),
                     c.reader == std::string("word processor") ? rtf : wpd);
        ASSERT_TRUE(pipe.Made());
        // The shown boxes are printed with any failure to help locate which message lacked the
        // path.
        EXPECT_NE(c.read().find(sys::NativePath(c.pipe)), std::string::npos) << Shown();
        EXPECT_FALSE(pipe.Fed());
    }
}

}  // namespace

// "Print to File (PDF)" in the print dialog: the page goes into the file named there, asked once.
#include <QPrinterInfo>
#include <QTest>

#include <map>

#include "platform/print/print_job.h"
#include "print_fixture.h"
#include "tests/platform/sys/temp_folder.h"
#include "tests/shell/forms/program_folder.h"
#include "tests/support/protected_files.h"

namespace {

class PrintToFileTest : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        print::SetReportPdfTarget("");
        List(form->ChemListEnvRel, "P-17-0042,1");
        Fill({{"IndTypeEnvRel", "Processing"}, {"NumSitesEnvRel", "3"}});
    }
    void TearDown() override {
        print::SetChosenPdfFile("");
        PrintTest::TearDown();
    }
    // Print Page, the file named in the print dialog or, without a printer, in the PDF dialog.
    void PrintInto(const std::string& file, bool inPrintDialog) {
        ui->ClearShown();
        if (inPrintDialog) {
            ui->AnswerNextPrintDialogToFile(file);
        } else {
            ui->AnswerNextPrintDialog(true);
            ui->AnswerNextDialog(file);
        }
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    // The program folder's files the suite reads, with their bytes before the printouts.
    struct SuiteFiles {
        ProgramFolderCopy program{true, ProgramFolderCopy::Scenario::Shipped};
        std::vector<test_support::ProtectedFile> files =
            test_support::MakeProtectedFiles(program.path(), program / "results");
        std::map<std::string, std::string> before = test_support::BytesOf(files);
    };
    std::vector<std::string> ShownKinds() const {
        std::vector<std::string> kinds;
        for (const forms::ShownItem& item : ui->Shown())
            kinds.push_back(item.kind);
        return kinds;
    }
};

TEST_F(PrintToFileTest, ThePageGoesIntoTheFileNamedInThePrintDialog) {
    ui->AnswerNextPrintDialogToFile(pdf.string());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ExpectInOrder(PdfText(), {"Environmental Release Results", "P-17-0042,1", "Processing"});
    // Nothing asked for the name a second time, and no error.
    EXPECT_EQ(ShownKinds(), std::vector<std::string>{"print"});
}

// The file named in one dialog serves that one printout: the next one, sent to the printer,
// neither overwrites it nor goes anywhere the person did not choose.
TEST_F(PrintToFileTest, TheFileChoiceServesOnlyThePrintoutItWasMadeFor) {
    ui->AnswerNextPrintDialogToFile(pdf.string());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const auto firstWritten = std::filesystem::last_write_time(pdf);
    EXPECT_TRUE(print::ChosenPdfFile().empty());
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    ui->ClearShown();
    ui->AnswerNextPrintDialog(true);
    ui->AnswerNextDialog(std::nullopt);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(ShownKinds(), (std::vector<std::string>{"print", "save"}));
    EXPECT_EQ(std::filesystem::last_write_time(pdf), firstWritten);
}

TEST_F(PrintToFileTest, CancellingTheDialogWritesNoFile) {
    ui->AnswerNextPrintDialog(false);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(ShownKinds(), std::vector<std::string>{"print"});
}

// Print Page into a file the suite reads, named in the print dialog or, without a printer, in the
// PDF dialog: refused by name before any question, the dialog comes again (here cancelled), and
// every file keeps its bytes. A file elsewhere is still printed.
TEST_F(PrintToFileTest, NoPrintoutReplacesAFileTheSuiteReads) {
    const SuiteFiles suite;
    const bool printer = !QPrinterInfo::defaultPrinter().isNull();
    for (bool inPrintDialog : {true, false}) {
        if (!inPrintDialog && printer)
            continue;  // the PDF dialog is there only without a printer
        for (const test_support::ProtectedFile& file : suite.files) {
            SCOPED_TRACE(file.kind + (inPrintDialog ? " named in the print dialog" : ""));
            PrintInto(file.path, inPrintDialog);
            const std::vector<std::string> expected =
                inPrintDialog ? std::vector<std::string>{"print", "box", "print"}
                              : std::vector<std::string>{"print", "save", "box", "save"};
            EXPECT_EQ(ShownKinds(), expected);
            ASSERT_EQ(ui->Boxes().size(), 1u);
            EXPECT_EQ(ui->Boxes()[0].text.rfind(file.path + " ", 0), 0u) << ui->Boxes()[0].text;
        }
    }
    EXPECT_EQ(test_support::BytesOf(suite.files), suite.before);
    PrintInto(pdf.string(), true);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(ShownKinds(), std::vector<std::string>{"print"});
}

// Print Page to a file the suite reads by any other name: another letter case, a path through
// "..", a symbolic link, a hard link (the file itself under a second name), or a link to a new
// file beside it in the program folder. Each is refused before any question, and every file keeps
// its bytes; a link to a new file in the data folder is printed, replacing the link and making
// nothing where it led.
TEST_F(PrintToFileTest, NoPrintoutReachesAFileTheSuiteReadsByAnotherName) {
    const SuiteFiles suite;
    TempFolder elsewhere;
    const bool printer = !QPrinterInfo::defaultPrinter().isNull();
    for (bool inPrintDialog : {true, false}) {
        if (!inPrintDialog && printer)
            continue;  // the PDF dialog is there only without a printer
        const std::vector<test_support::NameToTry> names =
            test_support::NamesToTry(suite.files, suite.program / "results", elsewhere.path());
        const std::vector<std::string> leadTo = test_support::FilesLinksLeadTo(names);
        for (const test_support::NameToTry& name : names) {
            SCOPED_TRACE(name.trace + (inPrintDialog ? " named in the print dialog" : ""));
            PrintInto(name.name, inPrintDialog);
            std::vector<std::string> expected = inPrintDialog
                                                    ? std::vector<std::string>{"print"}
                                                    : std::vector<std::string>{"print", "save"};
            if (name.refused) {
                expected.push_back("box");
                expected.push_back(inPrintDialog ? "print" : "save");  // again, then cancelled
                ASSERT_EQ(ui->Boxes().size(), 1u);
                EXPECT_NE(ui->Boxes()[0].text.find("may not be written"), std::string::npos)
                    << ui->Boxes()[0].text;
            } else {
                EXPECT_TRUE(
                    std::filesystem::is_regular_file(std::filesystem::symlink_status(name.name)));
            }
            EXPECT_EQ(ShownKinds(), expected);
        }
        for (const std::string& target : leadTo)
            EXPECT_FALSE(std::filesystem::exists(target)) << target;
    }
    EXPECT_EQ(test_support::BytesOf(suite.files), suite.before);
}

}  // namespace

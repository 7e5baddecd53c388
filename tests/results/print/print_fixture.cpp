// A results form filled as the show operations leave it, printed to PDF and read back.
#include "print_fixture.h"

#include <QSignalBlocker>
#include <QTest>
#include <cstdio>
#include <regex>

#include "platform/print/print_job.h"
#include "print_layout.h"

// Gives each print test a scratch folder named after the process and the running test, a scripted
// UI that answers dialogs, and a fresh results form. Fill and List put texts and one selected
// release on the form. PressPrint accepts the next print dialog and sends the report into
// report.pdf. PdfText, PdfPages and PdfWords then read that file back through the pdftotext and
// pdfinfo command-line tools. TearDown clears the PDF target and the page fault setting before
// deleting the folder.
void PrintTest::SetUp() {
    dir = std::filesystem::temp_directory_path() /
          ("ombrix_print_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first means a folder left by an earlier run of the same test cannot hold a
    // report.pdf for a print that wrote nothing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    pdf = dir / "report.pdf";
    ui = std::make_unique<forms::ScriptedUi>();
    form = std::make_unique<TScrResForm>();
}

void PrintTest::TearDown() {
    form.reset();
    ui.reset();
    print::SetReportPdfTarget("");
    print::SetNewPageFaultAfter(-1);
    std::filesystem::remove_all(dir);
}

void PrintTest::Fill(const std::vector<std::pair<std::string, std::string>>& fields) {
    for (const auto& [name, text] : fields) {
        forms::TEdit* edit = form->Field(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->SetText(text);
    }
}

void PrintTest::List(forms::TStringGrid* list, const std::string& key) {
    // The blocker lasts to the end of the function, so neither the new row nor the selection of
    // row 1 runs the grid's change handlers. The key goes into column 0 of row 1.
    const QSignalBlocker quiet(list);
    list->SetRowCount(2);
    list->SetCells(0, 1, key);
    list->setCurrentCell(1, 0);
}

void PrintTest::PressPrint(QWidget* page, QWidget* button, int dpi) {
    (void)page;
    ui->AnswerNextPrintDialog(true);
    print::SetReportPdfTarget(pdf.string(), dpi);
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string PrintToPdfText(forms::ScriptedUi& ui, QWidget* button,
                           const std::filesystem::path& pdf) {
    std::filesystem::remove(pdf);
    ui.AnswerNextPrintDialog(true);
    print::SetReportPdfTarget(pdf.string(), 300);
    QTest::mouseClick(button, Qt::LeftButton);
    return CommandOutput("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
}

std::string PrintTest::PdfText() const {
    return CommandOutput("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
}

int PrintTest::PdfPages() const {
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    std::smatch match;
    // pdfinfo prints no Pages line when the file is missing or unreadable, and that yields 0
    // pages.
    if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")))
        return 0;
    return std::stoi(match[1]);
}

std::vector<PdfWord> PrintTest::PdfWords() const {
    std::vector<PdfWord> words;
    for (const PdfWordBox& w : PdfWordBoxes(pdf))
        words.push_back({w.text, w.page, w.box.left(), w.box.top(), w.box.right()});
    return words;
}

void PrintTest::ExpectInOrder(const std::string& text, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& piece : expected) {
        const size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos)
            << "\"" << piece << "\" missing after offset " << at << " in:\n"
            << text;
        // The next search starts after the end of this match, so a piece cannot be found inside
        // the previous one, and a text expected twice must occur twice.
        at = found + piece.size();
    }
}

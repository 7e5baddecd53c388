// Printing the treatment model's notes on the default printer.
#include "chemistry/print_notes.h"

#include <cmath>
#include <memory>

#include "platform/forms/ui_service.h"
#include "platform/print/print_job.h"
#include "platform/sys/paths.h"

namespace {

// Held in a function-local static, so the path lasts across calls. Empty means printing goes to
// the default printer.
std::string& PrintFile() {
    static std::string file;
    return file;
}

void ShowError(const std::string& text) {
    forms::Ui().MessageBox(text, "Error", forms::Buttons::Ok, forms::Icon::Error);
}

}  // namespace

// A non-empty path sends every later print to that PDF until it is set again.
void SetNotesPrintFile(const std::string& pdfPath) {
    PrintFile() = pdfPath;
}

bool PrintNotes(const std::string& heading, const std::string& panelHeading,
                const std::vector<std::string>& lines, const QFont& font) {
    const std::string title = "AsTreat Instructions";
    std::unique_ptr<print::PrintJob> job =
        PrintFile().empty() ? print::PrintJob::ToDefaultPrinter(title)
                            : print::PrintJob::ToPdf(sys::NativePath(PrintFile()), title);
    if (!job) {
        ShowError("No printer is set up, so the instructions were not printed.");
        return false;
    }
    if (!job->Begin()) {
        ShowError("The printer could not be started, so the instructions were not printed.\n" +
                  job->Failure());
        return false;
    }
    QPainter& painter = job->Painter();
    painter.setFont(font);
    // A font without a point size falls back to 10 points.
    const double pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    // Converts points to device dots at the job's resolution, then spaces lines at 1.4 times that.
    // For example, 10 pt at 600 dpi gives 83 dots and h = 116.
    const int fontHeight = static_cast<int>(std::abs(pointSize * job->Resolution() / 72.0));
    const int h = static_cast<int>(fontHeight * 1.4);
    painter.drawText(10, h, QString::fromStdString(heading));
    painter.drawText(10, 3 * h, QString::fromStdString(panelHeading));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines start at row 4, after the heading on row 1 and the panel heading on row 3.
        // Everything is drawn on one page, with no page breaks.
        painter.drawText(10, static_cast<int>(4 + i) * h, QString::fromStdString(lines[i]));
    }
    if (job->End())
        return true;
    ShowError("The instructions were not printed.\n" + job->Failure());
    return false;
}

// A print job: the printer canvas (page size, font, text and lines at device coordinates) on a
// printer or into a PDF file.
#include "platform/print/print_job.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QPrinterInfo>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace print {
namespace {

struct Target {
    std::string pdfPath;
    int dpi = 0;
    int newPageFaultAfter = -1;
    std::string chosenPrinter;
    std::string chosenPdfFile;
};

Target& CurrentTarget() {
    static Target target;
    return target;
}

// A file of the process's memory the PDF writer puts the pages in; -1 when none can be made. The
// writer reports no failed write, so the pages are kept where a write cannot fail for want of
// disk space, and only the whole document goes to the disk, through the one checked write.
int MakePageStore() {
    return ::memfd_create("pdf pages", MFD_CLOEXEC);
}

// The document the writer finished: nullopt when it is cut short (no end-of-file mark).
std::optional<std::string> FinishedDocument(int store) {
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(store, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    const size_t end = bytes.find_last_not_of(" \r\n");
    if (end == std::string::npos || end < 4 || bytes.compare(end - 4, 5, "%%EOF") != 0)
        return std::nullopt;
    return bytes;
}

// Why the file could not be written, as far as the disk and the failed write tell; else the
// likely cause.
std::string CauseOr(const std::string& pdfPath, const std::string& likely) {
    const std::string cause = sys::WriteProblem(pdfPath);
    return cause.empty() ? likely : cause;
}

}  // namespace

PrintJob::PrintJob() : printer_(QPrinter::HighResolution) {}

PrintJob::~PrintJob() {
    if (painter_.isActive())
        painter_.end();
    DropPageStore();
}

void PrintJob::DropPageStore() {
    if (pageStore_ >= 0)
        ::close(pageStore_);
    pageStore_ = -1;
}

std::unique_ptr<PrintJob> PrintJob::ToPdf(const std::string& path, const std::string& title,
                                          int dpi) {
    std::unique_ptr<PrintJob> job(new PrintJob());
    job->printer_.setOutputFormat(QPrinter::PdfFormat);
    job->printer_.setOutputFileName(QString::fromStdString(path));
    job->printer_.setDocName(QString::fromStdString(title));
    if (dpi > 0)
        job->printer_.setResolution(dpi);
    job->pdfPath_ = path;
    return job;
}

std::unique_ptr<PrintJob> PrintJob::ToDefaultPrinter(const std::string& title) {
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(ChosenPrinter()));
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    std::unique_ptr<PrintJob> job(new PrintJob());
    job->printer_.setPrinterName(info.printerName());
    job->printer_.setDocName(QString::fromStdString(title));
    return job;
}

std::unique_ptr<PrintJob> PrintJob::ToChosenOutput(const std::string& title) {
    std::string file;
    file.swap(CurrentTarget().chosenPdfFile);
    if (!file.empty())
        return ToPdf(file, title);
    return ToDefaultPrinter(title);
}

bool PrintJob::Begin() {
    if (!pdfPath_.empty()) {
        DropPageStore();
        // A file that cannot be made is refused before any page is drawn.
        if (!sys::FolderTakesNewFiles(sys::FolderPart(sys::NativePath(pdfPath_))))
            return Failed(CauseOr(pdfPath_, "the folder takes no new file"));
        pageStore_ = MakePageStore();
        if (pageStore_ < 0)
            return Failed("no memory is left for its pages");
        printer_.setOutputFileName(
            QString::fromStdString("/proc/self/fd/" + std::to_string(pageStore_)));
    }
    if (!painter_.begin(&printer_)) {
        DropPageStore();
        return Failed("the output could not be opened");
    }
    SetPenWidth(penWidth_);
    return true;
}

bool PrintJob::NewPage() {
    int& fault = CurrentTarget().newPageFaultAfter;
    if (fault == 0)
        return false;
    if (fault > 0)
        --fault;
    return printer_.newPage();
}

bool PrintJob::End() {
    if (!painter_.end())
        return Failed("the printer could not finish the document");
    if (pageStore_ < 0)
        return true;
    const std::optional<std::string> document = FinishedDocument(pageStore_);
    DropPageStore();
    // Written whole through a flushed temporary and renamed over the name, or not at all. A
    // document cut short in memory meets the same limits as the disk (a file size limit).
    if (!document || !sys::WriteWholeFile(pdfPath_, *document))
        return Failed(CauseOr(pdfPath_, "the disk may be full or the folder may not be written"));
    return true;
}

bool PrintJob::Failed(const std::string& why) {
    failure_ = why;
    // A failed job never touches the file: one there now is the one that was there before.
    keptFile_ = !pdfPath_.empty() && sys::FileLength(pdfPath_) >= 0;
    return false;
}

std::string PrintJob::Failure() const {
    if (failure_.empty())
        return "";
    if (pdfPath_.empty())
        return "The printer could not print the document: " + failure_ + ".";
    return "The file " + sys::NativePath(pdfPath_) + " could not be written (" + failure_ +
           "). Nothing was printed to it" +
           (keptFile_ ? ", and a file of that name was kept as it was." : ".");
}

void PrintJob::Abort() {
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
    // A PDF writer has no abort of its own: the partial pages are dropped, the file stays.
    DropPageStore();
}

QRectF PrintJob::PageRect() const {
    return printer_.pageRect(QPrinter::DevicePixel);
}

int PrintJob::Resolution() const {
    return printer_.resolution();
}

int PrintJob::PageWidth() const {
    return static_cast<int>(PageRect().width());
}

int PrintJob::PageHeight() const {
    return static_cast<int>(PageRect().height());
}

void PrintJob::SetFont(const QFont& font) {
    font_ = font;
    if (painter_.isActive())
        painter_.setFont(font_);
}

void PrintJob::SetPenWidth(int width) {
    penWidth_ = width;
    if (painter_.isActive()) {
        QPen pen(Qt::black);
        pen.setWidth(width);
        painter_.setPen(pen);
    }
}

void PrintJob::TextOut(int x, int y, const std::string& text) {
    painter_.setFont(font_);
    const int ascent = painter_.fontMetrics().ascent();
    painter_.drawText(x, y + ascent, QString::fromStdString(text));
}

int PrintJob::TextWidth(const std::string& text) {
    painter_.setFont(font_);
    return painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

void PrintJob::Outline(int left, int top, int right, int bottom) {
    const QPoint corners[5] = {
        {left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
    painter_.drawPolyline(corners, 5);
}

int LineHeight(int pointSize, int dpi) {
    // MulDiv rounds the exact quotient half away from zero.
    const long long product = static_cast<long long>(pointSize) * dpi;
    const long long rounded = (std::llabs(product) * 2 + 72) / 144 * (product < 0 ? -1 : 1);
    return static_cast<int>(static_cast<double>(std::llabs(rounded)) * 1.4);
}

void SetReportPdfTarget(const std::string& path, int dpi) {
    CurrentTarget().pdfPath = path;
    CurrentTarget().dpi = dpi;
}

const std::string& ReportPdfTarget() {
    return CurrentTarget().pdfPath;
}

std::unique_ptr<PrintJob> ReportJob(const std::string& title) {
    const Target& target = CurrentTarget();
    if (target.chosenPdfFile.empty() && !target.pdfPath.empty())
        return PrintJob::ToPdf(target.pdfPath, title, target.dpi);
    return PrintJob::ToChosenOutput(title);
}

void SetChosenPrinter(const std::string& name) {
    CurrentTarget().chosenPrinter = name;
}

const std::string& ChosenPrinter() {
    return CurrentTarget().chosenPrinter;
}

void SetChosenPdfFile(const std::string& path) {
    CurrentTarget().chosenPdfFile = path;
}

const std::string& ChosenPdfFile() {
    return CurrentTarget().chosenPdfFile;
}

void SetNewPageFaultAfter(int pages) {
    CurrentTarget().newPageFaultAfter = pages;
}

}  // namespace print

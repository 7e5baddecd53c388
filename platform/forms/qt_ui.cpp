// The real UI service on Qt widgets.
#include "platform/forms/qt_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/forms/form.h"
#include "platform/forms/help_viewer.h"
#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "platform/sys/write_guard.h"

namespace forms {
namespace {

QMessageBox::StandardButtons ToQt(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        default:
            return QMessageBox::Ok;
    }
}

int FromQt(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return mrOk;
        case QMessageBox::Cancel:
            return mrCancel;
        case QMessageBox::Abort:
            return mrAbort;
        case QMessageBox::Retry:
            return mrRetry;
        case QMessageBox::Ignore:
            return mrIgnore;
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        default:
            return mrCancel;
    }
}

QMessageBox::Icon ToQt(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

// Qt's print dialog asks its own replace question for a print to file before it closes, which
// would come before the write guard. Its OK button is routed through the guard and our own
// question instead; the dialog's own checks still run when the pages go to a printer. Nothing is
// changed when the dialog is not built as expected: the file is then judged after it closes.
void GuardPrintToFile(QPrintDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !fileName ||
        !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
        return;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        if (!fileName->isEnabled()) {
            QMetaObject::invokeMethod(&dialog, "_q_checkFields");
            return;
        }
        if (FileToWriteAccepted(fileName->text().toStdString(), kPrintToFileCaption, true))
            dialog.accept();
    });
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

}  // namespace

int QtUi::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                     Icon icon) {
    QString title =
        caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption);
    QMessageBox box(ToQt(icon), title, QString::fromStdString(text), ToQt(buttons),
                    QApplication::activeWindow());
    // A message is text: one that quotes a name holding markup (a help page's link, a file name)
    // is never read as a page, whose pictures Qt's own loader would read from any file named.
    box.setTextFormat(Qt::PlainText);
    return FromQt(box.exec());
}

int QtUi::ShowModal(Form& form) {
    return form.RunModalReal();
}

std::optional<std::string> QtUi::OpenFileDialog(const FileDialogRequest& request) {
    QString start = QString::fromStdString(sys::NativePath(request.initialFolder));
    return Chosen(QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                               QString::fromStdString(request.title), start,
                                               QString::fromStdString(request.filter)));
}

std::optional<std::string> QtUi::SaveFileDialog(const FileDialogRequest& request) {
    QString start = QString::fromStdString(
        sys::NativePath(sys::JoinPath(request.initialFolder, request.initialName)));
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title), start,
                       QString::fromStdString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // The replace question is asked after the write guard, by ChooseFileToWrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    std::optional<std::string> path = Chosen(dialog.selectedFiles().front());
    if (path)
        path = WithDefaultExtension(*path, request.defaultExtension);
    return path;
}

std::optional<std::string> QtUi::FolderDialog(const std::string& title,
                                              const std::string& initialFolder) {
    return Chosen(QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), QString::fromStdString(title),
        QString::fromStdString(sys::NativePath(initialFolder))));
}

bool QtUi::PrintDialog(const std::string& proposedPdfFile) {
    QPrinter printer;
    if (!proposedPdfFile.empty()) {
        // The name makes the printer a PDF printer; a real printer stays the first choice.
        printer.setOutputFileName(QString::fromStdString(sys::NativePath(proposedPdfFile)));
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    GuardPrintToFile(dialog);
    print::SetChosenPdfFile("");
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Printing to a file names the file here: the job writes it without asking again.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const std::string file = printer.outputFileName().toStdString();
        const std::string refusal = sys::WriteRefusal(file);
        if (!refusal.empty()) {
            Ui().MessageBox(refusal + "\nNothing was printed.", kPrintToFileCaption, Buttons::Ok,
                            Icon::Error);
            return false;
        }
        print::SetChosenPdfFile(file);
        return true;
    }
    // The next print job goes to the printer chosen here, not the system's default.
    print::SetChosenPrinter(printer.printerName().toStdString());
    return true;
}

void QtUi::ShowHelp(const std::string& topic) {
    std::string page = HelpPagePath(topic);
    if (!sys::FileExists(page)) {
        Ui().MessageBox("No help is available for the topic \"" + topic + "\".", "Help",
                        Buttons::Ok, Icon::Information);
        return;
    }
    // The page is read, checked and shown by the viewer alone: nothing a page holds can keep
    // this program waiting.
    if (!StartHelpViewer(page))
        Ui().MessageBox("Help cannot be shown: the help viewer could not be started.", "Help",
                        Buttons::Ok, Icon::Warning);
}

void QtUi::SetHourglass(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace forms

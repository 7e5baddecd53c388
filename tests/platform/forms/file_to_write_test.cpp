// The dialogs for a file to be written: the write guard's refusal comes first and alone, the
// replace question only for a file that may be written, and "No" or a refusal brings the dialog
// back; the same for "Print to File" in the print dialog, the real one included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/forms/qt_ui.h"
#include "platform/forms/ui_service.h"
#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"
#include "tests/platform/sys/temp_folder.h"

namespace {

class FileToWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = sys::ProgramRoot();
        sys::SetProgramRoot(program.path());
        ASSERT_TRUE(sys::WriteWholeFile(program / "envrel.wpd", "template"));
        ASSERT_TRUE(sys::WriteWholeFile(elsewhere / "old.pdf", "old"));
    }
    void TearDown() override {
        sys::SetProgramRoot(previousRoot_);
        print::SetChosenPdfFile("");
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const forms::ShownItem& item : ui.Shown())
            kinds.push_back(item.kind);
        return kinds;
    }

    TempFolder program;
    TempFolder elsewhere;
    forms::ScriptedUi ui;
    std::string previousRoot_;
};

TEST_F(FileToWriteTest, TheRefusalComesAloneThenTheDialogAgain) {
    forms::FileDialogRequest request{"Save Report", "", elsewhere.path(), "report.wpd"};
    ui.AnswerNextDialog(program / "envrel.wpd");
    ui.AnswerNextDialog(elsewhere / "new.wpd");
    EXPECT_EQ(forms::ChooseFileToWrite(request), elsewhere / "new.wpd");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"save", "box", "save"}));
    EXPECT_EQ(ui.Shown()[1].caption, "Error");
    EXPECT_EQ(ui.Shown()[1].text, program / "envrel.wpd" +
                                      " is in the program folder, among the files the programs "
                                      "read, and may not be written.\nChoose another name or "
                                      "folder.");
    EXPECT_EQ(sys::ReadWholeFile(program / "envrel.wpd"), "template");
}

// Records every request of a save dialog.
class RequestRecordingUi : public forms::ScriptedUi {
  public:
    std::optional<std::string> SaveFileDialog(const forms::FileDialogRequest& request) override {
        requests.push_back(request);
        return ScriptedUi::SaveFileDialog(request);
    }
    std::vector<forms::FileDialogRequest> requests;
};

// Where the dialog comes back: after a name the guard refused, where it first opened and with the
// name it proposed (never beside the refused file, where nothing may be written); after a replace
// the person declined, where the person was.
TEST_F(FileToWriteTest, TheDialogComesBackWhereItOpenedAfterARefusal) {
    struct Answer {
        std::string path;
        int box;                   // the answer to the box the name brings
        std::string folder, name;  // where the next dialog opens
    };
    const std::string data = elsewhere.path();
    const Answer answers[] = {
        {program / "envrel.wpd", forms::mrOk, data, "DEMO-0001.kiv.wpd"},
        {program / "sub/new.wpd", forms::mrOk, data, "DEMO-0001.kiv.wpd"},
        {elsewhere / "old.pdf", forms::mrNo, data, "old.pdf"},
    };
    RequestRecordingUi recording;
    forms::FileDialogRequest request{"Save File", "", data, "DEMO-0001.kiv.wpd"};
    for (const Answer& answer : answers) {
        recording.AnswerNextDialog(answer.path);
        recording.AnswerNextBox(answer.box);
    }
    recording.AnswerNextDialog(std::nullopt);
    EXPECT_EQ(forms::ChooseFileToWrite(request), std::nullopt);
    ASSERT_EQ(recording.requests.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(answers[i].path);
        EXPECT_EQ(recording.requests[i + 1].initialFolder, answers[i].folder);
        EXPECT_EQ(recording.requests[i + 1].initialName, answers[i].name);
    }
}

TEST_F(FileToWriteTest, AnExistingFileIsReplacedOnlyWhenThePersonAgrees) {
    forms::FileDialogRequest request{"Save Report", "", elsewhere.path(), ""};
    ui.AnswerNextDialog(elsewhere / "old.pdf");
    ui.AnswerNextBox(forms::mrNo);
    ui.AnswerNextDialog(elsewhere / "old.pdf");
    ui.AnswerNextBox(forms::mrYes);
    EXPECT_EQ(forms::ChooseFileToWrite(request), elsewhere / "old.pdf");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"save", "box", "save", "box"}));
    EXPECT_EQ(ui.Shown()[1].text,
              elsewhere / "old.pdf" + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(ui.Shown()[1].caption, "Save Report");

    // A new file, or a table updated in place, asks nothing.
    ui.ClearShown();
    ui.AnswerNextDialog(elsewhere / "new.pdf");
    EXPECT_EQ(forms::ChooseFileToWrite(request), elsewhere / "new.pdf");
    request.confirmOverwrite = false;
    ui.AnswerNextDialog(elsewhere / "old.pdf");
    EXPECT_EQ(forms::ChooseFileToWrite(request), elsewhere / "old.pdf");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"save", "save"}));

    // Cancelled.
    EXPECT_EQ(forms::ChooseFileToWrite(request), std::nullopt);
}

TEST_F(FileToWriteTest, PrintToARefusedFileIsRefusedInThePrintDialog) {
    ui.AnswerNextPrintDialogToFile(program / "envrel.wpd");
    ui.AnswerNextPrintDialogToFile(elsewhere / "old.pdf");
    ui.AnswerNextBox(forms::mrOk);  // the refusal
    ui.AnswerNextBox(forms::mrNo);  // not to be replaced
    ui.AnswerNextPrintDialogToFile(elsewhere / "new.pdf");
    EXPECT_TRUE(forms::Ui().PrintDialog());
    EXPECT_EQ(print::ChosenPdfFile(), elsewhere / "new.pdf");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"print", "box", "print", "box", "print"}));
    EXPECT_NE(ui.Shown()[1].text.find(program / "envrel.wpd"), std::string::npos);
    EXPECT_NE(ui.Shown()[3].text.find("already exists"), std::string::npos);

    // Refused and then cancelled: no file is chosen.
    ui.AnswerNextPrintDialogToFile(program / "envrel.wpd");
    EXPECT_FALSE(forms::Ui().PrintDialog());
    EXPECT_EQ(print::ChosenPdfFile(), "");
}

// The message boxes are scripted; the print dialog is Qt's own.
class RealPrintDialogUi : public forms::ScriptedUi {
  public:
    using forms::ScriptedUi::PrintDialog;
    bool PrintDialog(const std::string& proposedPdfFile) override {
        return real.PrintDialog(proposedPdfFile);
    }
    forms::QtUi real;
};

// Qt's print dialog with "Print to File" and a file name typed, OK pressed with the mouse.
// Returns whether the dialog closed. A box of Qt's own is closed at once and counted as a fault.
bool TypeIntoThePrintDialogAndPressOk(const std::string& file, bool& found) {
    bool closed = false;
    found = false;
    QTimer qtBoxes;
    QObject::connect(&qtBoxes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "Qt asked: " << box->text().toStdString();
            box->reject();
        }
    });
    qtBoxes.start(50);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        auto* name = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
        auto* printers = dialog ? dialog->findChild<QComboBox*>("printers") : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        if (!name || !printers || !buttons) {
            if (dialog)
                dialog->reject();
            return;
        }
        found = true;
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
        name->setText(QString::fromStdString(file));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Still open: the file was refused or not to be replaced.
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
        else
            closed = true;
    });
    return forms::Ui().PrintDialog() && closed;
}

TEST_F(FileToWriteTest, TheRealPrintDialogRefusesBeforeQtAsksAnything) {
    RealPrintDialogUi real;
    bool found = false;
    EXPECT_FALSE(TypeIntoThePrintDialogAndPressOk(program / "envrel.wpd", found));
    if (!found)
        GTEST_SKIP() << "Qt's print dialog is not built as this Qt version builds it";
    ASSERT_EQ(real.Boxes().size(), 1u);  // no question of Qt's came first: it would have blocked
    EXPECT_NE(real.Boxes()[0].text.find(program / "envrel.wpd" + " is in the program folder"),
              std::string::npos);
    EXPECT_EQ(sys::ReadWholeFile(program / "envrel.wpd"), "template");
    EXPECT_EQ(print::ChosenPdfFile(), "");

    // An existing file elsewhere: our own question, answered Yes, and the dialog closes.
    real.ClearShown();
    real.AnswerNextBox(forms::mrYes);
    EXPECT_TRUE(TypeIntoThePrintDialogAndPressOk(elsewhere / "old.pdf", found));
    ASSERT_EQ(real.Boxes().size(), 1u);
    EXPECT_NE(real.Boxes()[0].text.find("already exists"), std::string::npos);
    EXPECT_EQ(print::ChosenPdfFile(), elsewhere / "old.pdf");
    EXPECT_EQ(sys::ReadWholeFile(elsewhere / "old.pdf"), "old");
}

}  // namespace

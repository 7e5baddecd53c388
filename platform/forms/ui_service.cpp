// The one service through which every message box, modal show, dialog, help request and
// hourglass passes; tests replace it with a script.
#include "platform/forms/ui_service.h"

#include "platform/forms/form.h"
#include "platform/forms/qt_ui.h"
#include "platform/print/print_job.h"
#include "platform/sys/files.h"
#include "platform/sys/paths.h"

namespace forms {
namespace {

// The installed script, or null for the real service; it is changed only through SetUi, which
// ScriptedUi calls when it is built and when it is destroyed.
UiService* current = nullptr;

// The answer an unscripted box gives is the first button of its set: YesNoCancel answers mrYes,
// RetryCancel mrRetry, and Ok or OkCancel answer mrOk.
int FirstButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return mrYes;
        case Buttons::RetryCancel:
            return mrRetry;
        case Buttons::AbortRetryIgnore:
            return mrAbort;
        default:
            return mrOk;
    }
}

}  // namespace

// The real QtUi is a function-local static, built only the first time a call finds no script
// installed, and kept for the rest of the program.
UiService& Ui() {
    if (current)
        return *current;
    static QtUi real;
    return real;
}

void SetUi(UiService* service) {
    current = service;
}

int ShowMessage(const std::string& text, const std::string& caption, Icon icon) {
    return Ui().MessageBox(text, caption, Buttons::Ok, icon);
}

// The guard comes first, so a refused name never gets a replace question. A path that names an
// existing folder is passed without a question, the guard having already judged it.
bool FileToWriteAccepted(const std::string& path, const std::string& caption, bool askReplace,
                         sys::WriteUse use) {
    const std::string refusal = sys::WriteRefusal(path, use);
    if (!refusal.empty()) {
        Ui().MessageBox(refusal + "\nChoose another name or folder.", "Error", Buttons::Ok,
                        Icon::Error);
        return false;
    }
    if (!askReplace || !sys::FileExists(path) || sys::FolderExists(path))
        return true;
    return Ui().MessageBox(sys::NativePath(path) + " already exists.\nDo you want to replace it?",
                           caption, Buttons::YesNo, Icon::Warning) == mrYes;
}

// Loops until a name is accepted or the dialog is cancelled; an empty path counts as a cancel. The
// request's own title captions the replace question.
std::optional<std::string> ChooseFileToWrite(const FileDialogRequest& request) {
    FileDialogRequest ask = request;
    for (;;) {
        std::optional<std::string> path = Ui().SaveFileDialog(ask);
        if (!path || path->empty())
            return std::nullopt;
        if (FileToWriteAccepted(*path, request.title, request.confirmOverwrite, request.use))
            return path;
        // A name the write guard refused lies where nothing may be written: the dialog comes
        // again where it first opened, with the name it proposed. A replace declined comes again
        // where the person was.
        if (!sys::WriteRefusal(*path, request.use).empty()) {
            ask = request;
            continue;
        }
        // After a declined replace, the dialog reopens in the chosen file's folder with its name:
        // /data/out.wpd reopens in /data proposing out.wpd.
        ask.initialFolder = sys::FolderPart(*path);
        ask.initialName = sys::FileNamePart(*path);
    }
}

// For the topic "index" this gives the program root's help/index.html, with native separators.
std::string HelpPagePath(const std::string& topic) {
    return sys::NativePath(sys::ProgramRoot() + "/help/" + topic + ".html");
}

// Only the file-name part is searched for a point, so report in a folder a.b becomes
// a.b/report.wpd with "wpd", while report.txt is returned as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || sys::FileNamePart(path).find('.') != std::string::npos)
        return path;
    return path + "." + extension;
}

// Remembers the service installed before, so nested scripts put each other back when destroyed in
// reverse order.
ScriptedUi::ScriptedUi() : previous_(current) {
    SetUi(this);
}

ScriptedUi::~ScriptedUi() {
    SetUi(previous_);
}

void ScriptedUi::AnswerNextBox(int answer) {
    boxAnswers_.push_back(answer);
}

void ScriptedUi::AnswerNextDialog(std::optional<std::string> path) {
    dialogAnswers_.push_back(std::move(path));
}

void ScriptedUi::AnswerNextPrintDialog(bool accept) {
    printAnswers_.push_back({accept, ""});
}

void ScriptedUi::AnswerNextPrintDialogToFile(const std::string& pdfPath) {
    printAnswers_.push_back({true, pdfPath});
}

void ScriptedUi::OnNextModal(std::function<int(Form&)> step) {
    modalSteps_.push_back(std::move(step));
}

std::vector<ShownItem> ScriptedUi::Boxes() const {
    std::vector<ShownItem> boxes;
    for (const ShownItem& item : shown_) {
        if (item.kind == "box")
            boxes.push_back(item);
    }
    return boxes;
}

// The icon is not recorded; the caption, text and answer are.
int ScriptedUi::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                           Icon) {
    int answer = FirstButton(buttons);
    if (!boxAnswers_.empty()) {
        answer = boxAnswers_.front();
        boxAnswers_.pop_front();
    }
    shown_.push_back({"box", caption, text, answer, ""});
    return answer;
}

// The item is recorded before the form runs and its result filled in by index afterwards, so
// whatever the form itself shows comes after it in Shown().
int ScriptedUi::ShowModal(Form& form) {
    size_t index = shown_.size();
    shown_.push_back({"modal", form.Caption(), "", 0, ""});
    std::function<int(Form&)> step;
    if (!modalSteps_.empty()) {
        step = std::move(modalSteps_.front());
        modalSteps_.pop_front();
    }
    int result = form.RunModalScripted(step);
    shown_[index].result = result;
    return result;
}

// One queue serves open, save and folder dialogs in call order; an unscripted or nullopt answer is
// recorded with empty text and mrCancel.
std::optional<std::string> ScriptedUi::NextDialog(const std::string& kind, const std::string& title,
                                                  const std::string& folder) {
    std::optional<std::string> answer;
    if (!dialogAnswers_.empty()) {
        answer = dialogAnswers_.front();
        dialogAnswers_.pop_front();
    }
    shown_.push_back({kind, title, answer.value_or(""), answer ? mrOk : mrCancel, folder});
    return answer;
}

std::optional<std::string> ScriptedUi::OpenFileDialog(const FileDialogRequest& request) {
    return NextDialog("open", request.title, request.initialFolder);
}

// An empty answer is returned unchanged, which ChooseFileToWrite treats as a cancel.
std::optional<std::string> ScriptedUi::SaveFileDialog(const FileDialogRequest& request) {
    std::optional<std::string> path = NextDialog("save", request.title, request.initialFolder);
    if (path && !path->empty())
        path = WithDefaultExtension(*path, request.defaultExtension);
    return path;
}

std::optional<std::string> ScriptedUi::FolderDialog(const std::string& title,
                                                    const std::string& initialFolder) {
    return NextDialog("folder", title, initialFolder);
}

// Hands the choice to the print layer as the real dialog does. A print to file whose file may not
// be written is refused in the dialog, which stays open: the next answer is the person's next try.
bool ScriptedUi::PrintDialog(const std::string& proposedPdfFile) {
    // Each refused file uses up one answer, and an unscripted answer is a cancel, so the loop ends
    // once the queue runs dry.
    for (;;) {
        PrintAnswer answer;
        if (!printAnswers_.empty()) {
            answer = printAnswers_.front();
            printAnswers_.pop_front();
        }
        // Cleared before each try, so a cancelled try leaves no file from an earlier print with
        // the print layer.
        print::SetChosenPdfFile("");
        shown_.push_back(
            {"print", proposedPdfFile, answer.pdfFile, answer.accept ? mrOk : mrCancel, ""});
        if (answer.accept && !answer.pdfFile.empty() &&
            !FileToWriteAccepted(answer.pdfFile, kPrintToFileCaption, true))
            continue;
        print::SetChosenPdfFile(answer.accept ? answer.pdfFile : "");
        return answer.accept;
    }
}

// Records the page path without checking that it exists.
void ScriptedUi::ShowHelp(const std::string& topic) {
    shown_.push_back({"help", topic, HelpPagePath(topic), 0, ""});
}

// Counts depth rather than keeping a flag, so nested Hourglass scopes show in HourglassDepth and
// balanced scopes bring it back to zero.
void ScriptedUi::SetHourglass(bool on) {
    hourglass_ += on ? 1 : -1;
}

}  // namespace forms

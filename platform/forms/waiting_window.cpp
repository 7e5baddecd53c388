// The windows of a program started and waited for stay in front of the window that waits for it.
#include "platform/forms/waiting_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <charconv>

namespace forms {
namespace {

unsigned long long waitingId = 0;
QObject* keeper = nullptr;

// The window the person was using when the program was started.
QWidget* WindowInUse() {
    if (QWidget* active = QApplication::activeModalWidget())
        return active;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->testAttribute(Qt::WA_WState_Created))
            shown = widget;
    }
    return shown;
}

// A window or dialog of the program; popups and tool tips come and go with their own widget.
bool IsOwnTopWindow(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || !widget->windowHandle())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Makes every window of the program, when it is shown, transient for the waiting window unless
// it already has a window of its own program in front of which it stays.
class KeepInFront : public QObject {
  public:
    explicit KeepInFront(QWindow* waiting) : QObject(qApp), waiting_(waiting) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && IsOwnTopWindow(watched)) {
            QWindow* window = static_cast<QWidget*>(watched)->windowHandle();
            if (!window->transientParent())
                window->setTransientParent(waiting_);
        }
        return false;
    }

  private:
    QPointer<QWindow> waiting_;
};

}  // namespace

std::vector<std::string> WaitingWindowEntries() {
    QWidget* window = qApp ? WindowInUse() : nullptr;
    if (!window)
        return {};
    return {std::string(kWaitingWindowVariable) + "=" + std::to_string(window->winId())};
}

std::optional<unsigned long long> WaitingWindowIdFrom(const std::string& text) {
    unsigned long long id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end || id == 0)
        return std::nullopt;
    return id;
}

void StayInFrontOfWaitingWindow() {
    const std::string text = qgetenv(kWaitingWindowVariable).toStdString();
    qunsetenv(kWaitingWindowVariable);
    const std::optional<unsigned long long> id = WaitingWindowIdFrom(text);
    if (!id || waitingId != 0 || !qApp)
        return;
    waitingId = *id;
    QWindow* waiting = QWindow::fromWinId(static_cast<WId>(*id));
    if (!waiting)
        return;
    static_cast<QObject*>(waiting)->setParent(qApp);
    KeepWindowsInFrontOf(waiting);
}

unsigned long long WaitingWindowId() {
    return waitingId;
}

void KeepWindowsInFrontOf(QWindow* waiting) {
    delete keeper;
    keeper = waiting ? new KeepInFront(waiting) : nullptr;
    if (keeper)
        qApp->installEventFilter(keeper);
}

}  // namespace forms

// The windows of a program started and waited for stay in front of the window that waits for it.
#include "platform/forms/waiting_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <charconv>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define OMBRIX_HAS_XCB 1
#endif

namespace forms {
namespace {

// The widget property that records which window of another program a window was put in front of.
constexpr const char* kInFrontOfProperty = "ombrixInFrontOf";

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

// A shown window of this program, other than `except`, that a dialog can stay in front of: the
// active one when there is one, else the last shown.
QWidget* OwnShownWindow(const QWidget* except) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != except && active->isVisible() && IsOwnTopWindow(active))
        return active;
    QWidget* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != except && widget->isVisible() && IsOwnTopWindow(widget))
            shown = widget;
    }
    return shown;
}

// Names the other program's window to the window system as the one this window stays in front
// of. The window system is told directly: a window of another program is never adopted as a
// Qt window, since Qt would then count this program's windows as secondary ones and never end the
// program when its last window closes.
void WriteTransientFor(QWidget* widget, unsigned long long id) {
    widget->setProperty(kInFrontOfProperty, QVariant::fromValue(id));
#ifdef OMBRIX_HAS_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto target = static_cast<xcb_window_t>(id);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(widget->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &target);
    xcb_flush(connection);
#endif
}

// Every window of the program, when it is shown, stays in front of a window: a dialog without a
// window of its own in front of which it stays is put in front of the program's shown window
// (so a note never raises the other program's window above this one); any other window is put in
// front of the waiting window.
class KeepInFront : public QObject {
  public:
    explicit KeepInFront(unsigned long long waiting) : QObject(qApp), waiting_(waiting) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsOwnTopWindow(watched))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show)
            inFrontOfWaiting_ = ChooseOwnWindow(widget) ? nullptr : widget;
        // Shown to the window system by now, which has taken the settings Qt writes at a show:
        // the other program's window is named after them, so that they do not clear it.
        if (event->type() == QEvent::ShowToParent && inFrontOfWaiting_ == widget) {
            inFrontOfWaiting_ = nullptr;
            WriteTransientFor(widget, waiting_);
        }
        return false;
    }

  private:
    // A dialog shown while a window of the program is shown stays in front of that window.
    static bool ChooseOwnWindow(QWidget* widget) {
        QWindow* window = widget->windowHandle();
        if (window->transientParent())
            return true;
        if (widget->windowType() != Qt::Dialog)
            return false;
        QWidget* own = OwnShownWindow(widget);
        if (!own || !own->windowHandle())
            return false;
        window->setTransientParent(own->windowHandle());
        return true;
    }

    unsigned long long waiting_;
    QPointer<QWidget> inFrontOfWaiting_;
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
    KeepWindowsInFrontOf(*id);
}

unsigned long long WaitingWindowId() {
    return waitingId;
}

void KeepWindowsInFrontOf(unsigned long long waiting) {
    delete keeper;
    keeper = waiting ? new KeepInFront(waiting) : nullptr;
    if (keeper)
        qApp->installEventFilter(keeper);
}

unsigned long long InFrontOf(const QWidget* window) {
    const QVariant id = window->property(kInFrontOfProperty);
    return id.isValid() ? id.toULongLong() : 0;
}

}  // namespace forms

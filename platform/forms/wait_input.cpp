// The behaviour of the windows while the program waits for another program it started.
#include "platform/forms/wait_input.h"

#include <QApplication>
#include <QEvent>

#include "platform/forms/waiting_window.h"
#include "platform/sys/process.h"

namespace forms {
namespace {

bool IsPersonsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// A window's close box reaches the program as a close event sent to the window itself (the
// native window), whereas the program's own closes go to its widgets: only the former is the
// person's, and it would close a form (and store its page) while the other program runs.
bool IsCloseBox(const QObject* watched, const QEvent* event) {
    return event->type() == QEvent::Close && watched->isWindowType();
}

// Swallows the person's input for every object of the application while installed.
class InputDropper : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return IsPersonsInput(event->type()) || IsCloseBox(watched, event);
    }
};

InputDropper* dropper = nullptr;

void Begin() {
    if (dropper || !qApp)
        return;
    dropper = new InputDropper;
    qApp->installEventFilter(dropper);
}

// Every event, input included, is taken from the queues, so that input is dropped now rather than
// kept for the next ordinary processing (which excluding input events from the processing does).
void Tick() {
    Begin();
    QApplication::processEvents(QEventLoop::AllEvents);
}

void End() {
    if (!dropper)
        return;
    // Input queued while the program ran, also what the window system hands over late, goes too.
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(dropper);
    delete dropper;
    dropper = nullptr;
}

}  // namespace

void InstallWaitWithoutInput() {
    sys::SetWaitTick(Tick);
    sys::SetWaitEnd(End);
    // The program waited for keeps its windows in front of the window that waits.
    sys::SetChildEnvironment(WaitingWindowEntries);
}

bool WaitingForProgram() {
    return dropper != nullptr;
}

}  // namespace forms

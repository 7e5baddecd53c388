// A program of the suite's kind, started by the tests and waited for: it shows one window and
// prints the window it was asked to stay in front of, and what a program it started would inherit.
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/forms/application.h"
#include "platform/forms/waiting_window.h"

namespace {

std::string WindowId(const QWindow* window) {
    return window ? std::to_string(window->winId()) : "none";
}

}  // namespace

int main(int argc, char** argv) {
    forms::Application app(argc, argv, "Waited for");
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        const char* inherited = std::getenv(forms::kWaitingWindowVariable);
        const unsigned long long id = forms::WaitingWindowId();
        std::printf("waiting window: %s\n", id ? std::to_string(id).c_str() : "none");
        std::printf("transient parent: %s\n",
                    WindowId(window.windowHandle()->transientParent()).c_str());
        std::printf("inherited by its own programs: %s\n", inherited ? inherited : "none");
        std::fflush(stdout);
        QApplication::quit();
    });
    return app.exec();
}

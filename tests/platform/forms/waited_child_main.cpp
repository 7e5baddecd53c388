// A program of the suite's kind, started by the tests and waited for: it shows one window, prints
// the window it was asked to stay in front of and what a program it started would inherit, and
// then closes its window as the person's close box does, leaving the program to end by itself.
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/forms/application.h"
#include "platform/forms/waiting_window.h"

namespace {

std::string IdText(unsigned long long id) {
    return id ? std::to_string(id) : "none";
}

}  // namespace

int main(int argc, char** argv) {
    forms::Application app(argc, argv, "Waited for");
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        const char* inherited = std::getenv(forms::kWaitingWindowVariable);
        std::printf("waiting window: %s\n", IdText(forms::WaitingWindowId()).c_str());
        std::printf("in front of: %s\n", IdText(forms::InFrontOf(&window)).c_str());
        std::printf("inherited by its own programs: %s\n", inherited ? inherited : "none");
        std::fflush(stdout);
        window.close();
    });
    app.setQuitOnLastWindowClosed(true);
    return app.exec();
}

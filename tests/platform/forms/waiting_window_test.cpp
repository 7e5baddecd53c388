// A program started and waited for learns which window waits for it, and keeps its own windows in
// front of that window.
#include "platform/forms/waiting_window.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/sys/files.h"
#include "platform/sys/process.h"

namespace {

// What the waited-for test program printed about the window it was given.
std::string RunWaitedChild(const QTemporaryDir& dir) {
    const std::string out = dir.filePath("out.txt").toStdString();
    const std::string script = dir.filePath("child.bat").toStdString();
    EXPECT_TRUE(sys::WriteWholeFile(
        script, "exec '" OMBRIX_BUILD_DIR "/tests/waited_child' > '" + out + "' 2>/dev/null\n"));
    // The program closes its only window and must end by itself, whatever window it was told of.
    const sys::ProcessResult result = sys::RunProgram({script, {}, "", 60000});
    EXPECT_TRUE(result.Finished() && result.exitCode == 0)
        << "the program waited for did not end when its last window closed: " << result.message;
    return sys::ReadWholeFile(out).value_or("");
}

// The window the person uses is named to the program, also when this program had been given a
// window of another program to stay in front of; the program does not hand the name on.
TEST(WaitingWindowTest, TheProgramWaitedForIsToldTheWindowThatWaits) {
    struct Case {
        const char* name;
        bool windowShown;
        const char* ownVariable;  // this program's own entry, or null
    };
    const Case cases[] = {
        {"a window in use", true, nullptr},
        {"a window in use, this program itself waited for", true, "4242"},
        {"no window shown", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        if (c.ownVariable)
            qputenv(forms::kWaitingWindowVariable, c.ownVariable);
        QWidget window;
        if (c.windowShown) {
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        const std::string expected =
            c.windowShown ? std::to_string(window.winId()) : std::string("none");
        const std::string printed = RunWaitedChild(dir);
        qunsetenv(forms::kWaitingWindowVariable);
        EXPECT_NE(printed.find("waiting window: " + expected + "\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("in front of: " + expected + "\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("inherited by its own programs: none\n"), std::string::npos)
            << printed;
    }
}

// Every window the program shows stays in front of the waiting window, except a dialog, which
// stays in front of the program's own window shown (so that a note never brings the waiting
// window up over the program), and one that already stays in front of a window of its own
// program. No window is made a secondary window of the waiting one in Qt's eyes, so that the
// program still ends when its last window closes.
TEST(WaitingWindowTest, ShownWindowsStayInFrontOfTheWaitingWindow) {
    const unsigned long long waiting = 4242;  // stands in for the other program's window
    forms::KeepWindowsInFrontOf(waiting);
    QDialog alone;  // a note shown before any window of the program
    alone.show();
    alone.hide();
    QWidget form;
    QDialog dialog(&form);
    QDialog note;  // a note without a parent, shown over the form
    QWidget later;
    form.show();
    dialog.show();
    note.show();
    later.show();
    EXPECT_EQ(forms::InFrontOf(&alone), waiting);
    EXPECT_EQ(forms::InFrontOf(&form), waiting);
    EXPECT_EQ(form.windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), form.windowHandle());
    EXPECT_EQ(forms::InFrontOf(&dialog), 0u);
    EXPECT_NE(note.windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(forms::InFrontOf(&note), 0u);
    EXPECT_EQ(forms::InFrontOf(&later), waiting);
    EXPECT_EQ(later.windowHandle()->transientParent(), nullptr);
    forms::KeepWindowsInFrontOf(0);
    QWidget afterwards;
    afterwards.show();
    EXPECT_EQ(forms::InFrontOf(&afterwards), 0u);
}

// The variable names a window only as a plain decimal number other than 0.
TEST(WaitingWindowTest, OnlyAPlainNumberNamesAWindow) {
    struct Case {
        const char* text;
        std::optional<unsigned long long> id;
    };
    const Case cases[] = {
        {"4194310", 4194310ULL},    {"18446744073709551615", 18446744073709551615ULL},
        {"", std::nullopt},         {"0", std::nullopt},
        {" 12", std::nullopt},      {"12 ", std::nullopt},
        {"-5", std::nullopt},       {"+5", std::nullopt},
        {"0x400006", std::nullopt}, {"18446744073709551616", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(forms::WaitingWindowIdFrom(c.text), c.id) << "'" << c.text << "'";
}

}  // namespace

// The wait for another program: windows keep painting, and a click or key made meanwhile is
// dropped, never carried out when the program has ended.
#include "platform/forms/wait_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/sys/files.h"
#include "platform/sys/process.h"

namespace {

class WaitInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        forms::InstallWaitWithoutInput();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&button);
        layout->addWidget(&edit);
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(sys::WriteWholeFile(dir.filePath("slow.bat").toStdString(), "sleep 0.4\n"));
    }

    sys::ProcessResult RunSlowProgram() {
        return sys::RunProgram({dir.filePath("slow.bat").toStdString(), {}, "", -1});
    }

    QTemporaryDir dir;
    QWidget window;
    QPushButton button{"Delete release"};
    QLineEdit edit;
    int clicks = 0;
};

// Input of every kind that reaches the program while it waits: delivered at once (a click and keys
// sent to the widgets) and queued for later delivery (posted events), also made just before the
// program ends.
TEST_F(WaitInputTest, InputMadeWhileAProgramRunsIsDroppedNotCarriedOutLater) {
    bool waiting = false;
    QTimer::singleShot(100, &window, [&] {
        waiting = forms::WaitingForProgram();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClicks(&edit, "typed");
        const QPointF centre = QRectF(button.rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                &button, new QMouseEvent(type, centre, button.mapToGlobal(centre), Qt::LeftButton,
                                         Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    });
    const sys::ProcessResult result = RunSlowProgram();
    ASSERT_TRUE(result.Finished()) << result.message;
    EXPECT_TRUE(waiting);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit.text().toStdString(), "");
    EXPECT_FALSE(forms::WaitingForProgram());

    // After the wait the window answers again.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClicks(&edit, "ok");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit.text().toStdString(), "ok");
}

// The close box pressed while the program runs (a close event to the native window, as the window
// system sends it) leaves the window open; after the wait it closes it.
TEST_F(WaitInputTest, TheCloseBoxPressedWhileAProgramRunsClosesNothing) {
    QTimer::singleShot(100, &window, [&] {
        QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
        QCloseEvent sent;
        QCoreApplication::sendEvent(window.windowHandle(), &sent);
    });
    ASSERT_TRUE(RunSlowProgram().Finished());
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible());

    QCloseEvent after;
    QCoreApplication::sendEvent(window.windowHandle(), &after);
    EXPECT_FALSE(window.isVisible());
}

// The windows are painted while the program runs: timers and paint requests are served.
TEST_F(WaitInputTest, WindowsKeepBeingServedWhileWaiting) {
    int served = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++served; });
    timer.start(20);
    ASSERT_TRUE(RunSlowProgram().Finished());
    EXPECT_GT(served, 5);
}

}  // namespace

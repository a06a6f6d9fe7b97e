// SIGTERM, SIGHUP and SIGINT end the running app through its event loop with status 0, past the quit
// rules that would only close an open settings window. Each signal runs in a child process of its
// own, as the exit request and the signal handlers belong to the process.
#include "tests/app_program/AppDelegateFixture.h"

#include "app/shell/program/SessionEnd.h"
#include "platform/core/AppExit.h"
#include "tests/support/ChildTest.h"

#include <QApplication>
#include <QTimer>

#include <csignal>

using programtests::AppDelegateTest;

namespace {

constexpr const char* kSignalVariable = "LUMORA_TEST_SIGNAL";
constexpr int kNotEnded = 3;

TEST(SessionEnd, TermHangUpAndInterruptEndTheAppWithStatusZero) {
    for (const char* signal : {"TERM", "HUP", "INT"}) {
        SCOPED_TRACE(signal);
        QString output;
        EXPECT_TRUE(testsupport::runTestInChild(QStringLiteral("AppDelegateTest.DISABLED_SignalEndsTheEventLoop"),
                                                testsupport::environmentWith(kSignalVariable, signal), &output))
            << output.toStdString();
    }
}

TEST_F(AppDelegateTest, DISABLED_SignalEndsTheEventLoop) {
    const QByteArray name = qgetenv(kSignalVariable);
    const int signal = name == "HUP" ? SIGHUP : name == "INT" ? SIGINT : SIGTERM;
    platform::AppExit::resetForTesting();
    AppDelegate& app = launch();
    ASSERT_TRUE(app.settings().isVisible());
    SessionEnd sessionEnd(*qApp);

    QTimer::singleShot(0, [signal] { ::raise(signal); });
    // Should the signal not end the loop, this does, with another status.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(kNotEnded); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(app.settings().isVisible());
}

}  // namespace

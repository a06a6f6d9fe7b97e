#include "platform/gui/DistributedNotificationCenter.h"

#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>

using platform::DistributedNotificationCenter;

namespace {

// Waits for bus traffic (another connection, another process) to arrive, at most 5 s.
template <typename Predicate>
bool waitFor(Predicate done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

// Lets pending bus traffic arrive, for checks that something did not happen.
void drainBus(DistributedNotificationCenter& center) {
    bool marker = false;
    QObject owner;
    center.addObserver("test.marker", &owner, [&](const QString&) { marker = true; });
    center.post("test.marker", "");
    waitFor([&] { return marker; });
}

bool haveSessionBus() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

// Sends a Notify signal from another process.
bool notifyFromAnotherProcess(const QString& name, const QString& object) {
    QProcess sender;
    sender.start("/usr/bin/dbus-send", {"--session", "--type=signal", "/com/norvaworks/savers/platform/Distributed",
                                        "com.norvaworks.savers.platform.Distributed.Notify", "string:" + name,
                                        "string:" + object});
    return sender.waitForFinished(10000) && sender.exitCode() == 0;
}

}  // namespace

TEST(DistributedNotificationCenter, WithoutABusPostingDoesNothingObservingNeverFiresAndOneLineIsLogged) {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    QDBusConnection::connectToBus(QStringLiteral("unix:path=") + QString::fromStdString(scratch.root()) + "/no-bus",
                                  "norva-test-no-bus");
    DistributedNotificationCenter center("norva-test-no-bus");
    QObject owner;
    int fired = 0;
    center.addObserver("com.norvaworks.savers.effectStarted", &owner, [&](const QString&) { ++fired; });
    center.post("com.norvaworks.savers.effectStarted", "1\tOrbs");
    center.post("com.norvaworks.savers.effectStarted", "1\tOrbs");
    QCoreApplication::processEvents();

    EXPECT_EQ(fired, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].subsystem, "com.norvaworks.savers.platform");
    EXPECT_EQ(log.lines()[0].category, "bus");
    QDBusConnection::disconnectFromBus("norva-test-no-bus");
}

TEST(DistributedNotificationCenter, DeliversByNameToObserversInOtherConnectionsUntilTheirOwnerGoes) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, "norva-test-a");
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, "norva-test-b");
    DistributedNotificationCenter sender("norva-test-a");
    DistributedNotificationCenter receiver("norva-test-b");

    std::vector<QString> started;
    std::vector<QString> stopped;
    auto owner = std::make_unique<QObject>();
    receiver.addObserver("com.apple.screensaver.didstart", owner.get(), [&](const QString& o) { started.push_back(o); });
    receiver.addObserver("com.apple.screensaver.didstop", owner.get(), [&](const QString& o) { stopped.push_back(o); });

    sender.post("com.apple.screensaver.didstart", "");
    sender.post("com.norvaworks.savers.effectStarted", "60\tOrbs");
    sender.post("com.apple.screensaver.didstop", "x");
    ASSERT_TRUE(waitFor([&] { return !stopped.empty(); }));
    EXPECT_EQ(started, std::vector<QString>{""});
    EXPECT_EQ(stopped, std::vector<QString>{"x"});

    owner.reset();
    sender.post("com.apple.screensaver.didstart", "again");
    drainBus(receiver);
    EXPECT_EQ(started.size(), 1u);

    QDBusConnection::disconnectFromBus("norva-test-a");
    QDBusConnection::disconnectFromBus("norva-test-b");
}

TEST(DistributedNotificationCenter, TheSharedCenterHearsOtherProcessesAndIgnoresOversizedTexts) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    DistributedNotificationCenter& center = DistributedNotificationCenter::shared();
    QObject owner;
    std::vector<QString> objects;
    center.addObserver("com.norvaworks.savers.potteryProfile", &owner, [&](const QString& o) { objects.push_back(o); });
    center.addObserver(QString(5000, 'n'), &owner, [&](const QString& o) { objects.push_back("long name"); });

    const QString atTheLimit(DistributedNotificationCenter::kMaxTextBytes, 'a');
    ASSERT_TRUE(notifyFromAnotherProcess("com.norvaworks.savers.potteryProfile", QString(5000, 'x')));
    ASSERT_TRUE(notifyFromAnotherProcess(QString(5000, 'n'), "too long a name"));
    ASSERT_TRUE(notifyFromAnotherProcess("com.norvaworks.savers.potteryProfile", atTheLimit));
    ASSERT_TRUE(notifyFromAnotherProcess("com.norvaworks.savers.potteryProfile", "last"));
    // Separate senders are not ordered among themselves: wait for both that must come, then for one
    // more sent after everything else.
    auto received = [&](const QString& object) { return std::find(objects.begin(), objects.end(), object) != objects.end(); };
    ASSERT_TRUE(waitFor([&] { return received(atTheLimit) && received("last"); })) << objects.size();
    ASSERT_TRUE(notifyFromAnotherProcess("com.norvaworks.savers.potteryProfile", "end"));
    ASSERT_TRUE(waitFor([&] { return received("end"); }));
    EXPECT_EQ(objects.size(), 3u);  // nothing oversized got through

    // Its own posts come back to it too, as on the desktop's notification centre.
    center.post("com.norvaworks.savers.potteryProfile", "own");
    EXPECT_TRUE(waitFor([&] { return objects.back() == "own"; }));
}

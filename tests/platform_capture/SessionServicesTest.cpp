#include "platform/capture/IdleTime.h"
#include "platform/capture/ScreenSaverEngineBusName.h"
#include "platform/capture/ScreenSaverEngineStatus.h"
#include "platform/capture/WatchedScreenSaverEngineStatus.h"
#include "tests/platform_capture/TestDisplay.h"
#include "tests/support/OwnServers.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cmath>
#include <cstdlib>
#include <future>

using platform::IdleTime;
using platform::ScreenSaverEngineBusName;
using platform::ScreenSaverEngineStatus;

namespace {
// Taking the engine's name would make every other test on the shared bus see a running engine:
// these tests get a bus of their own.
bool hasSessionBus() { return testsupport::useOwnSessionBus(); }

bool isRunningOnAnotherThread() {
    return std::async(std::launch::async, [] { return ScreenSaverEngineStatus().isRunning(); }).get();
}
}  // namespace

TEST(IdleTime, CountsSecondsUnderX) {
    if (!capturetest::hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    const double first = IdleTime().secondsSinceLastInput();
    EXPECT_TRUE(std::isfinite(first));
    EXPECT_GE(first, 0.0);
    const double later = std::async(std::launch::async, [] { return IdleTime().secondsSinceLastInput(); }).get();
    EXPECT_GE(later, first);
}

TEST(IdleTime, IsUnknownWithoutX) {
    if (capturetest::hasDisplay()) GTEST_SKIP() << "only without an X display";
    EXPECT_EQ(IdleTime().secondsSinceLastInput(), IdleTime::kUnknown);
}

TEST(ScreenSaverEngineStatus, FollowsTheOwnerOfTheEnginesBusName) {
    if (!hasSessionBus()) GTEST_SKIP() << "needs a session bus (scripts/with-session.sh)";
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    EXPECT_FALSE(ScreenSaverEngineStatus().isRunning());

    ASSERT_TRUE(bus.registerService(ScreenSaverEngineStatus::kBusName));
    EXPECT_TRUE(ScreenSaverEngineStatus().isRunning());
    EXPECT_TRUE(isRunningOnAnotherThread());

    ASSERT_TRUE(bus.unregisterService(ScreenSaverEngineStatus::kBusName));
    EXPECT_FALSE(ScreenSaverEngineStatus().isRunning());
    EXPECT_FALSE(isRunningOnAnotherThread());
}

TEST(WatchedScreenSaverEngineStatus, FollowsTheChangesTheBusReports) {
    if (!hasSessionBus()) GTEST_SKIP() << "needs a session bus (scripts/with-session.sh)";
    QDBusConnection bus = QDBusConnection::sessionBus();
    const platform::WatchedScreenSaverEngineStatus status;
    EXPECT_FALSE(status.isRunning());

    ASSERT_TRUE(bus.registerService(ScreenSaverEngineStatus::kBusName));
    EXPECT_TRUE(capturetest::waitUntil([&] { return status.isRunning(); }));
    EXPECT_TRUE(std::async(std::launch::async, [&] { return status.isRunning(); }).get());

    ASSERT_TRUE(bus.unregisterService(ScreenSaverEngineStatus::kBusName));
    EXPECT_TRUE(capturetest::waitUntil([&] { return !status.isRunning(); }));
}

TEST(WatchedScreenSaverEngineStatus, AsksTheBusAtTheFirstQuestion) {
    if (!hasSessionBus()) GTEST_SKIP() << "needs a session bus (scripts/with-session.sh)";
    QDBusConnection bus = QDBusConnection::sessionBus();
    const platform::WatchedScreenSaverEngineStatus status;
    ASSERT_TRUE(bus.registerService(ScreenSaverEngineStatus::kBusName));  // before any change is delivered
    EXPECT_TRUE(status.isRunning());
    ASSERT_TRUE(bus.unregisterService(ScreenSaverEngineStatus::kBusName));
    EXPECT_TRUE(capturetest::waitUntil([&] { return !status.isRunning(); }));
}

TEST(ScreenSaverEngineStatus, IsNotRunningWithoutABus) {
    if (hasSessionBus()) GTEST_SKIP() << "only without a session bus";
    EXPECT_FALSE(ScreenSaverEngineStatus().isRunning());
}

TEST(ScreenSaverEngineBusName, IsOwnedFromClaimToReleaseOrDestruction) {
    if (!hasSessionBus()) GTEST_SKIP() << "needs a session bus (scripts/with-session.sh)";
    platform::LogCapture log;
    {
        ScreenSaverEngineBusName name(platform::Logger("test", "engine"));
        name.claim();
        name.claim();
        EXPECT_TRUE(ScreenSaverEngineStatus().isRunning());
        name.release();
        EXPECT_FALSE(ScreenSaverEngineStatus().isRunning());
        name.claim();
        EXPECT_TRUE(ScreenSaverEngineStatus().isRunning());
    }
    EXPECT_FALSE(ScreenSaverEngineStatus().isRunning());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ScreenSaverEngineBusName, WaitsBehindAnotherOwnerAndTakesTheNameWhenItGoes) {
    if (!hasSessionBus()) GTEST_SKIP() << "needs a session bus (scripts/with-session.sh)";
    const QString busName = QString::fromLatin1(ScreenSaverEngineStatus::kBusName);
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "norva-test-other-engine");
    ASSERT_TRUE(other.registerService(busName));
    platform::LogCapture log;
    ScreenSaverEngineBusName name(platform::Logger("test", "engine"));

    name.claim();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, "engine");
    EXPECT_EQ(log.lines()[0].message, "another engine owns the bus name; this one waits for it");

    // The queued claim takes the name over: it still has an owner until this one lets it go.
    ASSERT_TRUE(other.unregisterService(busName));
    EXPECT_TRUE(ScreenSaverEngineStatus().isRunning());
    name.release();
    EXPECT_FALSE(ScreenSaverEngineStatus().isRunning());
    QDBusConnection::disconnectFromBus("norva-test-other-engine");
}

TEST(ScreenSaverEngineBusName, WithoutABusOwnsNothingAndSaysSoOnItsChannel) {
    if (hasSessionBus()) GTEST_SKIP() << "only without a session bus";
    platform::LogCapture log;
    ScreenSaverEngineBusName name(platform::Logger("test", "engine"));
    name.claim();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, "engine");
    EXPECT_EQ(log.lines()[0].message, "no session bus: the engine's bus name is not owned");
}

// The engine running a saver full screen on an X display: it owns its bus name while it runs, posts
// "didstart" and "didstop" with an empty object, ignores the pointer moves that come with showing
// its windows and small jitter, and ends on a key, a click, a real mouse movement or SIGTERM.
#include "tests/e2e/EngineRunTest.h"

#include "platform/capture/ScreenSaverEngineStatus.h"
#include "platform/core/Files.h"

#include <QRegularExpression>

#include <functional>

namespace {

using namespace e2e;

class EngineFullScreen : public e2e::EngineRunTest {
protected:
    // Starts the engine on the fixture saver, the pointer resting in the middle of the screen, and
    // waits until the run has started.
    void startRun(e2e::EngineProcess& engine, const QStringList& extra = {}) {
        x_->movePointer(kScreenWidth / 2, kScreenHeight / 2);
        const std::size_t starts = received(kDidStart).size();
        engine.start(QStringList{e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"))} + extra);
        ASSERT_TRUE(waitForNotifications(kDidStart, starts + 1)) << engine.errorOutput().toStdString();
        EXPECT_TRUE(bus_->nameHasOwner(kEngineBusName));
        EXPECT_EQ(received(kDidStop).size(), starts);
    }

    void expectEndedCleanly(e2e::EngineProcess& engine) {
        EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString();
        EXPECT_TRUE(waitForNotifications(kDidStop, received(kDidStart).size()));
        EXPECT_FALSE(bus_->nameHasOwner(kEngineBusName));
        for (const QString& object : received(kDidStart)) EXPECT_EQ(object, QString());
        for (const QString& object : received(kDidStop)) EXPECT_EQ(object, QString());
    }
};

TEST_F(EngineFullScreen, EachKindOfInputEndsTheRunButShowingAndJitterDoNot) {
    struct Ending {
        const char* name;
        std::function<void(e2e::XDisplayTools&)> act;
    };
    const std::vector<Ending> endings = {
        {"key", [](e2e::XDisplayTools& x) { x.pressKey(kKeycodeA); }},
        {"click", [](e2e::XDisplayTools& x) { x.click(); }},
        {"mouse movement", [](e2e::XDisplayTools& x) { x.movePointer(kScreenWidth / 2 + 60, kScreenHeight / 2 + 40); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        e2e::EngineProcess engine(engineEnvironment());
        startRun(engine);
        // Past the grace time after showing, a move of two or three pixels is still jitter.
        pause(800);
        x_->movePointer(kScreenWidth / 2 + 2, kScreenHeight / 2 + 2);
        pause(300);
        ASSERT_TRUE(engine.isRunning()) << "ended without input: " << engine.errorOutput().toStdString();

        ending.act(*x_);
        expectEndedCleanly(engine);
    }
}

TEST_F(EngineFullScreen, SigtermEndsTheRunCleanlyAndWritesThePacingReport) {
    e2e::EngineProcess engine(engineEnvironment());
    const QString report = QString::fromStdString(scratch_.root() + "/pacing.txt");
    startRun(engine, {QStringLiteral("--pacing-report"), report});
    pause(1000);
    engine.terminate();
    expectEndedCleanly(engine);

    const QString text = QString::fromStdString(testsupport::readFile(report.toStdString()));
    EXPECT_TRUE(text.startsWith("target_ms 33.333\n")) << text.toStdString();
    const auto intervals = QRegularExpression(R"(\nintervals (\d+)\n)").match(text);
    ASSERT_TRUE(intervals.hasMatch()) << text.toStdString();
    EXPECT_GE(intervals.captured(1).toInt(), 10);  // about 30 in one second
    const auto p50 = QRegularExpression(R"(\np50_ms ([0-9.]+)\n)").match(text);
    ASSERT_TRUE(p50.hasMatch()) << text.toStdString();
    EXPECT_NEAR(p50.captured(1).toDouble(), 33.3, 8.0) << text.toStdString();
}

TEST_F(EngineFullScreen, APreviewIsNoScreenSaverRun) {
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect")), QStringLiteral("--preview"),
                  QStringLiteral("320x200")});
    // Up: its window shows, and SIGTERM is its own to answer (before, SIGTERM's default kills it).
    EXPECT_TRUE(waitUntil([&] { return x_->mappedTopLevelWindows() == 1 && engine.catchesTermination(); },
                          kChildDeadlineMilliseconds));
    ASSERT_TRUE(engine.isRunning()) << engine.errorOutput().toStdString();
    EXPECT_FALSE(bus_->nameHasOwner(kEngineBusName));
    engine.terminate();
    EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString();
    pause(200);
    EXPECT_TRUE(received(kDidStart).empty());
    EXPECT_TRUE(received(kDidStop).empty());
}

TEST_F(EngineFullScreen, ConfigureShowsTheSaversSheetUntilItsCloseButtonEndsIt) {
    if (!platform::Files::isFolder(e2e::EngineProcess::lumoraSaver().toStdString()))
        GTEST_SKIP() << "Lumora.saver is not built";
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::lumoraSaver(), QStringLiteral("--configure")});
    // The 340 x 130 sheet sits in the middle of the screen; "Close" is 80 x 30 at (240, 14) from
    // its bottom left corner.
    const int left = (kScreenWidth - 340) / 2, top = (kScreenHeight - 130) / 2;
    const int closeX = left + 240 + 40, closeY = top + 130 - 14 - 15;
    EXPECT_TRUE(waitUntil([&] { return x_->mappedTopLevelWindowAt(closeX, closeY); }, kChildDeadlineMilliseconds));
    ASSERT_TRUE(engine.isRunning()) << engine.errorOutput().toStdString();
    x_->movePointer(closeX, closeY);
    x_->click();
    EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString();
    EXPECT_TRUE(received(kDidStart).empty());
}

}  // namespace

#include "platform/saver/RenderView.h"
#include "platform/saver/SceneView.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

using platform::FakeClock;

namespace {

// Lets the seconds pass on the fake clock a tenth at a time, painting after each step what the
// views asked for (repaints asked for within one step come as one).
void runFor(FakeClock& clock, double seconds) {
    for (double passed = 0; passed < seconds + 1e-9; passed += 0.1) {
        clock.advance(std::min(0.1, seconds - passed + 1e-9));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace

TEST(RenderView, RedrawsWhileNotPausedAndKeepsItsLastFrameWhilePaused) {
    FakeClock clock;
    QWidget window;
    window.resize(40, 30);
    auto* view = new platform::RenderView(QRectF(0, 0, 40, 30));
    view->setParent(&window);
    view->setPreferredFramesPerSecond(10);
    window.show();
    EXPECT_FALSE(view->isPaused());

    runFor(clock, 0.35);
    const auto drawnWhileRunning = view->framesDrawn();
    EXPECT_GE(drawnWhileRunning, 2u);

    view->setPaused(true);
    runFor(clock, 0.05);
    const auto drawnWhenPaused = view->framesDrawn();
    runFor(clock, 1.0);
    EXPECT_EQ(view->framesDrawn(), drawnWhenPaused);
    EXPECT_EQ(clock.pendingCount(), 0u);

    view->setPaused(false);
    runFor(clock, 0.35);
    EXPECT_GT(view->framesDrawn(), drawnWhenPaused);
}

TEST(SceneView, TimeAdvancesOnlyWhilePlayingAndFramesComeWhilePlayingOrContinuous) {
    struct Case {
        const char* name;
        bool playing;
        bool continuously;
        bool timeAdvances;
        bool redraws;
    };
    const Case cases[] = {
        {"stopped", false, false, false, false},
        {"playing", true, false, true, true},
        {"rendering continuously", false, true, false, true},
        {"both", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        QWidget window;
        window.resize(40, 30);
        auto* view = new platform::SceneView(QRectF(0, 0, 40, 30));
        view->setParent(&window);
        view->setPreferredFramesPerSecond(10);
        window.show();
        runFor(clock, 0);
        const auto drawnAtStart = view->framesDrawn();
        view->setPlaying(c.playing);
        view->setRendersContinuously(c.continuously);
        runFor(clock, 0.55);
        EXPECT_EQ(view->sceneTime() > 0.4, c.timeAdvances) << view->sceneTime();
        EXPECT_EQ(view->framesDrawn() > drawnAtStart, c.redraws);
        EXPECT_EQ(clock.pendingCount() > 0, c.redraws);
    }
}

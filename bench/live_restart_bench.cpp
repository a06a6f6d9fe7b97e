// The live effect's restart after a settings change, from the end of the 0.35 s quiet period to the
// new effect's first frame on screen (the old effect stopped, the new one made and started, the
// window painted), against starting the same effect (Pulse, from the build's sample effects) in a
// fresh live view and painting it. Time runs on the fake clock up to just before the quiet period
// ends; only the rest is timed. Prints the ratio of the medians. On a busy machine run it as
//   live_restart_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "app/preview/LivePreviewView.h"
#include "bench/support/BenchSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/gui/AppState.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>

namespace {

const QRectF kFrame(0, 0, 960, 540);

EffectInfo pulse() {
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.pulse";
    effect.url = NORVA_BUILD_DIR "/effects/Pulse.effect";
    return effect;
}

struct Stage {
    QWidget window;
    platform::FakeClock clock;
    Stage() {
        window.resize(kFrame.size().toSize());
        window.show();
    }
};

// Made on first use, dropped by main while the application still exists.
std::unique_ptr<Stage>& stageHolder() {
    static std::unique_ptr<Stage> instance;
    return instance;
}

Stage& stage() {
    if (!stageHolder()) stageHolder() = std::make_unique<Stage>();
    return *stageHolder();
}

// Released effect views and queued paints go away between iterations, untimed.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_LiveRestartAfterQuietPeriod(benchmark::State& state) {
    auto* view = new LivePreviewView(kFrame);
    view->setParent(&stage().window);
    view->show();
    view->configure(pulse(), "speed=0");
    if (!view->isRunning()) {
        state.SkipWithError("the live view did not start Pulse");
        delete view;
        return;
    }
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view->configure(pulse(), "speed=" + std::to_string(++change));
        stage().clock.advance(LivePreviewView::kRestartDelay - 0.001);
        settle();
        state.ResumeTiming();
        stage().clock.advance(0.001);  // the quiet period ends: stop, start
        stage().window.repaint();       // the new effect's first frame
    }
    delete view;
    settle();
}

void BM_FreshLiveView(benchmark::State& state) {
    for (auto _ : state) {
        auto* view = new LivePreviewView(kFrame);
        view->setParent(&stage().window);
        view->show();
        view->configure(pulse(), "speed=0");
        stage().window.repaint();
        state.PauseTiming();
        if (!view->isRunning()) state.SkipWithError("the live view did not start Pulse");
        delete view;
        settle();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LiveRestartAfterQuietPeriod)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshLiveView)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication app(argc, argv);
    testsupport::ScratchEnvironment scratch;  // the crash guard's notes go to a scratch home
    platform::AppState::shared().setActiveForTesting(true);
    benchsupport::MedianReporter reporter;
    benchsupport::runBenchmarks(argc, argv, reporter);
    stageHolder().reset();
    benchsupport::printRatio("live restart / fresh live view", reporter.median("BM_LiveRestartAfterQuietPeriod"),
                             reporter.median("BM_FreshLiveView"));
    return 0;
}

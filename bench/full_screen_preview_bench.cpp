// The full-screen preview's start against the engine's run of the same effect, in the same run, on
// one 1920 x 1080 screen with a dim and the brand logo in the settings: from the call until the
// effect's first frame is painted in its window.
//   - BM_PreviewStart: SaverPreview::start of Pulse (bundle load, window, effect view, grade, logo,
//     startAnimation, the first paint);
//   - BM_EngineRunStart: what the engine's full-screen run does for one screen: its host window with
//     Lumora.saver's host view, which loads the same effect (NORVA_EFFECT), and its first paint.
// Tearing down runs untimed. Prints the ratio of the medians; aim: 1.2x or less.
#include "app/preview/SaverPreview.h"
#include "bench/support/BenchSupport.h"
#include "engine/HostWindow.h"
#include "platform/core/Files.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/ScreenSaverView.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const char* kEffectID = "com.norvaworks.savers.effect.pulse";

struct Subjects {
    EffectInfo effect;
    const platform::RegisteredClass* host = nullptr;
};

Subjects& subjects() {
    static Subjects instance;
    return instance;
}

// Notices the first paint of an effect view: a screen-saver view that hosts no other one.
class FirstEffectPaint : public QObject {
public:
    FirstEffectPaint() { qApp->installEventFilter(this); }
    ~FirstEffectPaint() override { qApp->removeEventFilter(this); }
    void waitForIt() {
        painted_ = false;
        while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* view = qobject_cast<platform::ScreenSaverView*>(watched);
            if (view && view->findChildren<platform::ScreenSaverView*>().empty()) painted_ = true;
        }
        return false;
    }

private:
    bool painted_ = false;
};

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_PreviewStart(benchmark::State& state) {
    FirstEffectPaint paint;
    for (auto _ : state) {
        if (!SaverPreview::shared().start(subjects().effect)) {
            state.SkipWithError("the preview did not start");
            return;
        }
        paint.waitForIt();
        state.PauseTiming();
        SaverPreview::shared().stop();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EngineRunStart(benchmark::State& state) {
    FirstEffectPaint paint;
    QScreen* screen = QGuiApplication::primaryScreen();
    for (auto _ : state) {
        auto window = std::make_unique<engine::HostWindow>(engine::HostWindowKind::FullScreen, screen, screen->geometry());
        platform::ScreenSaverView* host =
            subjects().host->createScreenSaverView(QRectF(QPointF(0, 0), QSizeF(screen->geometry().size())), false);
        window->setView(host);
        window->show();
        host->startAnimation();
        paint.waitForIt();
        state.PauseTiming();
        host->stopAnimation();
        window.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineRunStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    testsupport::ScratchEnvironment scratch;
    benchsupport::defaultToOneOffscreenScreen(scratch.root(), 1920, 1080);
    platform::Env::ScopedOverride effect("NORVA_EFFECT", std::string(kEffectID));
    platform::Files::createFolders(SharedFolder::path());
    testsupport::writeFile(SharedFolder::settingsFile(),
                           R"({"genericDesktop": true, "dim": 30, "logoMode": "zindle", "pulseRings": 4})");
    QApplication application(argc, argv);

    const std::string saver = testsupport::buildDir() + "/bundles/Lumora.saver";
    Subjects& s = subjects();
    s.effect.id = kEffectID;
    s.effect.name = "Pulse";
    s.effect.url = saver + "/Contents/Resources/Effects/Pulse.effect";
    if (auto bundle = platform::Bundle::at(saver)) s.host = bundle->principalClass();
    if (!s.host || !platform::Bundle::at(s.effect.url)) {
        std::fprintf(stderr, "build Lumora.saver first (%s)\n", saver.c_str());
        return 1;
    }

    benchsupport::MedianReporter reporter;
    benchsupport::runBenchmarks(argc, argv, reporter);
    benchsupport::printRatio("start to first effect frame: full-screen preview / engine run",
                             reporter.median("BM_PreviewStart"), reporter.median("BM_EngineRunStart"));
    return 0;
}

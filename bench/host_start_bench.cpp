// Lumora.saver's host, loaded from its bundle as the engine loads it, against the same effect
// (Pulse, from the saver's own "Effects" folder) made and driven directly with no host, both on a
// settled view (in a window, 1920 x 1080):
//   - start to the first forwarded frame: startAnimation, then the first animateOneFrame reaching
//     the effect; the host with its usual backdrop (the generic 1920 x 1080 desktop picture) and
//     with a tiny desktop picture, which leaves the host's own work without the picture decode;
//   - a steady frame: animateOneFrame and painting the window.
// Prints the ratios of the medians. On a busy machine run it as
//   host_start_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "bench/support/BenchSupport.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/ScreenSaverView.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

const QRectF kFrame(0, 0, 1920, 1080);
const char* kEffectID = "com.norvaworks.savers.effect.pulse";

struct Subjects {
    const platform::RegisteredClass* host = nullptr;
    const platform::RegisteredClass* effect = nullptr;
    QWidget* window = nullptr;
    std::string tinyPictureDir;  // "<dir>/1.jpg": a 16 x 9 desktop picture for display 1
};

Subjects& subjects() {
    static Subjects instance;
    return instance;
}

const platform::RegisteredClass* principalClassOf(const std::string& bundlePath) {
    auto bundle = platform::Bundle::at(bundlePath);
    if (!bundle) return nullptr;
    const platform::RegisteredClass* principal = bundle->principalClass();
    return principal && principal->isScreenSaverView() ? principal : nullptr;
}

// Whatever the views queued for later (layout requests) runs between iterations, untimed.
void settle() { QCoreApplication::processEvents(); }

std::unique_ptr<platform::ScreenSaverView> makeInWindow(const platform::RegisteredClass* viewClass) {
    std::unique_ptr<platform::ScreenSaverView> view(viewClass->createScreenSaverView(kFrame, false));
    view->setParent(subjects().window);
    view->show();
    return view;
}

bool hostShowsEffect(platform::ScreenSaverView& host) {
    return !host.findChildren<platform::ScreenSaverView*>().empty();
}

void hostStart(benchmark::State& state, bool tinyPicture) {
    std::optional<platform::Env::ScopedOverride> picture;
    if (tinyPicture) picture.emplace("NORVA_TEST_DESKTOP_DIR", subjects().tinyPictureDir);
    auto host = makeInWindow(subjects().host);
    settle();
    for (auto _ : state) {
        host->startAnimation();
        host->animateOneFrame();
        state.PauseTiming();
        if (!hostShowsEffect(*host)) {
            state.SkipWithError("the host did not load the effect");
            break;
        }
        host->stopAnimation();
        settle();
        state.ResumeTiming();
    }
}

void BM_HostStart(benchmark::State& state) { hostStart(state, false); }
void BM_HostStartTinyPicture(benchmark::State& state) { hostStart(state, true); }

void BM_DirectStart(benchmark::State& state) {
    settle();
    for (auto _ : state) {
        auto effect = makeInWindow(subjects().effect);
        effect->startAnimation();
        effect->animateOneFrame();
        state.PauseTiming();
        effect->stopAnimation();
        effect.reset();
        settle();
        state.ResumeTiming();
    }
}

void steadyFrames(benchmark::State& state, const platform::RegisteredClass* viewClass) {
    auto view = makeInWindow(viewClass);
    view->startAnimation();
    settle();
    QImage canvas(kFrame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view->animateOneFrame();
        subjects().window->render(&canvas);
    }
    view->stopAnimation();
    settle();
}

void BM_HostFrame(benchmark::State& state) { steadyFrames(state, subjects().host); }
void BM_DirectFrame(benchmark::State& state) { steadyFrames(state, subjects().effect); }

BENCHMARK(BM_HostStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostStartTinyPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    testsupport::ScratchEnvironment scratch;  // no snapshot, no wallpaper: the generic picture is the backdrop
    platform::Env::ScopedOverride effect("NORVA_EFFECT", std::string(kEffectID));
    QApplication application(argc, argv);

    const std::string saver = testsupport::buildDir() + "/bundles/Lumora.saver";
    Subjects& s = subjects();
    s.host = principalClassOf(saver);
    s.effect = principalClassOf(saver + "/Contents/Resources/Effects/Pulse.effect");
    if (!s.host || !s.effect) {
        std::fprintf(stderr, "build Lumora.saver first (%s)\n", saver.c_str());
        return 1;
    }
    s.tinyPictureDir = scratch.root() + "/desktops";
    platform::Files::createFolders(s.tinyPictureDir);
    QImage tiny(16, 9, QImage::Format_RGB32);
    tiny.fill(QColor(90, 110, 140));
    if (!tiny.save(QString::fromStdString(s.tinyPictureDir + "/1.jpg"), "JPG")) return 1;

    QWidget window;  // a plain window: the views inside count as being in a window
    window.setGeometry(kFrame.toRect());
    window.show();
    s.window = &window;

    benchsupport::MedianReporter reporter;
    benchsupport::runBenchmarks(argc, argv, reporter);

    const double directStart = reporter.median("BM_DirectStart");
    benchsupport::printRatio("start to first forwarded frame: host / direct", reporter.median("BM_HostStart"),
                             directStart);
    benchsupport::printRatio("the same with a tiny desktop picture: host / direct",
                             reporter.median("BM_HostStartTinyPicture"), directStart);
    benchsupport::printRatio("steady frame (tick and paint): host / direct", reporter.median("BM_HostFrame"),
                             reporter.median("BM_DirectFrame"));
    return 0;
}

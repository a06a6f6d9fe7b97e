// The app's CPU time while its previews hold still, against the same app with no preview, each over
// the same stretch of real time (10 s unless a number of seconds is given) in one run:
//   - the live view running Pulse (from the build's sample effects) while the app is inactive, so
//     its drawing is frozen and re-frozen every second;
//   - Pulse's clip paused (its window covered) after it has played;
//   - the peer: the same window with a plain widget and the event loop running.
// Prints the CPU seconds of each and the ratios to the peer, and for scale the CPU of the same live
// view while the app is active and of the clip while it plays.
#include "app/preview/ClipPlayback.h"
#include "app/preview/ClipView.h"
#include "app/preview/LivePreviewView.h"
#include "bench/support/BenchSupport.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowVisibility.h"
#include "tests/support/ScratchEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const QRectF kFrame(0, 0, 960, 540);

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEventLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds the app spends over `seconds` of real time with `set` done first (untimed).
double measure(double seconds, const std::function<void(QWidget&)>& set) {
    QWidget window;
    window.resize(kFrame.size().toSize());
    window.show();
    set(window);
    runEventLoopFor(0.5);  // whatever the start queued settles
    const double before = cpuSeconds();
    runEventLoopFor(seconds);
    return cpuSeconds() - before;
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication app(argc, argv);
    testsupport::ScratchEnvironment scratch;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;

    EffectInfo pulse;
    pulse.id = "com.norvaworks.savers.effect.pulse";
    pulse.url = NORVA_BUILD_DIR "/effects/Pulse.effect";
    const std::string clip = pulse.url + "/Contents/Resources/preview.mp4";

    const double peer = measure(seconds, [](QWidget& window) { (new QWidget(&window))->show(); });

    bool liveRan = false;
    const double frozen = measure(seconds, [&](QWidget& window) {
        platform::AppState::shared().setActiveForTesting(true);
        auto* view = new LivePreviewView(kFrame);
        view->setParent(&window);
        view->show();
        view->configure(pulse, "");
        platform::AppState::shared().setActiveForTesting(false);
        liveRan = view->isRunning() && view->isFrozen();
    });

    const double liveActive = measure(seconds, [&](QWidget& window) {
        platform::AppState::shared().setActiveForTesting(true);
        auto* view = new LivePreviewView(kFrame);
        view->setParent(&window);
        view->show();
        view->configure(pulse, "");
    });
    const double clipPlaying = measure(seconds, [&](QWidget& window) {
        auto* view = new ClipView(&window);
        view->setGeometry(kFrame.toRect());
        view->show();
        view->set(clip, std::nullopt);
    });

    bool clipPlayed = false;
    const double paused = measure(seconds, [&](QWidget& window) {
        auto* view = new ClipView(&window);
        view->setGeometry(kFrame.toRect());
        view->show();
        view->set(clip, std::nullopt);
        QElapsedTimer waited;
        waited.start();
        while (view->framesReceived() < 10 && waited.elapsed() < 10000) QCoreApplication::processEvents();
        clipPlayed = view->framesReceived() >= 10;
        platform::WindowVisibility::of(&window)->setOccluded(true);
    });

    std::printf("CPU over %.1f s: no preview %.3f s, frozen live view %.3f s%s, paused clip %.3f s%s\n", seconds,
                peer, frozen, liveRan ? "" : " (the live view did not run frozen)", paused,
                clipPlayed ? "" : " (the clip did not play)");
    std::printf("for scale: live view with the app active %.3f s, clip playing %.3f s\n", liveActive, clipPlaying);
    // The peer's CPU is tiny; a floor of one millisecond keeps the ratio readable.
    const double floor = std::max(peer, 0.001);
    benchsupport::printRatio("app CPU, frozen live view / no preview", std::max(frozen, 0.001), floor);
    benchsupport::printRatio("app CPU, paused clip / no preview", std::max(paused, 0.001), floor);
    return liveRan && clipPlayed ? 0 : 1;
}

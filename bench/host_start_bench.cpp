// Lumora.saver's host, loaded from its bundle as the engine loads it, against a floor made of the
// same effect (Pulse, from the saver's own "Effects" folder) on one 1920 x 1080 screen, with the
// generic desktop picture chosen in the settings:
//   - a start, up to the first frame reaching the effect: the host's startAnimation and first
//     animateOneFrame, against a floor that does the I/O every start needs (both effect folders
//     listed with every Info.plist read, the settings file read as often as the host reads it, the
//     desktop picture read at both asks and decoded once at the screen's size) and then creates and
//     starts the effect directly;
//   - the host's start with a 16384 x 6000 desktop picture, on its own;
//   - a steady frame, a tick and a repaint of the window: the host, against the bare effect over a
//     plain widget that paints the same picture the same way (aspect fill, scaled once).
// Prints the ratios of the medians. On a busy machine run it as
//   host_start_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include "bench/support/BenchSupport.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/gui/Images.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/ScreenSaverView.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const QRectF kFrame(0, 0, 1920, 1080);
const char* kEffectID = "com.norvaworks.savers.effect.pulse";
// The host reads the settings file once per backdrop (twice a start) and once for the overlays.
constexpr int kSettingsReadsPerStart = 3;
// The host reads the desktop picture at each of its two asks for a backdrop.
constexpr int kPictureReadsPerStart = 2;

struct Subjects {
    const platform::RegisteredClass* host = nullptr;
    const platform::RegisteredClass* effect = nullptr;
    QWidget* window = nullptr;
    std::vector<std::string> effectFolders;  // as the host scans them, its own first
    std::string picture;                     // the generic desktop picture in the saver's resources
    std::string scratchRoot;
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

// Whatever the views queued for later (layout requests, paints) runs between iterations, untimed.
void settle() { QCoreApplication::processEvents(); }

std::unique_ptr<platform::ScreenSaverView> makeIn(QWidget* parent, const platform::RegisteredClass* viewClass) {
    std::unique_ptr<platform::ScreenSaverView> view(viewClass->createScreenSaverView(kFrame, false));
    view->setParent(parent);
    view->show();
    return view;
}

bool hostShowsEffect(platform::ScreenSaverView& host) {
    return !host.findChildren<platform::ScreenSaverView*>().empty();
}

void hostStart(benchmark::State& state) {
    auto host = makeIn(subjects().window, subjects().host);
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

void BM_HostStart(benchmark::State& state) { hostStart(state); }

// The same with a 16384 x 6000 desktop picture (a test card): decoded at the screen's size, it
// costs the decoder's 1/4 step and one scaling, not the whole picture.
void BM_HostStartLargePicture(benchmark::State& state) {
    const std::string folder = platform::Paths::join(subjects().scratchRoot, "large-desktop");
    const std::string card = platform::Paths::join(folder, "1.jpg");
    if (!platform::Files::exists(card)) {
        platform::Files::createFolders(folder);
        QImage large(16384, 6000, QImage::Format_RGB888);
        QPainter painter(&large);
        painter.fillRect(large.rect(), QLinearGradient(0, 0, 16384, 6000));
        painter.fillRect(0, 0, 8192, 3000, QColor(90, 110, 140));
        painter.end();
        if (!large.save(QString::fromStdString(card), "JPG", 90)) {
            state.SkipWithError("cannot write the large picture");
            return;
        }
    }
    platform::Env::ScopedOverride cards("NORVA_TEST_DESKTOP_DIR", folder);
    hostStart(state);
}

// Every effect folder listed and the Info.plist of each bundle in it read.
std::size_t readEffectInfos() {
    std::size_t read = 0;
    for (const std::string& folder : subjects().effectFolders) {
        for (const std::string& entry : platform::Files::listFolder(folder)) {
            if (!entry.ends_with(".effect")) continue;
            const std::string info = platform::Paths::join(folder, entry + "/Contents/Info.plist");
            read += platform::Plist::readFile(info, platform::Bundle::kMaxInfoPlistBytes).has_value();
        }
    }
    return read;
}

std::size_t readSettings() {
    const auto bytes = platform::Files::readBounded(SharedFolder::settingsFile(), SharedFolder::kSettingsFileReadCap);
    const auto values = bytes ? platform::Json::parseObject(*bytes) : std::nullopt;
    return values ? values->size() : 0;
}

QImage readPicture() {
    std::optional<std::string> bytes;
    for (int read = 0; read < kPictureReadsPerStart; ++read)
        bytes = platform::Files::readBounded(subjects().picture, platform::Images::kMaxFileBytes);
    return bytes ? platform::Images::decodeToCover(*bytes, kFrame.size().toSize()).image : QImage();
}

void BM_StartFloor(benchmark::State& state) {
    settle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readEffectInfos());
        for (int read = 0; read < kSettingsReadsPerStart; ++read) benchmark::DoNotOptimize(readSettings());
        const QImage picture = readPicture();
        auto effect = makeIn(subjects().window, subjects().effect);
        effect->startAnimation();
        effect->animateOneFrame();
        state.PauseTiming();
        if (picture.isNull()) {
            state.SkipWithError("the floor did not decode the picture");
            break;
        }
        effect->stopAnimation();
        effect.reset();
        settle();
        state.ResumeTiming();
    }
}

// A plain opaque widget that paints a picture filling it (aspect kept, cut at the sides), scaled
// to its size once.
class PictureWidget : public QWidget {
public:
    PictureWidget(QWidget* parent, QImage picture) : QWidget(parent), picture_(std::move(picture)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(kFrame.toRect());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
        const QSize filling = picture_.size().scaled(pixels, Qt::KeepAspectRatioByExpanding);
        if (scaled_.size() != filling) {
            scaled_ = picture_.scaled(filling, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
            scaled_.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainter painter(this);
        const QSizeF shown = scaled_.deviceIndependentSize();
        const QPointF origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
        painter.setClipRegion(event->region());
        painter.drawImage(origin, scaled_);
    }

private:
    QImage picture_;
    QImage scaled_;
};

void steadyFrames(benchmark::State& state, QWidget* parent, const platform::RegisteredClass* viewClass) {
    auto view = makeIn(parent, viewClass);
    view->startAnimation();
    settle();
    for (auto _ : state) {
        view->animateOneFrame();
        subjects().window->repaint();
    }
    view->stopAnimation();
    settle();
}

void BM_HostFrame(benchmark::State& state) { steadyFrames(state, subjects().window, subjects().host); }

void BM_BareEffectOverPictureFrame(benchmark::State& state) {
    auto backdrop = std::make_unique<PictureWidget>(subjects().window, readPicture());
    backdrop->show();
    steadyFrames(state, backdrop.get(), subjects().effect);
}

BENCHMARK(BM_HostStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostStartLargePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareEffectOverPictureFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    testsupport::ScratchEnvironment scratch;  // no snapshot, no wallpaper
    benchsupport::defaultToOneOffscreenScreen(scratch.root(), 1920, 1080);
    platform::Env::ScopedOverride effect("NORVA_EFFECT", std::string(kEffectID));
    platform::Files::createFolders(SharedFolder::path());
    testsupport::writeFile(SharedFolder::settingsFile(), R"({"genericDesktop": true, "pulseRings": 4})");
    QApplication application(argc, argv);

    const std::string saver = testsupport::buildDir() + "/bundles/Lumora.saver";
    Subjects& s = subjects();
    s.host = principalClassOf(saver);
    s.effect = principalClassOf(saver + "/Contents/Resources/Effects/Pulse.effect");
    if (!s.host || !s.effect) {
        std::fprintf(stderr, "build Lumora.saver first (%s)\n", saver.c_str());
        return 1;
    }
    s.effectFolders = {saver + "/Contents/Resources/Effects",
                       platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects")};
    s.picture = saver + "/Contents/Resources/generic-desktop.jpg";
    s.scratchRoot = scratch.root();

    QWidget window;  // a plain window: the views inside count as being in a window
    window.setGeometry(kFrame.toRect());
    window.show();
    s.window = &window;

    benchsupport::MedianReporter reporter;
    benchsupport::runBenchmarks(argc, argv, reporter);

    benchsupport::printRatio("start to first forwarded frame: host / floor", reporter.median("BM_HostStart"),
                             reporter.median("BM_StartFloor"));
    benchsupport::printRatio("steady frame (tick and repaint): host / bare effect over the same picture",
                             reporter.median("BM_HostFrame"), reporter.median("BM_BareEffectOverPictureFrame"));
    return 0;
}

// The steady cost of the desktop pictures: one snapshot run of the X screen this runs on
// (capture, blank test, JPEG at 0.9, atomic write, guards included) against ImageMagick's
// `import -window root` writing the same JPEG, Qt's QScreen::grabWindow + QImage::save, and the
// floor: one XShmGetImage plus one tjCompress2 of the same frame. Also the main thread's share of a
// timer tick, which only starts the run. Prints the ratios at the end.
//
// Needs an X display; bench/desktop_snapshot_compare.sh runs it on 1920x1080 and 3840x2160 Xvfb
// screens under a session bus, with repetitions in random order (the median of them counts).
#include "bench/support/BenchEnvironment.h"
#include "app/capture/DesktopSnapshotTriggers.h"
#include "app/capture/DesktopSnapshots.h"
#include "app/capture/SnapshotFile.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/DesktopPicture.h"
#include "platform/capture/DisplayChangeWatcher.h"
#include "platform/capture/JpegWriter.h"
#include "platform/core/Files.h"
#include "shared/NorvaBackdrop.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Shows the picture as the root window's background on a connection of our own, kept open so the
// background stays. Also resets the server's idle counter, which the run's idle guard reads.
class Desktop {
public:
    Desktop() : display_(XOpenDisplay(nullptr)) {}
    ~Desktop() {
        if (display_) XCloseDisplay(display_);
    }
    bool isOpen() const { return display_ != nullptr; }
    QSize size() const {
        return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
    }

    void show(const QImage& picture) {
        const int screen = DefaultScreen(display_);
        const Window root = RootWindow(display_, screen);
        const Pixmap pixmap = XCreatePixmap(display_, root, static_cast<unsigned>(picture.width()),
                                            static_cast<unsigned>(picture.height()), DefaultDepth(display_, screen));
        XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                     0, const_cast<char*>(reinterpret_cast<const char*>(picture.constBits())),
                                     static_cast<unsigned>(picture.width()), static_cast<unsigned>(picture.height()), 32,
                                     static_cast<int>(picture.bytesPerLine()));
        XPutImage(display_, pixmap, DefaultGC(display_, screen), image, 0, 0, 0, 0, static_cast<unsigned>(picture.width()),
                  static_cast<unsigned>(picture.height()));
        image->data = nullptr;  // the picture owns the pixels
        XDestroyImage(image);
        XSetWindowBackgroundPixmap(display_, root, pixmap);
        XClearWindow(display_, root);
        XFreePixmap(display_, pixmap);
        XSync(display_, False);
    }

    void resetIdle() {
        XResetScreenSaver(display_);
        XSync(display_, False);
    }

private:
    Display* display_;
};

Desktop* desktop = nullptr;

std::string outputFolder() { return SharedFolder::path() + "/Peers"; }

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

DesktopSnapshots& snapshots() {
    static DesktopSnapshots instance(DesktopSnapshotServices::system(), SharedFolder::snapshots());
    return instance;
}

std::string ourPicture() {
    const auto displays = platform::ScreenCapture().displays();
    return !displays || displays->empty() ? std::string()
                                          : SnapshotFile::picturePath(snapshots().dir(), displays->front().id);
}

void BM_Ours(benchmark::State& state) {
    desktop->resetIdle();
    const std::string picture = ourPicture();
    std::int64_t written = 0;
    for (auto _ : state) {
        const ino_t before = inodeOf(picture);
        snapshots().snapshot().waitForFinished();
        written += inodeOf(picture) != before;  // every write renames a new file into place
    }
    if (written != state.iterations()) state.SkipWithError("a run wrote no picture (stopped by a guard?)");
}

// What the main thread spends on a timer tick: starting the run, not the run itself. Only the start
// is timed, so the iterations are fixed (each one still waits for its whole run).
void BM_OursMainThreadPerTick(benchmark::State& state) {
    desktop->resetIdle();
    platform::DisplayChangeWatcher watcher;
    DesktopSnapshotTriggers triggers(snapshots(), watcher);
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        triggers.tick();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        snapshots().waitForRuns();
    }
}

void BM_QtGrabAndSave(benchmark::State& state) {
    const QString path = QString::fromStdString(outputFolder() + "/qt.jpg");
    QScreen* screen = QGuiApplication::primaryScreen();
    for (auto _ : state) {
        if (!screen->grabWindow(0).save(path, "JPG", 90)) state.SkipWithError("Qt could not save");
    }
}

void BM_ImportWindowRoot(benchmark::State& state) {
    const QString import = QStandardPaths::findExecutable("import");
    if (import.isEmpty()) {
        state.SkipWithError("ImageMagick's import is not installed");
        return;
    }
    const QString path = QString::fromStdString(outputFolder() + "/import.jpg");
    for (auto _ : state) {
        const int status = QProcess::execute(import, {"-window", "root", "-quality", "90", path});
        if (status != 0) state.SkipWithError("import failed");
    }
}

// The root window grabbed by XShmGetImage into one segment made beforehand.
class ShmRootGrab {
public:
    ShmRootGrab() : display_(XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display_);
        width_ = DisplayWidth(display_, screen);
        height_ = DisplayHeight(display_, screen);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &segment_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
        segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height_),
                                IPC_CREAT | 0600);
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        XShmAttach(display_, &segment_);
        XSync(display_, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
    ~ShmRootGrab() {
        XShmDetach(display_, &segment_);
        image_->data = nullptr;
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
        XCloseDisplay(display_);
    }
    ShmRootGrab(const ShmRootGrab&) = delete;
    ShmRootGrab& operator=(const ShmRootGrab&) = delete;

    void grab() { XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes); }
    const XImage& image() const { return *image_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Display* display_;
    int width_ = 0;
    int height_ = 0;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
};

// The floor: one XShmGetImage plus one tjCompress2 (the same subsampling, quality and DCT as ours)
// into an output buffer made beforehand. The least any snapshot must do.
void BM_FloorShmGetImageAndCompress(benchmark::State& state) {
    ShmRootGrab root;
    tjhandle encoder = tjInitCompress();
    const unsigned long capacity = tjBufSize(root.width(), root.height(), TJSAMP_420);
    unsigned char* jpeg = tjAlloc(static_cast<int>(capacity));
    for (auto _ : state) {
        root.grab();
        unsigned long size = capacity;
        tjCompress2(encoder, reinterpret_cast<unsigned char*>(root.image().data), root.width(),
                    root.image().bytes_per_line, root.height(), TJPF_BGRX, &jpeg, &size, TJSAMP_420, 90,
                    TJFLAG_FASTDCT | TJFLAG_NOREALLOC);
        benchmark::DoNotOptimize(size);
    }
    tjFree(jpeg);
    tjDestroy(encoder);
}

// Where a run of ours spends its time, step by step.
void BM_StepXShmGetImageAlone(benchmark::State& state) {
    ShmRootGrab root;
    for (auto _ : state) root.grab();
}

platform::CaptureDisplay firstDisplay() { return platform::ScreenCapture().displays().value().front(); }

platform::RawFrame stillOfFirstDisplay() {
    const auto display = firstDisplay();
    return platform::ScreenCapture().captureFrame(display.id, display.frame.width(), display.frame.height());
}

void BM_StepGuards(benchmark::State& state) {
    const platform::IdleTime idleTime;
    const platform::ScreenSaverEngineStatus engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NorvaSettingsFile::read());
        benchmark::DoNotOptimize(engine.isRunning());
        benchmark::DoNotOptimize(idleTime.secondsSinceLastInput());
    }
}

void BM_StepCapture(benchmark::State& state) {
    const platform::ScreenCapture capture;
    const auto display = firstDisplay();
    for (auto _ : state)
        benchmark::DoNotOptimize(capture.captureFrame(display.id, display.frame.width(), display.frame.height()));
}

void BM_StepBlankTest(benchmark::State& state) {
    const platform::RawFrame still = stillOfFirstDisplay();
    for (auto _ : state) benchmark::DoNotOptimize(NorvaBackdrop::isBlank(still.channelView()));
}

void BM_StepJpeg(benchmark::State& state) {
    const platform::RawFrame still = stillOfFirstDisplay();
    for (auto _ : state) benchmark::DoNotOptimize(platform::JpegWriter::encode(still, SnapshotFile::kJpegQuality));
}

void BM_StepJpegAndFile(benchmark::State& state) {
    const platform::RawFrame still = stillOfFirstDisplay();
    for (auto _ : state) benchmark::DoNotOptimize(SnapshotFile::write(outputFolder(), 1, still));
}

BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OursMainThreadPerTick)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_QtGrabAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ImportWindowRoot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FloorShmGetImageAndCompress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_StepGuards)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepXShmGetImageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepCapture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepBlankTest)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepJpegAndFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void printRatioAgainstAim(const char* label, double ours, double peer, double aim) {
    if (ours > 0 && peer > 0)
        std::printf("  %-34s %7.3fx  (aim <= %.2fx)\n", label, ours / peer, aim);
    else
        std::printf("  %-34s     n/a\n", label);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run bench/desktop_snapshot_compare.sh\n");
        return 1;
    }
    benchsupport::setEnvironment("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    testsupport::ScratchEnvironment scratch;
    NorvaSettingsFile::write({{"genericDesktop", false}});
    platform::Files::createFolders(outputFolder());
    Desktop screen;
    if (!screen.isOpen()) return 1;
    desktop = &screen;
    const QSize size = screen.size();
    const QImage picture = benchsupport::desktopPicture(size);
    screen.show(picture);
    std::printf("screen %dx%d\n", size.width(), size.height());

    benchsupport::MedianReporter reporter(benchsupport::MedianReporter::secondsPerIteration);
    benchsupport::runBenchmarks(argc, argv, reporter);

    const double ours = reporter.median("BM_Ours");
    std::printf("desktop snapshot %dx%d: ours %.2f ms per snapshot, main thread %.1f us per tick\n", size.width(),
                size.height(), ours * 1e3, reporter.median("BM_OursMainThreadPerTick") * 1e6);
    printRatioAgainstAim("ours / import -window root", ours, reporter.median("BM_ImportWindowRoot"), 0.25);
    printRatioAgainstAim("ours / QScreen::grabWindow + save", ours, reporter.median("BM_QtGrabAndSave"), 0.5);
    printRatioAgainstAim("ours / XShmGetImage + tjCompress2", ours, reporter.median("BM_FloorShmGetImageAndCompress"),
                         1.2);
    const auto ms = [&](const char* name) { return reporter.median(name) * 1e3; };
    std::printf("  steps of ours: guards %.2f ms, capture %.2f ms (XShmGetImage alone %.2f), blank test %.3f ms, "
                "JPEG %.2f ms, file %.2f ms\n",
                ms("BM_StepGuards"), ms("BM_StepCapture"), ms("BM_StepXShmGetImageAlone"), ms("BM_StepBlankTest"),
                ms("BM_StepJpeg"), ms("BM_StepJpegAndFile") - ms("BM_StepJpeg"));
    return 0;
}

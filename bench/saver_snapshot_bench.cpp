// Left-Shift snapshots, each against its floor in the same run:
// - the frame keeper's CPU at 6 fps on the X screen this runs on, against a bare loop of
//   XShmGetImage at the same rate (both on a thread of their own, CPU seconds per wall second once
//   running);
// - a press to the picture on disk at 1920x1080 and 3840x2160 (the controller's press handler,
//   its hand-over and the background writer), against converting and writing the same frame as
//   PNG directly; the press handler's main-thread time is a counter of its own;
// - the STL of a 1,000-point profile against filling a buffer of the same size with precomputed
//   facets; the peak memory of the process is printed at the end.
//
// bench/saver_snapshot_compare.sh runs it on a 1920x1080 and a 3840x2160 Xvfb screen.
#include "app/capture/SaverSnapshotter.h"
#include "app/capture/SnapshotOutput.h"
#include "app/capture/VesselModel.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/DesktopPicture.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <random>
#include <thread>

namespace {

constexpr double kWindowSeconds = 2.0;
// Both loops run this long before the window opens, so that it holds their steady cost: the
// thread's start and the keeper's second shared-memory segment (one frame is kept while the next
// is taken) are paid once per saver run, not per frame.
constexpr double kSettleSeconds = 0.5;

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU seconds the process spends per wall second over kWindowSeconds of a running loop, from
// kSettleSeconds after its start.
template <class Start, class Stop>
double cpuShare(Start start, Stop stop) {
    start();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    const double before = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kWindowSeconds));
    const double used = processCpuSeconds() - before;
    stop();
    return used / kWindowSeconds;
}

QSize rootSize() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    const QSize size(DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    XCloseDisplay(display);
    return size;
}

void BM_KeeperCpuAt6Fps(benchmark::State& state) {
    auto capture = std::make_shared<platform::ScreenCapture>();
    const auto displays = capture->displays();
    if (!displays || displays->empty()) return state.SkipWithError("no X display with outputs");
    const platform::CaptureDisplay display = displays->front();
    for (auto _ : state) {
        SaverFrameKeeper keeper(display.id, capture);
        const double share = cpuShare([&] { keeper.start(display.frame.width(), display.frame.height()); },
                                      [&] { keeper.stop(); });
        state.SetIterationTime(share);
    }
    state.SetLabel(std::to_string(display.frame.width()) + "x" + std::to_string(display.frame.height()));
}

// XShmGetImage of the whole root at 6 frames per second on a thread, nothing else.
void BM_BareShmGetImageAt6Fps(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (!display || !XShmQueryExtension(display)) return state.SkipWithError("no X display with MIT-SHM");
    const int screen = DefaultScreen(display);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    nullptr, &segment, DisplayWidth(display, screen), DisplayHeight(display, screen));
    segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread loop;
        const double share = cpuShare(
            [&] {
                loop = std::thread([&] {
                    auto next = std::chrono::steady_clock::now();
                    while (!stop) {
                        XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes);
                        next += std::chrono::microseconds(1'000'000 / 6);
                        std::this_thread::sleep_until(next);
                    }
                });
            },
            [&] {
                stop = true;
                loop.join();
            });
        state.SetIterationTime(share);
    }
    XShmDetach(display, &segment);
    XDestroyImage(image);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
}

class PictureCapture : public platform::ScreenCapture {
public:
    explicit PictureCapture(QSize size) : picture_(benchsupport::desktopPicture(size)) {}
    std::optional<std::vector<platform::CaptureDisplay>> displays() const override {
        return std::vector<platform::CaptureDisplay>{{1, picture_.rect(), 1.0}};
    }
    platform::RawFrame captureFrame(std::uint32_t, int, int) const override {
        return platform::RawFrame::fromOpaque(picture_);
    }

private:
    QImage picture_;
};

class QuietListener : public SnapshotKeyListener {
public:
    bool listen(std::function<void()>) override { return true; }
    void handlePending() override {}
};

struct PressRig {
    explicit PressRig(QSize size) {
        testsupport::writeFile(scratch.sharedFolder() + "/settings.json", R"({"snapshotOnLeftShift": true})");
        SaverSnapshotServices services{
            std::make_shared<PictureCapture>(size),
            std::make_shared<ApplicationScreens>(),
            [] { return true; },
            [] { return std::make_unique<QuietListener>(); },
            [] { return false; },
            [this](std::function<void()> work) { pending = std::move(work); },
        };
        snapshotter = std::make_unique<SaverSnapshotter>(std::move(services));
        snapshotter->arm("bench");
        pending();  // the stream start, handed over on the main thread
        QCoreApplication::processEvents();
        pending = nullptr;
    }
    testsupport::ScratchEnvironment scratch;
    const std::string folder = scratch.root() + "/out";
    platform::FakeClock clock;
    std::function<void()> pending;
    std::unique_ptr<SaverSnapshotter> snapshotter;
};

void BM_PressToPictureOnDisk(benchmark::State& state) {
    PressRig rig(QSize(int(state.range(0)), int(state.range(1))));
    if (rig.snapshotter->keepers().empty()) return state.SkipWithError("no keeper");
    std::vector<double> handler;
    for (auto _ : state) {
        rig.clock.advance(2);
        const auto start = std::chrono::steady_clock::now();
        handler.push_back(benchsupport::microseconds([&] { rig.snapshotter->fire(QDateTime::currentDateTime(), rig.folder); }));
        std::thread writer(std::move(rig.pending));
        writer.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        platform::Files::removeAll(rig.folder);
        state.ResumeTiming();
    }
    benchsupport::reportMedian(state, "handler_us", handler);
}

void BM_DirectPngOfTheSameFrame(benchmark::State& state) {
    PressRig rig(QSize(int(state.range(0)), int(state.range(1))));
    const platform::RawFrame frame = rig.snapshotter->keepers().front()->latestFrame();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::thread writer([&] {
            const QByteArray png = SaverSnapshot::pngBytes(SaverSnapshot::cgImage(frame));
            SaverSnapshot::writeNewFile(rig.folder, "direct.png", std::string_view(png.constData(), png.size()));
        });
        writer.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        platform::Files::removeAll(rig.folder);
        state.ResumeTiming();
    }
}

SaverSnapshot::Profile thousandPoints() {
    SaverSnapshot::Profile profile;
    for (int i = 0; i < 1000; ++i)
        profile.emplace_back(0.4f + 0.2f * std::sin(float(i) * 0.02f), float(i) * 0.001f);
    return profile;
}

void BM_Stl1000Points(benchmark::State& state) {
    const SaverSnapshot::Profile profile = thousandPoints();
    for (auto _ : state) benchmark::DoNotOptimize(SaverSnapshot::stlData(profile));
}

void BM_FillPrecomputedFacets(benchmark::State& state) {
    const std::string model = SaverSnapshot::stlData(thousandPoints());
    const std::string facets = model.substr(84);  // precomputed: normals and vertices as written
    for (auto _ : state) {
        std::string bytes(model.size(), '\0');
        std::memcpy(bytes.data() + 84, facets.data(), facets.size());
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(BM_KeeperCpuAt6Fps)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareShmGetImageAt6Fps)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressToPictureOnDisk)->Args({1920, 1080})->Args({3840, 2160})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPngOfTheSameFrame)->Args({1920, 1080})->Args({3840, 2160})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stl1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPrecomputedFacets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QGuiApplication application(argc, argv);
    benchsupport::MedianReporter reporter([](const benchmark::BenchmarkReporter::Run& run)
                                              -> std::optional<benchsupport::MedianReporter::Sample> {
        if (run.error_occurred || run.iterations <= 0) return std::nullopt;
        const std::string& args = run.run_name.args;
        return benchsupport::MedianReporter::Sample{run.run_name.function_name + (args.empty() ? "" : "/" + args),
                                                    run.GetAdjustedRealTime()};
    });
    benchsupport::runBenchmarks(argc, argv, reporter);
    const QSize root = rootSize();
    std::printf("screen %dx%d; keeper rows: CPU ms per wall second\n", root.width(), root.height());
    benchsupport::printRatio("keeper CPU at 6 fps / bare XShmGetImage loop", reporter.median("BM_KeeperCpuAt6Fps"),
                             reporter.median("BM_BareShmGetImageAt6Fps"));
    for (const char* size : {"1920/1080", "3840/2160"})
        benchsupport::printRatio(std::string("press to PNG on disk / direct PNG, ") + size,
                                 reporter.median(std::string("BM_PressToPictureOnDisk/") + size),
                                 reporter.median(std::string("BM_DirectPngOfTheSameFrame/") + size));
    benchsupport::printRatio("STL of 1,000 points / filling precomputed facets", reporter.median("BM_Stl1000Points"),
                             reporter.median("BM_FillPrecomputedFacets"));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB (one 1,000-point STL is %.1f MB)\n", usage.ru_maxrss / 1024.0,
                SaverSnapshot::stlData(thousandPoints()).size() / 1e6);
    return 0;
}

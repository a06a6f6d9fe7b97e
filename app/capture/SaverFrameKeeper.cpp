#include "app/capture/SaverFrameKeeper.h"

#include "app/capture/SaverSnapshot.h"

#include <algorithm>

namespace {

std::atomic<int> running{0};

// Why a display gives no frame: the capture layer tells nothing more.
constexpr const char* kNoFrameReason = "no frame could be captured";

}  // namespace

SaverFrameKeeper::SaverFrameKeeper(std::uint32_t display, std::shared_ptr<const platform::ScreenCapture> capture)
    : display_(display), capture_(std::move(capture)) {}

SaverFrameKeeper::~SaverFrameKeeper() { stop(); }

bool SaverFrameKeeper::start(int pixelWidth, int pixelHeight, int fps) {
    if (thread_.joinable() || fps < 1) return false;
    {
        std::lock_guard guard(lock_);
        if (stopping_) return false;
    }
    platform::RawFrame first = capture_->captureFrame(display_, pixelWidth, pixelHeight);
    if (first.isNull()) return false;
    keep(std::move(first));
    {
        std::lock_guard guard(lock_);
        pacer_ = std::make_unique<platform::FramePacer>(fps);
        if (stopping_) pacer_->stop();  // stopped during the first capture: the thread ends at once
    }
    ++running;
    thread_ = std::thread([this, pixelWidth, pixelHeight] { captureLoop(pixelWidth, pixelHeight); });
    return true;
}

void SaverFrameKeeper::stop() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        if (pacer_) pacer_->stop();
    }
    if (thread_.joinable()) {
        thread_.join();
        --running;
    }
    platform::RawFrame dropped;
    std::lock_guard guard(lock_);
    std::swap(dropped, latest_);
}

platform::RawFrame SaverFrameKeeper::latestFrame() const {
    std::lock_guard guard(lock_);
    return latest_;
}

bool SaverFrameKeeper::isRunning() const { return thread_.joinable(); }

int SaverFrameKeeper::runningCount() { return running.load(); }

void SaverFrameKeeper::keep(platform::RawFrame frame) {
    std::lock_guard guard(lock_);
    if (!stopping_) std::swap(latest_, frame);
}  // the replaced frame is released here, outside nothing that matters

void SaverFrameKeeper::captureLoop(int pixelWidth, int pixelHeight) {
    // pacer_ was made before this thread and is only let go after it is joined.
    while (pacer_->waitForNextFrame()) {
        platform::RawFrame frame = capture_->captureFrame(display_, pixelWidth, pixelHeight);
        noteCaptureOutcome(!frame.isNull());
        if (!frame.isNull()) keep(std::move(frame));  // an incomplete frame never replaces the kept one
    }
}

void SaverFrameKeeper::noteCaptureOutcome(bool captured) {
    const bool failing = !captured;
    if (failing == failing_) return;
    failing_ = failing;
    if (failing)
        SaverSnapshot::log().error("snapshot stream for display %{public}u stopped: %{public}s", display_,
                                   kNoFrameReason);
    else
        SaverSnapshot::log().log("snapshot stream for display %{public}u resumed", display_);
}

SaverFrameKeepers startFrameKeepers(const std::shared_ptr<const platform::ScreenCapture>& capture,
                                    const std::vector<std::uint32_t>& screenOrder) {
    const auto displays = capture->displays();
    if (!displays) {
        SaverSnapshot::log().error("snapshot: no capture access (Screen Recording?)");
        return {};
    }
    const auto rank = [&](std::uint32_t id) {
        const auto found = std::find(screenOrder.begin(), screenOrder.end(), id);
        return found == screenOrder.end() ? std::ptrdiff_t(99) : found - screenOrder.begin();
    };
    std::vector<platform::CaptureDisplay> ordered = *displays;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto& a, const auto& b) { return rank(a.id) < rank(b.id); });
    SaverFrameKeepers keepers;
    for (const platform::CaptureDisplay& display : ordered) {
        const int width = static_cast<int>(display.frame.width() * display.scale);
        const int height = static_cast<int>(display.frame.height() * display.scale);
        auto keeper = std::make_shared<SaverFrameKeeper>(display.id, capture);
        if (keeper->start(width, height)) keepers.push_back(std::move(keeper));
        else
            SaverSnapshot::log().error("snapshot: stream for display %{public}u failed: %{public}s", display.id,
                                       kNoFrameReason);
    }
    return keepers;
}

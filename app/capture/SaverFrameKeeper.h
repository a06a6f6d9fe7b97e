#pragma once
// One display's newest frame while the screen saver runs: a thread of its own captures the display
// (shared memory where the server allows it; the pointer is never drawn) at up to 6 frames per
// second and keeps only the newest complete frame, ready for a left-Shift press. When captures
// start failing the kept frame stays and one error line says so ("snapshot stream for display %u
// stopped: ..."); the first frame after that is logged once too ("... resumed").
#include "platform/capture/FramePacer.h"
#include "platform/capture/RawFrame.h"
#include "platform/capture/ScreenCapture.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SaverFrameKeeper {
public:
    static constexpr int kFramesPerSecond = 6;

    SaverFrameKeeper(std::uint32_t display, std::shared_ptr<const platform::ScreenCapture> capture);
    // Stops first: the capture thread is joined before anything is freed.
    ~SaverFrameKeeper();
    SaverFrameKeeper(const SaverFrameKeeper&) = delete;
    SaverFrameKeeper& operator=(const SaverFrameKeeper&) = delete;

    std::uint32_t display() const { return display_; }

    // Captures the first frame on the calling thread; when that gives none, false and nothing runs.
    // Otherwise the capture thread keeps the frame fresh, one capture every 1/fps s at most.
    bool start(int pixelWidth, int pixelHeight, int fps = kFramesPerSecond);
    // Ends and joins the capture thread and drops the kept frame; the keeper is not started again.
    void stop();
    // The newest complete frame; null before start() and after stop(). Any thread.
    platform::RawFrame latestFrame() const;
    bool isRunning() const;

    // Keepers of the process whose capture thread runs now.
    static int runningCount();

private:
    void captureLoop(int pixelWidth, int pixelHeight);
    void keep(platform::RawFrame frame);
    // Logs the change when a capture fails after a success or succeeds after a failure. Capture thread.
    void noteCaptureOutcome(bool captured);

    const std::uint32_t display_;
    const std::shared_ptr<const platform::ScreenCapture> capture_;
    mutable std::mutex lock_;
    bool stopping_ = false;
    std::unique_ptr<platform::FramePacer> pacer_;  // made by start(), under lock_; stopped by stop()
    platform::RawFrame latest_;
    std::thread thread_;
    bool failing_ = false;  // the capture thread's own: whether its last capture gave no frame
};

using SaverFrameKeepers = std::vector<std::shared_ptr<SaverFrameKeeper>>;

// Starts one keeper per capturable display, ordered by the position of its display id in
// `screenOrder` (displays not in it after all others, in the capture layer's order), each at its
// pixel size; a display whose first frame cannot be captured is logged and left out. Blocks while
// the first frames are taken: run it off the main thread.
SaverFrameKeepers startFrameKeepers(const std::shared_ptr<const platform::ScreenCapture>& capture,
                                    const std::vector<std::uint32_t>& screenOrder);

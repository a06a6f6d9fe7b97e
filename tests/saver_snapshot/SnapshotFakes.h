#pragma once
// Stand-ins for the left-Shift controller's services: displays of solid colour, the app's screen
// order, a key listener pressed by hand, and a background queue the test runs when it chooses.
#include "app/capture/SaverSnapshotServices.h"

#include <QColor>

#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace snapshottest {

class FakeCapture : public platform::ScreenCapture {
public:
    std::optional<std::vector<platform::CaptureDisplay>> displays() const override;
    platform::RawFrame captureFrame(std::uint32_t displayId, int pixelWidth, int pixelHeight) const override;

    void addDisplay(std::uint32_t id, QSize pixels, QColor colour);
    void failDisplay(std::uint32_t id);
    void setUnavailable() { unavailable_ = true; }

private:
    mutable std::mutex mutex_;
    std::vector<platform::CaptureDisplay> displays_;
    std::map<std::uint32_t, QColor> colours_;
    std::set<std::uint32_t> failing_;
    bool unavailable_ = false;
};

class FakeScreens : public ApplicationScreens {
public:
    std::vector<AppScreen> list() const override { return screens; }
    std::vector<AppScreen> screens;
};

class FakeKeyListener : public SnapshotKeyListener {
public:
    struct Board {
        bool canListen = true;
        int listeners = 0;  // alive now
        int pendingPresses = 0;
        std::function<void()> press;  // the live listener's left Shift, empty when none
    };
    explicit FakeKeyListener(std::shared_ptr<Board> board) : board_(std::move(board)) { ++board_->listeners; }
    ~FakeKeyListener() override {
        --board_->listeners;
        board_->press = nullptr;
    }
    bool listen(std::function<void()> onLeftShift) override {
        if (!board_->canListen) return false;
        board_->press = std::move(onLeftShift);
        return true;
    }
    void handlePending() override {
        for (; board_->pendingPresses > 0; --board_->pendingPresses)
            if (board_->press) board_->press();
    }

private:
    std::shared_ptr<Board> board_;
};

// Background work waits here until the test runs it.
class ManualQueue {
public:
    void submit(std::function<void()> work) { pending_.push_back(std::move(work)); }
    std::size_t size() const { return pending_.size(); }
    // Runs the oldest piece (or the newest) of work, then delivers what it queued to the main thread.
    void runOldest();
    void runNewest();
    void runAll();

private:
    std::deque<std::function<void()>> pending_;
};

struct FakeSnapshotSystem {
    std::shared_ptr<FakeCapture> capture = std::make_shared<FakeCapture>();
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
    std::shared_ptr<FakeKeyListener::Board> keys = std::make_shared<FakeKeyListener::Board>();
    std::shared_ptr<ManualQueue> background = std::make_shared<ManualQueue>();
    bool inputMonitoring = true;
    bool engineRunning = false;

    SaverSnapshotServices services();
};

}  // namespace snapshottest

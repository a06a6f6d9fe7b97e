#pragma once
// The saver's views of one run, each in its own host window: made from the saver's principal
// class, shown, started, ticked at each view's animation interval and stopped.
#include "engine/FrameTicker.h"
#include "engine/HostWindow.h"
#include "engine/SaverLoader.h"
#include "platform/core/Result.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QScreen;

namespace engine {

class PacingRecorder;

struct HostPlacement {
    QScreen* screen = nullptr;
    QRect geometry;  // global coordinates
};

// One host window per screen, each covering its screen.
std::vector<HostPlacement> fullScreenPlacements();
// One per screen at the screen's top left corner, `size` large (empty: the screen's own size).
std::vector<HostPlacement> placementsOfSize(const QSize& size);

class SaverHosts {
public:
    // Called after every tick of a host's view, with the host's place in the list.
    using AfterTick = std::function<void(std::size_t host)>;

    SaverHosts(HostWindowKind kind, bool isPreview, PacingRecorder* recorder = nullptr);
    ~SaverHosts();
    SaverHosts(const SaverHosts&) = delete;
    SaverHosts& operator=(const SaverHosts&) = delete;

    // Makes a window and a view per placement. Fails, with nothing made, when the saver's
    // initialiser gives no view.
    platform::Status create(const SaverClass& saver, const std::vector<HostPlacement>& placements);

    void show();
    // startAnimation on every view, then their tickers.
    void start(AfterTick afterTick = {});
    // One host's ticker only (headless runs stop each host after its last frame).
    void stopTicking(std::size_t host);
    // The tickers, then stopAnimation on every view, then the windows are hidden. Once.
    void stop();

    std::size_t count() const { return windows_.size(); }
    HostWindow& window(std::size_t host) const { return *windows_[host]; }
    // The display id of the screen the host was made for.
    std::uint32_t displayID(std::size_t host) const;
    // The first view's animation interval as the tickers use it (for reports).
    double animationTimeInterval() const;

private:
    HostWindowKind kind_;
    bool isPreview_;
    PacingRecorder* recorder_;
    bool started_ = false;
    std::vector<std::unique_ptr<HostWindow>> windows_;
    std::vector<std::unique_ptr<FrameTicker>> tickers_;
};

}  // namespace engine

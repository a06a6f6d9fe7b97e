#include "app/capture/SnapshotKeyListener.h"

#include "platform/capture/RawInputWatcher.h"

namespace {

class RawLeftShiftListener : public SnapshotKeyListener {
public:
    bool listen(std::function<void()> onLeftShift) override {
        if (!watcher_.isWatching()) return false;
        const unsigned leftShift = watcher_.keycodeOf("Shift_L");
        if (leftShift == 0) return false;
        QObject::connect(&watcher_, &platform::RawInputWatcher::keyCodePressed, &watcher_,
                         [leftShift, onLeftShift = std::move(onLeftShift)](unsigned keycode) {
                             if (keycode == leftShift) onLeftShift();
                         });
        return true;
    }

    void handlePending() override { watcher_.readPending(); }

private:
    platform::RawInputWatcher watcher_{nullptr, platform::RawInputWatcher::Watch::KeysOnly};
};

}  // namespace

SnapshotKeyListener::~SnapshotKeyListener() = default;

std::unique_ptr<SnapshotKeyListener> SnapshotKeyListener::onDisplay() {
    return std::make_unique<RawLeftShiftListener>();
}

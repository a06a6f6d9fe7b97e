// The host's rebuild after a size or display change: debounced, at most one in flight, and only
// when the aspect ratio moved by more than 1 % or the view reached another known display.
#include "saver/host/NorvaSaverView.h"

#include "saver/host/RebuildRule.h"
#include "shared/NorvaPrefs.h"

#include "platform/core/Clock.h"

void NorvaSaverView::setFrameSize(const QSizeF& size) {
    ScreenSaverView::setFrameSize(size);
    rebuildIfNeeded(RebuildRule::sizeReason(bounds().size()));
}

void NorvaSaverView::viewDidMoveToWindow() {
    ScreenSaverView::viewDidMoveToWindow();
    setNeedsLayout(true);
    rebuildIfNeeded(RebuildRule::displayReason);
}

bool NorvaSaverView::needsRebuild() const {
    return RebuildRule::needsRebuild(bounds().size(), builtSize_, currentDisplay(), builtDisplay_);
}

void NorvaSaverView::rebuildIfNeeded(const std::string& reason) {
    if (running_ && child_ && needsRebuild()) rebuildSoon(reason);
}

void NorvaSaverView::rebuildSoon(const std::string& reason) {
    if (!running_ || !child_ || rebuildPending_) return;
    rebuildPending_ = true;
    const std::int64_t generation = generation_;
    platform::MainQueue::after(kRebuildDelay, this, [this, generation, reason] {
        rebuildPending_ = false;
        if (!running_ || generation != generation_ || !child_ || !needsRebuild()) return;
        NorvaPrefs::note("host: rebuilding the effect (" + reason + ")");
        teardown();
        build();
    });
}

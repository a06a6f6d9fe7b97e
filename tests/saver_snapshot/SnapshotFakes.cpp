#include "tests/saver_snapshot/SnapshotFakes.h"

#include <QCoreApplication>
#include <QImage>

namespace snapshottest {

std::optional<std::vector<platform::CaptureDisplay>> FakeCapture::displays() const {
    std::lock_guard guard(mutex_);
    if (unavailable_) return std::nullopt;
    return displays_;
}

platform::RawFrame FakeCapture::captureFrame(std::uint32_t displayId, int pixelWidth, int pixelHeight) const {
    std::lock_guard guard(mutex_);
    if (failing_.count(displayId) || !colours_.count(displayId)) return {};
    QImage image(pixelWidth, pixelHeight, QImage::Format_RGB32);
    image.fill(colours_.at(displayId));
    return platform::RawFrame::fromOpaque(image);
}

void FakeCapture::addDisplay(std::uint32_t id, QSize pixels, QColor colour) {
    std::lock_guard guard(mutex_);
    const int left = displays_.empty() ? 0 : displays_.back().frame.right() + 1;
    displays_.push_back({id, QRect(QPoint(left, 0), pixels), 1.0});
    colours_[id] = colour;
}

void FakeCapture::failDisplay(std::uint32_t id) {
    std::lock_guard guard(mutex_);
    failing_.insert(id);
}

void ManualQueue::runOldest() {
    auto work = std::move(pending_.front());
    pending_.pop_front();
    work();
    QCoreApplication::processEvents();
}

void ManualQueue::runNewest() {
    auto work = std::move(pending_.back());
    pending_.pop_back();
    work();
    QCoreApplication::processEvents();
}

void ManualQueue::runAll() {
    while (!pending_.empty()) runOldest();
}

SaverSnapshotServices FakeSnapshotSystem::services() {
    return {
        capture,
        screens,
        [this] { return inputMonitoring; },
        [keys = keys] { return std::make_unique<FakeKeyListener>(keys); },
        [this] { return engineRunning; },
        [queue = background](std::function<void()> work) { queue->submit(std::move(work)); },
    };
}

}  // namespace snapshottest

#include "tests/app_capture/FakeSnapshotServices.h"

#include <algorithm>
#include <chrono>

namespace snapshottest {

namespace {

// The picture as the X server hands stills over: the same pixels in their own memory, with the
// padding byte of every pixel cleared rather than 0xff.
platform::RawFrame asServerFrame(const QImage& picture) {
    if (picture.isNull()) return {};
    auto* pixels = new QImage(picture.convertToFormat(QImage::Format_RGB32).copy());
    for (int y = 0; y < pixels->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels->scanLine(y));
        for (int x = 0; x < pixels->width(); ++x) line[x] &= 0x00ffffffu;
    }
    return platform::RawFrame::wrap(pixels->bits(), pixels->width(), pixels->height(), pixels->bytesPerLine(),
                                    [](void* owner) { delete static_cast<QImage*>(owner); }, pixels);
}

class FakeCapture : public platform::ScreenCapture {
public:
    FakeCapture(std::shared_ptr<Journal> journal, std::optional<std::vector<platform::CaptureDisplay>> displays,
                std::function<QImage(std::uint32_t, int, int)> still)
        : journal_(std::move(journal)), displays_(std::move(displays)), still_(std::move(still)) {}

    std::optional<std::vector<platform::CaptureDisplay>> displays() const override {
        journal_->add("displays");
        return displays_;
    }

    platform::RawFrame captureFrame(std::uint32_t id, int width, int height) const override {
        journal_->add("capture " + std::to_string(id) + " " + std::to_string(width) + "x" + std::to_string(height));
        return asServerFrame(still_ ? still_(id, width, height) : greyPicture(width, height));
    }

private:
    std::shared_ptr<Journal> journal_;
    std::optional<std::vector<platform::CaptureDisplay>> displays_;
    std::function<QImage(std::uint32_t, int, int)> still_;
};

class FakeIdleTime : public platform::IdleTime {
public:
    FakeIdleTime(std::shared_ptr<Journal> journal, std::function<double()> seconds)
        : journal_(std::move(journal)), seconds_(std::move(seconds)) {}
    double secondsSinceLastInput() const override {
        journal_->add("idle");
        return seconds_();
    }

private:
    std::shared_ptr<Journal> journal_;
    std::function<double()> seconds_;
};

class FakeEngine : public platform::ScreenSaverEngineStatus {
public:
    FakeEngine(std::shared_ptr<Journal> journal, bool running) : journal_(std::move(journal)), running_(running) {}
    bool isRunning() const override {
        journal_->add("engine");
        return running_;
    }

private:
    std::shared_ptr<Journal> journal_;
    bool running_;
};

class FakeScreens : public ApplicationScreens {
public:
    explicit FakeScreens(std::vector<AppScreen> screens) : screens_(std::move(screens)) {}
    std::vector<AppScreen> list() const override { return screens_; }

private:
    std::vector<AppScreen> screens_;
};

}  // namespace

void Journal::add(std::string entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

std::vector<std::string> Journal::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::size_t Journal::count(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), entry));
}

void Journal::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

DesktopSnapshotServices FakeSystem::services() {
    auto listed = reachable ? std::optional(displays) : std::nullopt;
    return {std::make_shared<FakeCapture>(journal, std::move(listed), still), std::make_shared<FakeIdleTime>(journal, idleNow ? idleNow : [seconds = idleSeconds] { return seconds; }),
            std::make_shared<FakeEngine>(journal, engineRunning), std::make_shared<FakeScreens>(screens)};
}

QImage greyPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    return picture;
}

QImage blackPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

}  // namespace snapshottest

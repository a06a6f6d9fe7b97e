#include "tests/app_camera/FakeCamera.h"

#include <QPainter>

namespace cameratest {
namespace {

class FakeSession : public platform::CameraSession {
public:
    FakeSession(std::shared_ptr<SessionState> state, std::vector<std::string>& journal)
        : state_(std::move(state)), journal_(journal) {}
    ~FakeSession() override { journal_.push_back("released"); }
    platform::CameraQueue& queue() override { return state_->queue; }
    void start(FrameHandler onFrame) override {
        journal_.push_back("start");
        state_->handler = std::move(onFrame);
        state_->running = true;
    }
    void stop() override {
        journal_.push_back("stop");
        state_->running = false;
    }

private:
    std::shared_ptr<SessionState> state_;
    std::vector<std::string>& journal_;
};

}  // namespace

void ManualQueue::drain() {
    while (!work_.empty()) {
        auto work = std::move(work_.front());
        work_.erase(work_.begin());
        work();
    }
}

platform::CameraSessionResult FakeCamera::makeSession(const platform::CameraDevice& device) {
    journal.push_back("session " + device.id);
    if (failure) return *failure;
    session = std::make_shared<SessionState>();
    return std::make_unique<FakeSession>(session, journal);
}

void FakeCamera::deliver(const platform::CameraFrame& frame) {
    drain();
    // A frame reaches the handler on the queue, as the real session delivers it. The handler is
    // kept after the stop: a camera may still deliver a frame it had under way.
    auto handler = session ? session->handler : nullptr;
    if (handler) session->queue.async([handler, &frame] { handler(frame); });
    drain();
}

platform::CameraDevice device(std::string id, platform::CameraKind kind) { return {id, id + " camera", kind}; }

QImage testPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 3, height, Qt::red);
    painter.fillRect(0, 0, width, 4, Qt::green);
    return picture;
}

CameraTest::CameraTest() { camera->list = {device("/dev/video0", platform::CameraKind::builtIn)}; }

void CameraTest::take() {
    CameraEnv::takeSnapshot([this](std::optional<std::string> message) { outcomes.push_back(std::move(message)); });
}

}  // namespace cameratest

#pragma once
// A camera double: its permission, device list and session outcome are set by the test; its
// sessions run their queue only when the test drains it, and record what happens in a journal.
#include "app/capture/CameraEnv.h"
#include "platform/core/Clock.h"
#include "tests/support/ScratchEnvironment.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cameratest {

class ManualQueue : public platform::CameraQueue {
public:
    void async(std::function<void()> work) override { work_.push_back(std::move(work)); }
    // Runs the waiting work, and the work it queues, in order.
    void drain();

private:
    std::vector<std::function<void()>> work_;
};

struct SessionState {
    ManualQueue queue;
    platform::CameraSession::FrameHandler handler;
    bool running = false;
};

class FakeFrame : public platform::CameraFrame {
public:
    explicit FakeFrame(QImage image, bool hasImage = true) : image_(std::move(image)), hasImage_(hasImage) {}
    bool hasImage() const override { return hasImage_; }
    QImage image() const override { return image_; }

private:
    QImage image_;
    bool hasImage_;
};

class FakeCamera : public platform::Camera {
public:
    platform::CameraAuthorization authorization = platform::CameraAuthorization::authorized;
    std::vector<platform::CameraDevice> list;
    std::optional<platform::CameraDevice> systemDefault;
    std::optional<platform::CameraSessionFailure> failure;
    // Unanswered access requests; the test answers them.
    std::vector<std::function<void(bool)>> requests;
    std::vector<std::string> journal;  // "session <id>", "start", "stop"
    std::shared_ptr<SessionState> session;  // the latest session's state

    platform::CameraAuthorization status() const override { return authorization; }
    void requestAccess(std::function<void(bool granted)> answer) override { requests.push_back(std::move(answer)); }
    std::vector<platform::CameraDevice> devices() const override { return list; }
    std::optional<platform::CameraDevice> defaultDevice() const override { return systemDefault; }
    platform::CameraSessionResult makeSession(const platform::CameraDevice& device) override;

    // Hands a frame to the running session and runs its queue.
    void deliver(const platform::CameraFrame& frame);
    void drain() {
        if (session) session->queue.drain();
    }
};

class FakeEngine : public platform::ScreenSaverEngineStatus {
public:
    bool running = false;
    bool isRunning() const override { return running; }
};

platform::CameraDevice device(std::string id, platform::CameraKind kind);

// An asymmetric test picture: red on the left third, blue elsewhere, a green top row.
QImage testPicture(int width, int height);

// Scratch folders, a fake clock and the doubles installed for the camera picture.
class CameraTest {
public:
    CameraTest();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    testsupport::ScratchEnvironment scratch;
    platform::FakeClock clock;

    // Takes a picture, collecting every call of done.
    void take();
    std::vector<std::optional<std::string>> outcomes;

private:
    CameraEnv::ScopedServices services_{CameraServices{camera, engine}};
};

}  // namespace cameratest

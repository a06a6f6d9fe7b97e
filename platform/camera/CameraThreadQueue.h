#pragma once
// A CameraQueue on a QThread of its own, named "lumora.camera", with an event loop (the camera
// objects it creates receive their events there). The thread ends when the queue is destroyed;
// work still waiting then is dropped.
#include "platform/camera/Camera.h"

#include <QObject>
#include <QThread>

namespace platform {

class CameraThreadQueue : public CameraQueue {
public:
    static constexpr const char* kThreadName = "lumora.camera";

    CameraThreadQueue();
    // Call from another thread than the queue's own.
    ~CameraThreadQueue() override;

    void async(std::function<void()> work) override;
    // Runs the work on the queue and waits for it; from another thread than the queue's own.
    void runAndWait(std::function<void()> work);
    bool isCurrentThread() const { return QThread::currentThread() == &thread_; }

private:
    QThread thread_;
    QObject* context_;
};

}  // namespace platform

#pragma once
// A one-shot capture session on Qt Multimedia: a QCamera, a QMediaCaptureSession and a QVideoSink
// made on the session's own queue thread. Only the newest frame waits while one is handled. Frames
// become pictures through VideoFrameImage, never through a GL context.
#include "platform/camera/Camera.h"
#include "platform/camera/CameraThreadQueue.h"

#include <QCameraDevice>
#include <QVideoFrame>

#include <mutex>
#include <optional>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace platform {

class QtCameraSession : public CameraSession {
public:
    explicit QtCameraSession(QCameraDevice device);
    // Main thread; tears the camera down on its queue first when it still runs.
    ~QtCameraSession() override;

    CameraQueue& queue() override { return queue_; }
    void start(FrameHandler onFrame) override;
    void stop() override;

private:
    void frameArrived(const QVideoFrame& frame);  // any thread
    void deliverWaiting();                        // on the queue

    QCameraDevice device_;
    CameraThreadQueue queue_;
    // Touched only on the queue.
    FrameHandler handler_;
    QCamera* camera_ = nullptr;
    QMediaCaptureSession* capture_ = nullptr;
    QVideoSink* sink_ = nullptr;

    std::mutex waitingMutex_;
    std::optional<QVideoFrame> waiting_;
    bool deliveryPosted_ = false;
};

}  // namespace platform

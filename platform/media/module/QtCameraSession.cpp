#include "platform/media/module/QtCameraSession.h"

#include "platform/media/module/VideoFrameImage.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoSink>

namespace platform {
namespace {

class QtCameraFrame : public CameraFrame {
public:
    explicit QtCameraFrame(QVideoFrame frame) : frame_(std::move(frame)) {}
    bool hasImage() const override { return frame_.isValid(); }
    QImage image() const override { return VideoFrameImage::imageOf(frame_); }

private:
    QVideoFrame frame_;
};

}  // namespace

QtCameraSession::QtCameraSession(QCameraDevice device) : device_(std::move(device)) {}

QtCameraSession::~QtCameraSession() {
    queue_.runAndWait([this] { stop(); });
}

void QtCameraSession::start(FrameHandler onFrame) {
    handler_ = std::move(onFrame);
    camera_ = new QCamera(device_);
    capture_ = new QMediaCaptureSession;
    sink_ = new QVideoSink;
    capture_->setCamera(camera_);
    capture_->setVideoSink(sink_);
    QObject::connect(sink_, &QVideoSink::videoFrameChanged, sink_,
                     [this](const QVideoFrame& frame) { frameArrived(frame); }, Qt::DirectConnection);
    camera_->start();
}

void QtCameraSession::stop() {
    handler_ = nullptr;
    if (camera_) camera_->stop();
    delete capture_;
    delete sink_;
    delete camera_;
    capture_ = nullptr;
    sink_ = nullptr;
    camera_ = nullptr;
}

void QtCameraSession::frameArrived(const QVideoFrame& frame) {
    std::lock_guard lock(waitingMutex_);
    waiting_ = frame;
    if (deliveryPosted_) return;
    deliveryPosted_ = true;
    queue_.async([this] { deliverWaiting(); });
}

void QtCameraSession::deliverWaiting() {
    std::optional<QVideoFrame> frame;
    {
        std::lock_guard lock(waitingMutex_);
        frame.swap(waiting_);
        deliveryPosted_ = false;
    }
    if (frame && handler_) handler_(QtCameraFrame(std::move(*frame)));
}

}  // namespace platform

#include "platform/camera/CameraThreadQueue.h"

namespace platform {

CameraThreadQueue::CameraThreadQueue() : context_(new QObject) {
    thread_.setObjectName(QString::fromLatin1(kThreadName));
    context_->moveToThread(&thread_);
    thread_.start();
}

CameraThreadQueue::~CameraThreadQueue() {
    thread_.quit();
    thread_.wait();
    delete context_;
}

void CameraThreadQueue::async(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void CameraThreadQueue::runAndWait(std::function<void()> work) {
    QMetaObject::invokeMethod(context_, std::move(work), Qt::BlockingQueuedConnection);
}

}  // namespace platform

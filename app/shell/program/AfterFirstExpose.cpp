#include "app/shell/program/AfterFirstExpose.h"

#include "platform/core/Clock.h"

#include <QEvent>
#include <QPointer>

#include <memory>

namespace AfterFirstExpose {

namespace {

// Runs the work once, whichever of the expose and the latest time comes first.
class OnceAfterExpose : public QObject {
public:
    OnceAfterExpose(QWidget& window, const QObject* owner, std::function<void()> work)
        : owner_(owner), work_(std::move(work)) {
        latest_ = platform::MainQueue::after(kLatestSeconds, this, [this] { runOnce(); });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The first paint follows the window system's first expose of the mapped window.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            platform::MainQueue::async(this, [this] { runOnce(); });
        }
        return false;
    }

private:
    void runOnce() {
        latest_.cancel();
        if (work_ && (owner_ || !hadOwner_)) {
            auto work = std::move(work_);
            work_ = nullptr;
            work();
        }
        deleteLater();
    }

    QPointer<const QObject> owner_;
    const bool hadOwner_ = owner_ != nullptr;
    std::function<void()> work_;
    platform::WorkHandle latest_;
};

}  // namespace

void run(QWidget* window, const QObject* owner, std::function<void()> work) {
    if (!window) {
        platform::MainQueue::async(owner, std::move(work));
        return;
    }
    new OnceAfterExpose(*window, owner, std::move(work));
}

}  // namespace AfterFirstExpose

#pragma once
// A drawing surface an effect may hold: it redraws itself `preferredFramesPerSecond` times a second
// while it is not paused, calling `draw` for each frame. Pausing stops the redraws (the last frame
// stays); the app pauses the render views of an effect it does not want to spend time on.
#include "platform/core/Clock.h"
#include "platform/saver/View.h"

#include <cstdint>

class QPainter;

namespace platform {

class RenderView : public View {
    Q_OBJECT

public:
    static constexpr int kDefaultFramesPerSecond = 60;

    explicit RenderView(const QRectF& frame = QRectF());
    ~RenderView() override;

    // Not paused until set.
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);

    int preferredFramesPerSecond() const { return framesPerSecond_; }
    // At least 1.
    void setPreferredFramesPerSecond(int framesPerSecond);

    // Frames drawn since the view was made.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

protected:
    // One frame; fills the view with black here.
    virtual void draw(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTicking();

    bool paused_ = false;
    int framesPerSecond_ = kDefaultFramesPerSecond;
    std::uint64_t framesDrawn_ = 0;
    RepeatingTimer ticker_;
};

}  // namespace platform

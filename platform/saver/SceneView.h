#pragma once
// A scene an effect may hold: scene time advances while the view is playing, and the view redraws
// `preferredFramesPerSecond` times a second while it plays or renders continuously, calling
// `renderScene` with the scene time. Neither is on until set; with both off the view keeps its
// last frame and spends no time.
#include "platform/core/Clock.h"
#include "platform/saver/View.h"

#include <cstdint>

class QPainter;

namespace platform {

class SceneView : public View {
    Q_OBJECT

public:
    static constexpr int kDefaultFramesPerSecond = 60;

    explicit SceneView(const QRectF& frame = QRectF());
    ~SceneView() override;

    bool isPlaying() const { return playing_; }
    void setPlaying(bool playing);
    bool rendersContinuously() const { return rendersContinuously_; }
    void setRendersContinuously(bool continuously);

    int preferredFramesPerSecond() const { return framesPerSecond_; }
    // At least 1.
    void setPreferredFramesPerSecond(int framesPerSecond);

    // Seconds the scene has played.
    double sceneTime() const { return sceneTime_; }
    // Frames drawn since the view was made.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

protected:
    // One frame at the scene time; fills the view with black here.
    virtual void renderScene(QPainter& painter, double sceneTime);
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTicking();
    void tick();

    bool playing_ = false;
    bool rendersContinuously_ = false;
    int framesPerSecond_ = kDefaultFramesPerSecond;
    double sceneTime_ = 0;
    std::uint64_t framesDrawn_ = 0;
    RepeatingTimer ticker_;
};

}  // namespace platform

#pragma once
// The page's effect running live inside the settings window, with the current settings, over the
// generic desktop picture. It starts only while it can be seen at 2 x 2 points or more and no
// full-screen preview runs, restarts 0.35 s after the last settings change, pauses the effect's
// render and scene views while the app is in the background (again every second, catching views
// the effect resumes itself) and stops for good at `shutdown`. While it runs, the view sends the
// effect `animateOneFrame` at the effect's animation interval, except while frozen. At most one live effect runs in the
// whole app (`current`). The crash guard writes its note before the effect's bundle is opened.
// Main thread only.
#include "app/foundation/EffectInfo.h"
#include "platform/core/Clock.h"
#include "platform/saver/View.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class ScreenSaverView;
}

class LivePreviewView : public platform::View {
    Q_OBJECT

public:
    static constexpr double kRestartDelay = 0.35;  // seconds of quiet after a settings change
    static constexpr double kRefreezeInterval = 1.0;

    explicit LivePreviewView(const QRectF& frame = QRectF());
    ~LivePreviewView() override;

    // The effect to show and the fingerprint of the settings it runs with (see LiveHero). Another
    // effect replaces the running one at once; another fingerprint restarts it after the quiet time.
    void configure(const EffectInfo& effect, const std::string& fingerprint);
    // Starts the effect when none runs and it can run now.
    void startIfReady();
    // Stops and drops the running effect, logging the reason; nothing when none runs.
    void stopEffect(const std::string& reason);
    // Ends the view's life as a preview: stopped with "page closed", never started again.
    void shutdown();

    bool isRunning() const { return child_ != nullptr; }
    bool isFrozen() const { return pauseTimer_.isRunning(); }
    // The effect's id while it runs.
    std::optional<std::string> effectID() const;
    const std::string& fingerprint() const { return fingerprint_; }
    // The effect's poster, shown until the effect draws: decoded just large enough to cover the
    // view, again when the view grows past it.
    const QImage& poster() const { return poster_; }
    platform::ScreenSaverView* child() const { return child_; }

    // The view whose effect runs now (at most one in the app).
    static LivePreviewView* current();
    static int starts();
    static int stops();
    // Stopped effect views that still exist (they should all be released).
    static int alive();

    void setFrameSize(const QSizeF& size) override;
    void viewDidMoveToWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class NoteAfterStop { erase, keep };
    void stopRunning(const std::string& reason, NoteAfterStop note);
    void restartWithNewSettings();
    bool canRun() const;
    void applyActivity();
    void freeze();
    void resumeFrozen();
    void startTicking();
    void dropObservers();
    void fitPoster();

    std::optional<EffectInfo> effect_;
    std::string fingerprint_;
    QImage poster_;
    QSize posterCovers_;  // the device pixels poster_ was decoded to cover
    platform::ScreenSaverView* child_ = nullptr;
    platform::View* holder_ = nullptr;
    std::vector<QMetaObject::Connection> observers_;
    platform::WorkHandle restartItem_;
    platform::RepeatingTimer pauseTimer_;
    platform::RepeatingTimer frameTicker_;
    std::vector<QPointer<QWidget>> frozen_;
    bool shut_ = false;
};

#pragma once
// The large picture at the top of an effect's page: the live effect with a "LIVE" badge, or the
// effect's clip over its poster when the live-preview switch is off, motion is reduced or the crash
// guard has blocked the effect (then with a Retry button). An options menu along the bottom edge
// holds the live-preview switch ("livePreview" in the app's defaults, absent = on). It follows the
// settings, the guard's blocked list and the motion setting as they change. Main thread only.
#include "app/foundation/EffectInfo.h"
#include "platform/core/Value.h"

#include <QPointer>
#include <QWidget>

#include <string>

class ClipView;
class LivePreviewView;
class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QWindow;
class SettingsModel;

class LiveHero : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kLiveTooltip =
        "The real effect with your current settings, on the generic desktop. Changes show right away.";
    static constexpr const char* kRetryText = "Live preview stopped after a crash. Retry";

    LiveHero(SettingsModel& model, EffectInfo effect, QWidget* parent = nullptr);
    ~LiveHero() override;

    // Every key but "effect", sorted, as key=value joined by ";" (values by their plain text).
    static std::string fingerprint(const platform::Dictionary& values);

    // The stored live-preview switch, and writing it (the picture follows at once).
    bool liveSwitch() const;
    void setLiveSwitch(bool on);

    // What shows now: exactly one of these is set.
    LivePreviewView* liveView() const { return live_; }
    ClipView* clipView() const { return clip_; }
    bool showsLiveBadge() const;
    bool showsRetry() const;
    // The options menu's switch and the Retry button, for pressing them.
    QAction* liveSwitchAction() const { return switchAction_; }
    QPushButton* retryButton() const { return retry_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void placePicture(QWidget* picture);
    void watchWindowExposure();
    void windowExposed();

    // The live effect waits for this hero's window to be exposed for the first time.
    bool waitsForWindow_ = false;
    QPointer<QWindow> watchedWindow_;

    SettingsModel& model_;
    const EffectInfo effect_;
    QPointer<LivePreviewView> live_;
    QPointer<ClipView> clip_;
    QWidget* badgeRow_ = nullptr;
    QWidget* liveBadge_ = nullptr;
    QPushButton* retry_ = nullptr;
    QToolButton* options_ = nullptr;
    QAction* switchAction_ = nullptr;
};

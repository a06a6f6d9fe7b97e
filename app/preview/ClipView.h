#pragma once
// An effect's preview picture with its short preview clip playing over it, muted and looping. The
// clip plays only while the view can be seen (a shown, uncovered, not miniaturised window), motion
// is not reduced and no full-screen preview runs; otherwise it holds its place. Until the clip has
// shown a frame the poster shows. A clip that cannot be played (a damaged file) is one error line in
// the app's log naming the file and the reason, is not retried, and leaves the poster alone, never a
// frozen or blank frame. Without clip playback on this machine (ClipPlayback) no player is
// ever made and the poster shows alone, as it does when the media module is not available
// (platform/media/MediaModule.h). Main thread only.
#include "platform/media/MoviePlayer.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ClipView : public QWidget {
    Q_OBJECT

public:
    explicit ClipView(QWidget* parent = nullptr);
    // `canPlayClips` false: never makes a player (as on a machine without clip playback).
    ClipView(bool canPlayClips, QWidget* parent = nullptr);
    ~ClipView() override;

    // Shows `poster` (nothing clears it) and plays the local file `clip` over it. The same clip
    // again only re-decides between playing and holding; another one replaces the player; nothing
    // drops it. The caller passes only files it accepts (ClipSource::playable).
    void set(std::optional<std::string> clip, std::optional<QImage> poster);

    const std::optional<std::string>& current() const { return current_; }
    bool hasPlayer() const { return player_ != nullptr; }
    // The clip's player; nullptr without one.
    const platform::MoviePlayer* player() const { return player_.get(); }
    // The player is told to play (it may still be loading).
    bool isPlaying() const { return playing_; }
    // The current clip could not be played; the poster shows alone.
    bool hasFailed() const { return failed_; }
    // The clip's last frame is drawn over the poster.
    bool showsClip() const { return clipShown_ && !frame_.isNull(); }
    // Milliseconds into the clip; 0 without a player.
    qint64 position() const;
    // Frames the clip has delivered since it was set.
    quint64 framesReceived() const { return framesReceived_; }
    // Observers now connected (one set per window).
    std::size_t observerCount() const { return observers_.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool canPlayNow() const;
    void applyPlayback();
    void dropPlayer();
    void followWindow();
    void takeFrame(const QImage& frame);
    void playbackFailed(const std::string& path, const std::string& reason);

    const bool canPlayClips_;
    QImage poster_;
    QImage frame_;
    std::optional<std::string> current_;
    std::unique_ptr<platform::MoviePlayer> player_;
    bool playing_ = false;
    bool clipShown_ = false;
    bool failed_ = false;
    quint64 framesReceived_ = 0;
    QPointer<QWidget> observedWindow_;
    std::vector<QMetaObject::Connection> observers_;
};

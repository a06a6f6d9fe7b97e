#pragma once
// What the desktop says about one top-level window, as a source that tests can drive: whether it
// is covered by other windows (occluded), whether it is miniaturised, and that it is about to
// close. It follows what Qt tells (hide and show, minimise and restore, close) and, on X11, what
// the server tells about coverage: a window fully obscured by others, or hidden by the window
// manager (_NET_WM_STATE_HIDDEN), is occluded. Elsewhere (the offscreen platform) occlusion comes
// only from `setOccluded`. Main thread only.
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

class X11Occlusion;

class WindowVisibility : public QObject {
    Q_OBJECT

public:
    // The source of the window that holds `widget` (its top-level widget); made on first use and
    // gone with the window. nullptr for no widget.
    static WindowVisibility* of(QWidget* widget);

    QWidget* window() const { return window_; }

    // Shown, not occluded and not miniaturised: some of it can be seen.
    bool isSeen() const;
    bool isOccluded() const { return occluded_; }
    bool isMiniaturized() const { return miniaturized_; }

    // Each emits its signal only when the state changes.
    void setOccluded(bool occluded);
    void setMiniaturized(bool value);

signals:
    // Shown or hidden, covered or uncovered.
    void occlusionChanged();
    void miniaturized();
    void deminiaturized();
    // The window is about to close (it may still be shown).
    void willClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowVisibility(QWidget* window);

    QPointer<QWidget> window_;
    X11Occlusion* x11_ = nullptr;  // a child; null off X11
    bool occluded_ = false;
    bool miniaturized_ = false;
};

}  // namespace platform

#pragma once
// A plain window (not itself a view, so that the saver view inside counts as "in a window") that
// holds one saver view and keeps it filling the window.
#include "platform/saver/ScreenSaverView.h"

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>



namespace engine {

enum class HostWindowKind {
    FullScreen,  // frameless, above everything, no pointer; covers its screen
    Preview,     // an ordinary titled window
    Offstage,    // never mapped on a display; only grabbed into pictures
};

class HostWindow : public QWidget {
    Q_OBJECT

public:
    // The window is placed on `screen` with exactly `geometry` (global coordinates): without a
    // window manager nobody else sizes it.
    HostWindow(HostWindowKind kind, QScreen* screen, const QRect& geometry);

    // Puts the view into the window; the window owns it from now on.
    void setView(platform::ScreenSaverView* view);
    platform::ScreenSaverView* view() const { return view_; }

    // The screen the window was made for (null once that screen is gone).
    QScreen* intendedScreen() const { return screen_; }
    HostWindowKind kind() const { return kind_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitViewToWindow();

    HostWindowKind kind_;
    QPointer<QScreen> screen_;
    QPointer<platform::ScreenSaverView> view_;
};

}  // namespace engine

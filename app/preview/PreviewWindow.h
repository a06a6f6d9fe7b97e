#pragma once
// One window of the full-screen preview: frameless, above other windows, black, with a blank
// cursor of its own, covering its screen exactly (without a window manager nobody else sizes it),
// and a container view that fills it and holds the effect view with its overlays.
#include <QWidget>

class QScreen;

namespace platform {
class View;
}

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWindow(QScreen* screen);

    // Fills the window; owned by it.
    platform::View* container() const { return container_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::View* container_;
};

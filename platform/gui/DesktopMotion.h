#pragma once
// The desktop's own wish for less motion on screen, and its changes. The desktop's source is its
// animation switch: GSettings "org.gnome.desktop.interface" key "enable-animations" when that
// schema is installed (less motion is animations off); a desktop without it never asks for less
// motion. Main thread only; changes arrive through the event loop (Qt's GLib event dispatcher).
#include <QObject>

#include <memory>

namespace platform {

class DesktopMotion : public QObject {
    Q_OBJECT

public:
    virtual bool reducesMotion() const = 0;

signals:
    // reducesMotion() may have changed.
    void changed();
};

// The running desktop's source.
std::unique_ptr<DesktopMotion> desktopMotion();

}  // namespace platform

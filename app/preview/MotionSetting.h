#pragma once
// The desktop's wish for reduced motion, as a source the previews follow. The shared one follows
// the desktop's own setting (platform::desktopMotion); tests make one over a source of their own,
// or set the shared one's value, which holds until the desktop's setting changes. Main thread only.
#include "platform/gui/DesktopMotion.h"

#include <QObject>

#include <memory>

class MotionSetting : public QObject {
    Q_OBJECT

public:
    static MotionSetting& shared();

    explicit MotionSetting(std::unique_ptr<platform::DesktopMotion> desktop);

    bool isReduced() const { return reduced_; }
    // Emits changed only when the value changes.
    void setReduced(bool reduced);

signals:
    void changed();

private:
    std::unique_ptr<platform::DesktopMotion> desktop_;
    bool reduced_ = false;
};

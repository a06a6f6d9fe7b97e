#include "app/preview/MotionSetting.h"

MotionSetting& MotionSetting::shared() {
    static MotionSetting* setting = new MotionSetting(platform::desktopMotion());  // lives for the process
    return *setting;
}

MotionSetting::MotionSetting(std::unique_ptr<platform::DesktopMotion> desktop)
    : desktop_(std::move(desktop)), reduced_(desktop_->reducesMotion()) {
    connect(desktop_.get(), &platform::DesktopMotion::changed, this, [this] { setReduced(desktop_->reducesMotion()); });
}

void MotionSetting::setReduced(bool reduced) {
    if (reduced == reduced_) return;
    reduced_ = reduced;
    emit changed();
}

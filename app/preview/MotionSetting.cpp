#include "app/preview/MotionSetting.h"

MotionSetting& MotionSetting::shared() {
    static MotionSetting* setting = new MotionSetting;  // lives for the process
    return *setting;
}

void MotionSetting::setReduced(bool reduced) {
    if (reduced == reduced_) return;
    reduced_ = reduced;
    emit changed();
}

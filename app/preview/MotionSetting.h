#pragma once
// The desktop's wish for reduced motion, as a source the previews follow and tests drive. No
// desktop setting is read: it is off until set. Main thread only.
#include <QObject>

class MotionSetting : public QObject {
    Q_OBJECT

public:
    static MotionSetting& shared();

    bool isReduced() const { return reduced_; }
    // Emits changed only when the value changes.
    void setReduced(bool reduced);

signals:
    void changed();

private:
    MotionSetting() = default;
    bool reduced_ = false;
};

#pragma once
// The distributed notification "com.norvaworks.savers.effectStarted" that tells the app's left-Shift
// snapshot controller which effect runs on which display. Its object is "<display id>\t<name>".
#include "platform/core/Value.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace EffectStartedNotice {

inline const QString name = QStringLiteral("com.norvaworks.savers.effectStarted");

// Outside the preview, when "snapshotOnLeftShift" or "snapshotPotterySTL" holds the Boolean true.
bool isWanted(const platform::Dictionary& values, bool isPreview);

// The display id in decimal, a tab, the effect's name.
QString object(std::uint32_t displayID, const std::string& effectName);

// Posts the notification on the distributed notification center.
void post(std::uint32_t displayID, const std::string& effectName);

// While it lives, posts go to `record` instead of the bus (tests).
class ScopedRecorder {
public:
    using Record = std::function<void(const QString& name, const QString& object)>;
    explicit ScopedRecorder(Record record);
    ~ScopedRecorder();
    ScopedRecorder(const ScopedRecorder&) = delete;
    ScopedRecorder& operator=(const ScopedRecorder&) = delete;

private:
    Record previous_;
};

}  // namespace EffectStartedNotice

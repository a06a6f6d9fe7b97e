#include "platform/gui/DesktopMotion.h"

#include "platform/gui/DesktopSettingKey.h"

namespace platform {

namespace {

// A desktop that says nothing about motion.
class SilentDesktop : public DesktopMotion {
public:
    bool reducesMotion() const override { return false; }
};

// The GNOME-style animation switch in GSettings, followed through its changes.
class GSettingsAnimations : public DesktopMotion {
public:
    explicit GSettingsAnimations(std::unique_ptr<DesktopSettingKey> animations) : animations_(std::move(animations)) {
        connect(animations_.get(), &DesktopSettingKey::changed, this, &DesktopMotion::changed);
    }

    bool reducesMotion() const override { return !animations_->boolValue(); }

private:
    std::unique_ptr<DesktopSettingKey> animations_;
};

}  // namespace

std::unique_ptr<DesktopMotion> desktopMotion() {
    auto animations = DesktopSettingKey::find(DesktopSettingKey::kInterfaceSchema, "enable-animations",
                                              DesktopSettingKey::Type::boolean);
    if (animations) return std::make_unique<GSettingsAnimations>(std::move(animations));
    return std::make_unique<SilentDesktop>();
}

}  // namespace platform

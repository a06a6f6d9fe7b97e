#include "platform/gui/PanelLook.h"

#include "platform/gui/DesktopSettingKey.h"
#include "platform/gui/TrayColours.h"

namespace platform {

QColor PanelLook::templateColour(const Facts& facts) {
    if (facts.trayForeground) return *facts.trayForeground;
    if (facts.prefersDark) return *facts.prefersDark ? QColor(Qt::white) : QColor(Qt::black);
    return QColor::fromRgba(kEitherPanelGrey);
}

std::optional<bool> PanelLook::prefersDarkFrom(const std::string& colorScheme) {
    if (colorScheme == "prefer-dark") return true;
    if (colorScheme == "prefer-light") return false;
    return std::nullopt;
}

PanelLook::PanelLook()
    : trayForeground_(TrayColours::publishedForeground()),
      colorScheme_(DesktopSettingKey::find(DesktopSettingKey::kInterfaceSchema, "color-scheme",
                                           DesktopSettingKey::Type::string)) {
    if (colorScheme_) connect(colorScheme_.get(), &DesktopSettingKey::changed, this, &PanelLook::changed);
}

PanelLook::~PanelLook() = default;

PanelLook::Facts PanelLook::facts() const {
    return {trayForeground_, colorScheme_ ? prefersDarkFrom(colorScheme_->stringValue()) : std::nullopt};
}

}  // namespace platform

#pragma once
// The look of the desktop's panel that shows the tray, as far as the desktop tells it, and the
// colour a template icon (one colour on a transparent ground) is drawn in there. The sources, the
// first one present wins: the foreground the tray host publishes (TrayColours); else the desktop's
// dark preference, GSettings "org.gnome.desktop.interface" "color-scheme" ("prefer-dark": white,
// "prefer-light": black); else a mid grey that reads on a dark and on a light panel alike. The
// tray's colours are read when the look is made, the preference is followed. Main thread only.
#include <QColor>
#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace platform {

class DesktopSettingKey;

class PanelLook : public QObject {
    Q_OBJECT

public:
    struct Facts {
        std::optional<QColor> trayForeground;  // published by the tray host
        std::optional<bool> prefersDark;        // the desktop's colour-scheme preference
    };

    // The grey as far in contrast from black as from white (4.6:1 each way).
    static constexpr QRgb kEitherPanelGrey = 0xFF757575;

    static QColor templateColour(const Facts& facts);
    // The preference a "color-scheme" value states: none for "default" or an unknown value.
    static std::optional<bool> prefersDarkFrom(const std::string& colorScheme);

    // The running desktop's look.
    PanelLook();
    ~PanelLook() override;

    Facts facts() const;
    QColor templateColour() const { return templateColour(facts()); }

signals:
    // templateColour() may have changed.
    void changed();

private:
    std::optional<QColor> trayForeground_;
    std::unique_ptr<DesktopSettingKey> colorScheme_;
};

}  // namespace platform

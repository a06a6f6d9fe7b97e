#include "app/shell/windows/Appearance.h"

#include <QColor>

namespace Appearance {

namespace {

struct Colors {
    QColor window, base, alternateBase, text, button, accent, mid, shadow;
};

QPalette make(const Colors& c) {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor text = c.text;
        if (group == QPalette::Disabled) text.setAlphaF(0.35f);
        palette.setColor(group, QPalette::Window, c.window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, c.base);
        palette.setColor(group, QPalette::AlternateBase, c.alternateBase);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, c.button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, c.accent);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, c.accent);
        palette.setColor(group, QPalette::Light, c.button.lighter(120));
        palette.setColor(group, QPalette::Midlight, c.button.lighter(110));
        palette.setColor(group, QPalette::Mid, c.mid);
        palette.setColor(group, QPalette::Dark, c.mid.darker(120));
        palette.setColor(group, QPalette::Shadow, c.shadow);
        palette.setColor(group, QPalette::ToolTipBase, c.base);
        palette.setColor(group, QPalette::ToolTipText, c.text);
        palette.setColor(group, QPalette::PlaceholderText, QColor(c.text.red(), c.text.green(), c.text.blue(), 110));
    }
    return palette;
}

}  // namespace

QPalette light() {
    return make({QColor(0xec, 0xec, 0xec), Qt::white, QColor(0xf5, 0xf5, 0xf5), QColor(0x1d, 0x1d, 0x1f),
                 QColor(0xf6, 0xf6, 0xf6), QColor(0x00, 0x7a, 0xff), QColor(0xc8, 0xc8, 0xc8), QColor(0x80, 0x80, 0x80)});
}

QPalette dark() {
    return make({QColor(0x2a, 0x2a, 0x2c), QColor(0x1e, 0x1e, 0x1e), QColor(0x26, 0x26, 0x28), QColor(0xf2, 0xf2, 0xf7),
                 QColor(0x3a, 0x3a, 0x3c), QColor(0x0a, 0x84, 0xff), QColor(0x48, 0x48, 0x4a), Qt::black});
}

}  // namespace Appearance

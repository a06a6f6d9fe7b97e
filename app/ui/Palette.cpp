#include "app/ui/Palette.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

constexpr double kSecondaryOpacity = 0.55;

QColor opaqueColor(ColorRole role) {
    const QPalette palette = QApplication::palette();
    switch (role) {
    case ColorRole::primary: return palette.color(QPalette::WindowText);
    case ColorRole::secondary: {
        QColor text = palette.color(QPalette::WindowText);
        text.setAlphaF(static_cast<float>(text.alphaF() * kSecondaryOpacity));
        return text;
    }
    case ColorRole::accent: return palette.color(QPalette::Highlight);
    case ColorRole::windowBackground: return palette.color(QPalette::Window);
    case ColorRole::selectedText: return palette.color(QPalette::HighlightedText);
    case ColorRole::green: return QColor(0x2f, 0xb3, 0x4f);
    case ColorRole::orange: return QColor(0xf0, 0x8c, 0x00);
    case ColorRole::red: return QColor(0xe0, 0x35, 0x2b);
    case ColorRole::purple: return QColor(0x9b, 0x4d, 0xd6);
    }
    return palette.color(QPalette::WindowText);
}

}  // namespace

QColor color(ColorRole role, double opacity) {
    QColor result = opaqueColor(role);
    result.setAlphaF(static_cast<float>(result.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return result;
}

void setTextColor(QWidget* widget, ColorRole role, double opacity) {
    QPalette palette = widget->palette();
    const QColor text = color(role, opacity);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

}  // namespace ui

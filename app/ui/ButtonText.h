#pragma once
// The room a push button's text takes, measured as Qt's own buttons measure it.
#include <QFontMetrics>
#include <QPushButton>
#include <QSize>

#include <algorithm>

namespace ui {

// The text's width with its mnemonic marks left out, and the font's height, at least 14 pixels.
inline QSize buttonTextSize(const QPushButton& button) {
    constexpr int kLeastHeight = 14;
    const QFontMetrics metrics = button.fontMetrics();
    return {metrics.size(Qt::TextShowMnemonic, button.text()).width(), std::max(metrics.height(), kLeastHeight)};
}

}  // namespace ui

#include "app/ui/Typography.h"

#include <QApplication>
#include <QWidget>

namespace ui {

namespace {

struct StyleMetrics {
    int pixelSize;
    QFont::Weight weight;
};

StyleMetrics metrics(TextStyle style) {
    switch (style) {
    case TextStyle::title: return {22, QFont::Normal};
    case TextStyle::headline: return {13, QFont::DemiBold};
    case TextStyle::body: return {13, QFont::Normal};
    case TextStyle::callout: return {12, QFont::Normal};
    case TextStyle::caption: return {10, QFont::Normal};
    }
    return {13, QFont::Normal};
}

}  // namespace

QFont systemFont(int pixelSize, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont font(TextStyle style) {
    const StyleMetrics m = metrics(style);
    return systemFont(m.pixelSize, m.weight);
}

void setTextStyle(QWidget* widget, TextStyle style) { widget->setFont(font(style)); }

}  // namespace ui

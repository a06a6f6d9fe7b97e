#include "app/settings/views/GeneralBoxParts.h"

#include "app/foundation/Catalog.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/Palette.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace GeneralBoxParts {

namespace {

constexpr int kBoxInset = 8;
constexpr int kBoxSpacing = 10;

}  // namespace

void insetContent(ui::IconGroupBox& box) {
    box.contentLayout()->setContentsMargins(kBoxInset, kBoxInset, kBoxInset, kBoxInset);
    box.contentLayout()->setSpacing(kBoxSpacing);
}

QString product() { return QString::fromStdString(Catalog::productName); }

QLabel* textLabel(const QString& text, ui::TextStyle style, bool secondary) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    ui::setTextStyle(label, style);
    if (secondary) ui::setTextColor(label, ui::ColorRole::secondary);
    return label;
}

QPushButton* symbolButton(const char* symbol, const QString& title) {
    auto* button = new QPushButton(platform::Symbols::icon(symbol), title);
    ui::setTextStyle(button, ui::TextStyle::body);
    return button;
}

QHBoxLayout* bareRow(QWidget* holder, int spacing) {
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* switchRow(ui::Switch*& toggle, const QString& title, const QString& detail) {
    auto* row = new QWidget;
    auto* layout = bareRow(row, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(title, ui::TextStyle::body));
    if (!detail.isEmpty()) texts->addWidget(textLabel(detail, ui::TextStyle::caption, true));
    layout->addLayout(texts, 1);
    toggle = new ui::Switch;
    toggle->setAccessibleName(title);
    toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

QWidget* sliderWithEnds(ui::TenthsSlider*& slider, const QString& low, const QString& high) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    slider = new ui::TenthsSlider;
    slider->setRange(0, 100);
    column->addWidget(slider);
    auto* ends = new QHBoxLayout;
    ends->addWidget(textLabel(low, ui::TextStyle::caption, true));
    ends->addStretch(1);
    QLabel* highLabel = textLabel(high, ui::TextStyle::caption, true);
    highLabel->setAlignment(Qt::AlignRight);
    ends->addWidget(highLabel);
    column->addLayout(ends);
    return holder;
}

}  // namespace GeneralBoxParts

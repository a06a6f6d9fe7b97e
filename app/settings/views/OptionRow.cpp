#include "app/settings/views/OptionRow.h"

#include "app/foundation/BundledFonts.h"
#include "app/foundation/NorvaSettingsFileText.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/KeyWatch.h"
#include "app/settings/views/OptionFormat.h"
#include "app/ui/Palette.h"
#include "app/ui/SegmentedControl.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/Typography.h"
#include "app/ui/ValuePill.h"
#include "platform/symbols/Symbols.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>

namespace {

constexpr int kBadgeSide = 30;
constexpr int kBadgeSymbol = 15;
constexpr double kBadgeRadius = 7;
constexpr double kBadgeFill = 0.12;
constexpr int kBoundLabelWidth = 84;
constexpr int kSamplePixels = 24;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Drawn once per symbol, scale and accent colour: every page shows the same few badges.
QPixmap badgePixmap(const std::string& symbol, qreal scale) {
    const QColor accent = ui::color(ui::ColorRole::accent);
    const QString key = QLatin1String("norva-option-badge:") + qs(symbol) + QLatin1Char(':') + QString::number(scale) +
                        QLatin1Char(':') + QString::number(accent.rgba());
    if (QPixmap cached; QPixmapCache::find(key, &cached)) return cached;
    QPixmap pixmap(QSize(kBadgeSide, kBadgeSide) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::color(ui::ColorRole::accent, kBadgeFill));
    painter.drawRoundedRect(QRectF(0, 0, kBadgeSide, kBadgeSide), kBadgeRadius, kBadgeRadius);
    const int inset = (kBadgeSide - kBadgeSymbol) / 2;
    const QImage image = platform::Symbols::image(symbol, QSize(kBadgeSymbol, kBadgeSymbol) * scale, accent);
    painter.drawImage(QRectF(inset, inset, kBadgeSymbol, kBadgeSymbol), image);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QLabel* boundLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(qs(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(kBoundLabelWidth);
    ui::setTextStyle(label, ui::TextStyle::caption);
    ui::setTextColor(label, ui::ColorRole::secondary);
    return label;
}

constexpr int kTextMaxLength = static_cast<int>(NorvaSettingsFile::kTextMaxLength);

// Cuts the field's text to the longest text a setting may hold (a paste can go past it), without
// splitting a surrogate pair.
void cutToTextMaxLength(QPlainTextEdit* field) {
    QTextDocument* document = field->document();
    const int length = document->characterCount() - 1;  // without the closing paragraph separator
    if (length <= kTextMaxLength) return;
    int keep = kTextMaxLength;
    if (document->characterAt(keep - 1).isHighSurrogate()) --keep;
    QTextCursor cursor(document);
    cursor.setPosition(keep);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Whether a field holding `held` already shows the stored text: it holds it whole, or as much of it
// as a row shows.
bool showsStored(const std::string& held, const std::string& stored, const std::string& shown) {
    return held == shown || held == stored;
}

// Selects the item whose data is `value` without emitting anything.
void selectData(QComboBox* menu, const std::string& value) {
    const QSignalBlocker blocker(menu);
    menu->setCurrentIndex(menu->findData(qs(value)));
}

}  // namespace

OptionRow::OptionRow(SettingsModel& model, EffectOption option, QWidget* parent)
    : QWidget(parent), model_(model), option_(std::move(option)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const std::string symbol = Catalog::symbol(option_.meta.icon, "");
    if (!symbol.empty()) {
        badge_ = new QLabel(this);
        badge_->setFixedSize(kBadgeSide, kBadgeSide);
        badge_->setPixmap(badgePixmap(symbol, devicePixelRatioF()));
        row->addWidget(badge_, 0, Qt::AlignTop);
    }
    controls_ = new QVBoxLayout;
    controls_->setSpacing(4);
    row->addLayout(controls_, 1);

    std::visit(
        [this](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, EffectOption::Kind::Toggle>) buildToggle();
            else if constexpr (std::is_same_v<K, EffectOption::Kind::Text>) buildText(kind);
            else if constexpr (std::is_same_v<K, EffectOption::Kind::Font>) buildFont(kind);
            else if constexpr (std::is_same_v<K, EffectOption::Kind::Slider>) buildSlider(kind);
            else buildSegmented(kind);
        },
        option_.kind.storage());

    if (option_.meta.help) {
        help_ = new QLabel(qs(*option_.meta.help), this);
        help_->setTextFormat(Qt::PlainText);
        help_->setWordWrap(true);
        ui::setTextStyle(help_, ui::TextStyle::caption);
        ui::setTextColor(help_, ui::ColorRole::secondary);
        controls_->addWidget(help_);
    }
    refresh();
    std::vector<std::string> shownKeys{option_.key};
    if (const auto* font = option_.kind.get<EffectOption::Kind::Font>(); font && !font->sampleKey.empty())
        shownKeys.push_back(font->sampleKey);
    new KeyWatch(model_, std::move(shownKeys), [this] { refresh(); }, this);
}

void OptionRow::addTitle() {
    title_ = new QLabel(qs(option_.meta.title), this);
    title_->setTextFormat(Qt::PlainText);
    ui::setTextStyle(title_, ui::TextStyle::body);
}

void OptionRow::buildToggle() {
    toggle_ = new ui::Switch(qs(option_.meta.title), this);
    controls_->addWidget(toggle_);
    connect(toggle_, &ui::Switch::clicked, this, [this](bool on) { model_.setBool(option_.key, on); });
}

void OptionRow::buildText(const EffectOption::Kind::Text& text) {
    addTitle();
    controls_->addWidget(title_);
    if (text.lines < 2) {
        lineField_ = new QLineEdit(this);
        lineField_->setMaxLength(kTextMaxLength);
        lineField_->setPlaceholderText(qs(text.placeholder));
        controls_->addWidget(lineField_);
        connect(lineField_, &QLineEdit::textEdited, this,
                [this](const QString& value) { model_.setText(option_.key, value.toStdString()); });
        return;
    }
    linesField_ = new QPlainTextEdit(this);
    linesField_->setPlaceholderText(qs(text.placeholder));
    linesField_->setTabChangesFocus(true);
    linesField_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    linesField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls_->addWidget(linesField_);
    // Programmatic changes happen under a signal blocker, so this sees only the user's edits.
    connect(linesField_, &QPlainTextEdit::textChanged, this, [this] {
        {
            const QSignalBlocker blocker(linesField_);
            cutToTextMaxLength(linesField_);
        }
        fitLinesField();
        model_.setText(option_.key, linesField_->toPlainText().toStdString());
    });
    fitLinesField();
}

// Grows the multi-line field with its text, from one line up to the option's `lines`.
void OptionRow::fitLinesField() {
    const int maxLines = option_.kind.get<EffectOption::Kind::Text>()->lines;
    int lines = 0;
    for (QTextBlock block = linesField_->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, maxLines);
    // The field scrolls as soon as its lines and the document's top margin pass the viewport less one
    // pixel; the viewport lies inside the frame. Lines are as high as the font's fractional line
    // spacing.
    const QFontMetricsF metrics(linesField_->font());
    const qreal margin = linesField_->document()->documentMargin();
    const int viewport = qCeil(lines * metrics.lineSpacing() + 2 * margin) + 1;
    linesField_->setFixedHeight(viewport + 2 * linesField_->frameWidth());
}

void OptionRow::buildFont(const EffectOption::Kind::Font&) {
    addTitle();
    controls_->addWidget(title_);
    // Sized to its items when first shown (see refresh for a menu filled again later); asking for
    // that from the start would build the popup list with the page.
    fontMenu_ = new QComboBox(this);
    controls_->addWidget(fontMenu_, 0, Qt::AlignLeft);
    connect(fontMenu_, &QComboBox::activated, this, [this](int index) {
        model_.setText(option_.key, fontMenu_->itemData(index).toString().toStdString());
    });
    fontSample_ = new QLabel(this);
    fontSample_->setTextFormat(Qt::PlainText);
    // One line in a large font: a long sample is clipped at the row's width instead of widening it.
    fontSample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::setTextColor(fontSample_, ui::ColorRole::secondary);
    controls_->addWidget(fontSample_);
}

void OptionRow::buildSlider(const EffectOption::Kind::Slider& slider) {
    auto* titleRow = new QHBoxLayout;
    addTitle();
    pill_ = new ui::ValuePill({}, this);
    titleRow->addWidget(title_);
    titleRow->addStretch(1);
    titleRow->addWidget(pill_);
    controls_->addLayout(titleRow);

    auto* sliderRow = new QHBoxLayout;
    slider_ = new ui::TenthsSlider(this);
    slider_->setRange(slider.min, slider.max, option_.meta.step);
    // Bounds the wrong way round give no usable range: shown in order, not movable.
    slider_->setEnabled(!(slider.min > slider.max));
    low_ = boundLabel(option_.meta.low.value_or(OptionFormat::boundLabel(slider.min)), this);
    high_ = boundLabel(option_.meta.high.value_or(OptionFormat::boundLabel(slider.max)), this);
    if (slider.min > slider.max) {
        low_->setText(qs(option_.meta.low.value_or(OptionFormat::boundLabel(slider.max))));
        high_->setText(qs(option_.meta.high.value_or(OptionFormat::boundLabel(slider.min))));
    }
    sliderRow->addWidget(low_);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(high_);
    controls_->addLayout(sliderRow);
    connect(slider_, &ui::TenthsSlider::userValueChanged, this,
            [this](double value) { model_.setDouble(option_.key, value); });
}

void OptionRow::buildSegmented(const EffectOption::Kind::Segmented& segmented) {
    addTitle();
    controls_->addWidget(title_);
    const auto symbolOf = [](const EffectOption::Choice& choice) { return Catalog::symbol(choice.icon, ""); };
    if (segmented.choices.size() < OptionFormat::kMenuChoices) {
        std::vector<ui::SegmentedControl::Segment> items;
        for (const auto& choice : segmented.choices) items.push_back({qs(choice.label), symbolOf(choice), choice.value});
        segments_ = new ui::SegmentedControl(std::move(items), this);
        controls_->addWidget(segments_, 0, Qt::AlignLeft);
        connect(segments_, &ui::SegmentedControl::activated, this,
                [this](const std::string& value) { model_.setText(option_.key, value); });
        return;
    }
    choiceMenu_ = new QComboBox(this);  // its items never change: sized to them when first shown
    for (const auto& choice : segmented.choices) {
        const std::string symbol = symbolOf(choice);
        if (symbol.empty()) choiceMenu_->addItem(qs(choice.label), qs(choice.value));
        else choiceMenu_->addItem(platform::Symbols::icon(symbol), qs(choice.label), qs(choice.value));
    }
    controls_->addWidget(choiceMenu_, 0, Qt::AlignLeft);
    connect(choiceMenu_, &QComboBox::activated, this, [this](int index) {
        model_.setText(option_.key, choiceMenu_->itemData(index).toString().toStdString());
    });
}

void OptionRow::refresh() {
    const std::string& key = option_.key;
    if (toggle_) {
        const QSignalBlocker blocker(toggle_);
        toggle_->setChecked(model_.boolValue(key));
    }
    if (lineField_ || linesField_) {
        const std::string stored = model_.text(key);
        const std::string shown = OptionFormat::shownText(stored);
        if (lineField_ && !showsStored(lineField_->text().toStdString(), stored, shown)) {
            const QSignalBlocker blocker(lineField_);
            lineField_->setText(qs(shown));
        }
        if (linesField_ && !showsStored(linesField_->toPlainText().toStdString(), stored, shown)) {
            const QSignalBlocker blocker(linesField_);
            linesField_->setPlainText(qs(shown));
            fitLinesField();
        }
    }
    if (const auto* font = option_.kind.get<EffectOption::Kind::Font>()) {
        const std::string current = OptionFormat::currentFamily(model_.text(key), font->def);
        if (fontMenu_->count() == 0 || current != fontMenuShows_) {
            const auto sections =
                OptionFormat::fontSections(current, BundledFonts::families(), OptionFormat::installedFamilies());
            const QSignalBlocker blocker(fontMenu_);
            // Filled again, the menu follows its new items from then on.
            if (fontMenu_->count() > 0) fontMenu_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            fontMenu_->clear();
            for (const auto& family : sections.bundled) fontMenu_->addItem(qs(family), qs(family));
            if (!sections.bundled.empty()) fontMenu_->insertSeparator(fontMenu_->count());
            for (const auto& family : sections.installed) fontMenu_->addItem(qs(family), qs(family));
            fontMenuShows_ = current;
            QFont sampleFont(qs(current));
            sampleFont.setPixelSize(kSamplePixels);
            fontSample_->setFont(sampleFont);
        }
        selectData(fontMenu_, current);
        const std::string sample = font->sampleKey.empty() ? std::string() : model_.text(font->sampleKey);
        fontSample_->setText(qs(OptionFormat::fontSample(sample)));
    }
    if (const auto* slider = option_.kind.get<EffectOption::Kind::Slider>()) {
        const double value = OptionFormat::shownValue(model_.doubleValue(key, slider->def), slider->def);
        pill_->setText(qs(OptionFormat::pillText(value, option_.meta.step, option_.meta.unit)));
        slider_->setValue(value);
    }
    if (const auto* segmented = option_.kind.get<EffectOption::Kind::Segmented>()) {
        const std::string stored = model_.text(key);
        const bool known = std::any_of(segmented->choices.begin(), segmented->choices.end(),
                                       [&](const EffectOption::Choice& choice) { return choice.value == stored; });
        const std::string shown = known ? stored : segmented->def;
        if (segments_) segments_->setCurrentTag(shown);
        if (choiceMenu_) selectData(choiceMenu_, shown);
    }
}

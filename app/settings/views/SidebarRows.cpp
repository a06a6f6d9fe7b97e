#include "app/settings/views/SidebarRows.h"

#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/RoundedOutline.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kThumbSize = EffectRow::kThumbSize;
constexpr double kThumbRadius = 6;
constexpr double kRowBorderOpacity = 0.12;
constexpr int kPlaySize = 30;
constexpr int kPlaySymbolSize = 13;
constexpr double kPlayCircleOpacity = 0.6;
constexpr int kNameSize = 13;
constexpr int kGearSize = 15;
constexpr int kGearWidth = 22;

// White "play.fill" on a black circle at 60 %.
class PlayButton : public QToolButton {
public:
    explicit PlayButton(QWidget* parent) : QToolButton(parent) {
        setFixedSize(kPlaySize, kPlaySize);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Preview full screen (keeps your current choice)"));
        setAccessibleName(QStringLiteral("Preview full screen"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, qRound(255 * kPlayCircleOpacity)));
        painter.drawEllipse(QRectF(rect()));
        const QSize symbol(kPlaySymbolSize, kPlaySymbolSize);
        const QImage play = platform::Symbols::image("play.fill", symbol * devicePixelRatioF(), Qt::white);
        const QRectF target(QPointF((width() - kPlaySymbolSize) / 2.0, (height() - kPlaySymbolSize) / 2.0), QSizeF(symbol));
        painter.drawImage(target, play);
    }
};

}  // namespace

EffectRow::EffectRow(const QString& name, const QString& subtitle, QWidget* thumb, bool active,
                     std::function<void()> onPreview, QWidget* parent)
    : QWidget(parent), thumb_(thumb) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(10);

    auto* frame = new QWidget;
    frame->setFixedSize(kThumbSize);
    thumb->setParent(frame);
    thumb->setGeometry(QRect(QPoint(), kThumbSize));
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(), QSizeF(kThumbSize)), kThumbRadius, kThumbRadius);
    thumb->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    auto* border = new ui::RoundedOutline(kThumbRadius, kRowBorderOpacity, frame);
    border->setGeometry(QRect(QPoint(), kThumbSize));
    play_ = new PlayButton(frame);
    play_->move((kThumbSize.width() - kPlaySize) / 2, (kThumbSize.height() - kPlaySize) / 2);
    play_->hide();
    connect(play_, &QToolButton::clicked, this, [onPreview = std::move(onPreview)] {
        if (onPreview) onPreview();
    });
    row->addWidget(frame, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new QLabel(name);
    name_->setFont(ui::systemFont(kNameSize, QFont::Medium));
    texts->addWidget(name_);
    subtitle_ = new QLabel(subtitle);
    ui::setTextStyle(subtitle_, ui::TextStyle::caption);
    texts->addWidget(subtitle_);
    inUse_ = new ui::IconLabel("checkmark.circle.fill", QStringLiteral("In use"));
    inUse_->setTextStyle(ui::TextStyle::caption);
    texts->addWidget(inUse_);
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);
    colourTexts();
    setActive(active);
}

void EffectRow::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    colourTexts();
}

// The selected row's background is the accent: its texts all take the colour made for it.
void EffectRow::colourTexts() {
    using ui::ColorRole;
    ui::setTextColor(name_, selected_ ? ColorRole::selectedText : ColorRole::primary);
    ui::setTextColor(subtitle_, selected_ ? ColorRole::selectedText : ColorRole::secondary);
    inUse_->setColor(selected_ ? ColorRole::selectedText : ColorRole::green);
}

void EffectRow::setActive(bool active) {
    active_ = active;
    ui::setShown(*subtitle_, !active);
    ui::setShown(*inUse_, active);
}

QString EffectRow::name() const { return name_->text(); }
QString EffectRow::subtitle() const { return subtitle_->text(); }

void EffectRow::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QWidget::enterEvent(event);
}

void EffectRow::leaveEvent(QEvent* event) {
    setHovering(false);
    QWidget::leaveEvent(event);
}

void EffectRow::setHovering(bool hovering) {
    hovering_ = hovering;
    ui::setShown(*play_, hovering);
    if (hovering) play_->raise();
}

GeneralRow::GeneralRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    auto* gear = new QLabel;
    gear->setFixedWidth(kGearWidth);
    gear->setAlignment(Qt::AlignCenter);
    const QSize symbol(kGearSize, kGearSize);
    QPixmap pixmap = QPixmap::fromImage(
        platform::Symbols::image("gearshape", symbol * devicePixelRatioF(), ui::color(ui::ColorRole::primary)));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    gear->setPixmap(pixmap);
    row->addWidget(gear, 0, Qt::AlignVCenter);
    auto* title = new QLabel(QStringLiteral("General"));
    title->setFont(ui::systemFont(kNameSize, QFont::Medium));
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

#include "app/settings/views/DesktopCard.h"

#include "app/ui/Palette.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kCardPictureHeight = 110;
constexpr double kCardPictureRadius = 8;
constexpr double kCardRadius = 12;
constexpr int kCardInset = 10;
constexpr int kCardSpacing = 8;
constexpr int kCheckInset = 6;
constexpr int kCheckSide = 17;  // the title-2 size
constexpr double kSelectedFill = 0.1;
constexpr double kBorderOpacity = 0.12;

// Rounds the child's corners by masking it; the child fills the holder.
class RoundedClip : public QWidget {
public:
    RoundedClip(QWidget* child, double radius, QWidget* parent) : QWidget(parent), child_(child), radius_(radius) {
        if (child_) child_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (!child_) return;
        child_->setGeometry(rect());
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius_, radius_);
        child_->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

private:
    QWidget* child_;
    double radius_;
};

// The check mark of a selected card: a white tick on a filled accent circle.
class CheckMark : public QWidget {
public:
    explicit CheckMark(QWidget* parent) : QWidget(parent) {
        setFixedSize(kCheckSide, kCheckSide);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        const qreal scale = devicePixelRatioF();
        painter.drawImage(QRectF(rect()), platform::Symbols::image("checkmark.circle.fill", size() * scale,
                                                                   ui::color(ui::ColorRole::accent)));
    }
};

}  // namespace

DesktopCard::DesktopCard(const QString& title, const QString& detail, bool selected,
                         const std::function<QWidget*()>& picture, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kCardInset, kCardInset, kCardInset, kCardInset);
    stack->setSpacing(kCardSpacing);
    auto* holder = new RoundedClip(picture ? picture() : nullptr, kCardPictureRadius, this);
    holder->setFixedHeight(kCardPictureHeight);
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(holder);
    check_ = new CheckMark(holder);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(ui::systemFont(12, QFont::DemiBold));
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(titleLabel);
    auto* detailLabel = new QLabel(detail, this);
    detailLabel->setTextFormat(Qt::PlainText);
    ui::setTextStyle(detailLabel, ui::TextStyle::caption);
    ui::setTextColor(detailLabel, ui::ColorRole::secondary);
    detailLabel->setWordWrap(true);
    detailLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(detailLabel);
    // The check mark follows the picture's top right corner.
    holder->installEventFilter(this);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSelected(selected);
}

void DesktopCard::setSelected(bool selected) {
    const bool changed = selected != selected_;
    selected_ = selected;
    ui::setShown(*check_, selected);
    check_->raise();
    if (changed) update();  // the card's picture is costly to draw again for nothing
}

bool DesktopCard::hasHeightForWidth() const { return true; }
int DesktopCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }
QSize DesktopCard::sizeHint() const { return layout()->totalSizeHint(); }
QSize DesktopCard::minimumSizeHint() const { return layout()->totalMinimumSize(); }

void DesktopCard::paintEvent(QPaintEvent*) {
    const QWidget* holder = check_->parentWidget();
    check_->move(holder->width() - kCheckInset - kCheckSide, kCheckInset);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double borderWidth = selected_ ? 2 : 1;
    const QRectF frame = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setBrush(selected_ ? ui::color(ui::ColorRole::accent, kSelectedFill) : QColor(Qt::transparent));
    painter.setPen(QPen(selected_ ? ui::color(ui::ColorRole::accent) : ui::color(ui::ColorRole::primary, kBorderOpacity),
                        borderWidth));
    painter.drawRoundedRect(frame, kCardRadius - borderWidth / 2, kCardRadius - borderWidth / 2);
}

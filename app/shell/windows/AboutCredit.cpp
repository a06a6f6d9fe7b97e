#include "app/shell/windows/AboutCredit.h"

#include "platform/gui/Workspace.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

AboutCredit::AboutCredit(QUrl url, const QString& help, QWidget* content, QWidget* parent)
    : QAbstractButton(parent), url_(std::move(url)), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_, 0, Qt::AlignHCenter);
    // The whole rectangle of the label is the button: its parts never take the pointer.
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* part : content_->findChildren<QWidget*>()) part->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(tooltip(url_, help));
    setAccessibleDescription(QStringLiteral("link"));
    connect(this, &QAbstractButton::clicked, this, [this] { platform::Workspace::openURL(url_); });
    applyLook();
}

QString AboutCredit::tooltip(const QUrl& url, const QString& help) {
    if (!help.isEmpty()) return help;
    if (!url.host().isEmpty()) return url.host();
    return url.toString();
}

QSize AboutCredit::sizeHint() const { return layout()->sizeHint(); }

void AboutCredit::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void AboutCredit::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void AboutCredit::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyLook();
}

void AboutCredit::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void AboutCredit::setHovering(bool hovering) {
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    applyLook();
}

void AboutCredit::applyLook() {
    const QColor color = palette().color(hovering_ ? QPalette::Highlight : QPalette::WindowText);
    QList<QLabel*> labels = content_->findChildren<QLabel*>();
    if (auto* label = qobject_cast<QLabel*>(content_)) labels.prepend(label);
    for (QLabel* label : labels) {
        if (label->text().isEmpty()) continue;  // pictures keep their colours
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, color);
        label->setPalette(labelPalette);
        QFont font = label->font();
        font.setUnderline(hovering_);
        label->setFont(font);
    }
}

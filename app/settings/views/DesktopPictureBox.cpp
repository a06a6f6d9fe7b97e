#include "app/settings/views/DesktopPictureBox.h"

#include "app/settings/views/DesktopCard.h"
#include "app/settings/views/GeneralBoxParts.h"

#include "app/foundation/SettingsKeys.h"
#include "app/foundation/SettingsModel.h"
#include "app/ui/Palette.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using namespace GeneralBoxParts;

// The "My real desktop" card's picture: blue to purple with a white window symbol in the middle.
class RealDesktopPicture : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0, 122, 255));
        gradient.setColorAt(1, ui::color(ui::ColorRole::purple));
        painter.fillRect(rect(), gradient);
        constexpr int kSymbol = 34;
        const qreal scale = devicePixelRatioF();
        QRectF target(0, 0, kSymbol, kSymbol);
        target.moveCenter(QRectF(rect()).center());
        painter.drawImage(target, platform::Symbols::image("macwindow.on.rectangle", QSize(kSymbol, kSymbol) * scale,
                                                          Qt::white));
    }
};

}  // namespace

// A picture scaled to fill (its shape kept, the overflow cut off), or plain gray without one.
class DesktopPictureBox::PictureFill : public QWidget {
public:
    void setPicture(std::optional<QImage> picture) {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!picture_ || picture_->isNull()) {
            painter.fillRect(rect(), QColor(Qt::gray));
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QRectF placed(QPointF(), QSizeF(picture_->size()).scaled(size(), Qt::KeepAspectRatioByExpanding));
        placed.moveCenter(QRectF(rect()).center());
        painter.drawImage(placed, *picture_);
    }

private:
    std::optional<QImage> picture_;
};

DesktopPictureBox::DesktopPictureBox(SettingsModel& model, QWidget* parent)
    : ui::IconGroupBox("photo.on.rectangle", QStringLiteral("Desktop picture"), parent), model_(model) {
    insetContent(*this);
    contentLayout()->setSpacing(12);
    contentLayout()->addWidget(textLabel(
        QStringLiteral("Effects melt, rain on or lick a picture of your desktop. Choose which picture they use."),
        ui::TextStyle::body, true));
    auto* cards = new QWidget;
    auto* row = bareRow(cards, 14);
    const std::string generic(SettingsKeys::genericDesktop);
    realCard_ = new DesktopCard(
        QStringLiteral("My real desktop"),
        QStringLiteral("A fresh snapshot of your screen, kept in /Users/Shared while you work."), false,
        [] { return new RealDesktopPicture; }, [this, generic] { model_.setBool(generic, false); });
    genericCard_ = new DesktopCard(
        QStringLiteral("Generic desktop"), QStringLiteral("A neutral stand-in picture. No screenshots are taken or kept."),
        false,
        [this] {
            genericPicture_ = new PictureFill;
            return genericPicture_;
        },
        [this, generic] { model_.setBool(generic, true); });
    row->addWidget(realCard_, 1, Qt::AlignVCenter);
    row->addWidget(genericCard_, 1, Qt::AlignVCenter);
    contentLayout()->addWidget(cards);
}

void DesktopPictureBox::refresh() {
    const bool generic = model_.boolValue(std::string(SettingsKeys::genericDesktop));
    realCard_->setSelected(!generic);
    genericCard_->setSelected(generic);
}

void DesktopPictureBox::setGenericPicture(std::optional<QImage> picture) {
    if (genericPicture_) genericPicture_->setPicture(std::move(picture));
}

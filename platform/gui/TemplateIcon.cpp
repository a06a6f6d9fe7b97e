#include "platform/gui/TemplateIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace platform {

namespace {

class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QIcon source, QColor colour) : source_(std::move(source)), colour_(colour) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QImage drawn = source_.pixmap(size, scale, mode, state).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        if (drawn.isNull()) return {};
        // Keep the template's coverage, take the colour from the tint.
        QPainter painter(&drawn);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(drawn.rect(), colour_);
        painter.end();
        return QPixmap::fromImage(std::move(drawn));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return source_.availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new TintedIconEngine(source_, colour_); }
    QString key() const override { return QStringLiteral("NorvaTintedTemplate"); }
    bool isNull() override { return source_.isNull(); }

private:
    QIcon source_;
    QColor colour_;
};

}  // namespace

QIcon tintedTemplate(const QIcon& templateIcon, const QColor& colour) {
    if (templateIcon.isNull()) return {};
    return QIcon(new TintedIconEngine(templateIcon, colour));
}

}  // namespace platform

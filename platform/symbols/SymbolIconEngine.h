#pragma once
// Draws one symbol of platform::Symbols at whatever size an icon is asked for, tinted with the
// application palette's colour for the icon's mode.
#include <QIconEngine>
#include <QString>

namespace platform {

class SymbolIconEngine : public QIconEngine {
public:
    explicit SymbolIconEngine(QString name);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;
    QString iconName() override;
    bool isNull() override;

private:
    QString name_;
};

}  // namespace platform

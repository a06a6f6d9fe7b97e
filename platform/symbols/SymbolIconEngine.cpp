#include "platform/symbols/SymbolIconEngine.h"

#include "platform/symbols/Symbols.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <utility>

namespace platform {
namespace {

QColor tintFor(QIcon::Mode mode) {
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Disabled: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case QIcon::Selected: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Normal:
    case QIcon::Active: break;
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

}  // namespace

SymbolIconEngine::SymbolIconEngine(QString name) : name_(std::move(name)) {}

void SymbolIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QPixmap SymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap SymbolIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) {
    const QImage drawn = Symbols::image(name_.toStdString(), size * scale, tintFor(mode));
    if (drawn.isNull()) return {};
    QPixmap result = QPixmap::fromImage(drawn);
    result.setDevicePixelRatio(scale);
    return result;
}

QIconEngine* SymbolIconEngine::clone() const { return new SymbolIconEngine(name_); }

QString SymbolIconEngine::key() const { return QStringLiteral("NorvaSymbol"); }

QString SymbolIconEngine::iconName() { return name_; }

bool SymbolIconEngine::isNull() { return !Symbols::has(name_.toStdString()); }

}  // namespace platform

#pragma once
// Readable GoogleTest output for the Qt values these tests compare.
#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QColor& colour, std::ostream* out) {
    *out << "rgba(" << colour.red() << "," << colour.green() << "," << colour.blue() << "," << colour.alpha() << ")";
}
inline void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

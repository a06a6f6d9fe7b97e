#include "platform/symbols/Symbols.h"

#include "platform/symbols/SymbolIconEngine.h"

#include <QDir>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>

// The resources live in this static library; registering them by hand keeps the linker from
// dropping them. Outside any namespace, as Qt requires.
static void registerSymbolResources() { Q_INIT_RESOURCE(symbols); }

namespace platform::Symbols {
namespace {

const QString kFolder = QStringLiteral(":/symbols/");
const QString kExtension = QStringLiteral(".svg");

std::vector<std::string> listTable() {
    registerSymbolResources();
    std::vector<std::string> found;
    for (const QString& file : QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        found.push_back(file.chopped(kExtension.size()).toStdString());
    }
    std::sort(found.begin(), found.end());
    return found;
}

QString resourcePath(std::string_view name) {
    return kFolder + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + kExtension;
}

}  // namespace

const std::vector<std::string>& names() {
    static const std::vector<std::string> table = listTable();
    return table;
}

bool has(std::string_view name) {
    const auto& table = names();
    return std::binary_search(table.begin(), table.end(), name);
}

QIcon icon(std::string_view name) {
    if (!has(name)) return {};
    return QIcon(new SymbolIconEngine(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
}

QImage image(std::string_view name, QSize size, const QColor& color) {
    if (!has(name) || size.isEmpty()) return {};
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid()) return {};

    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF fitted = renderer.viewBoxF().size().scaled(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(QPointF((size.width() - fitted.width()) / 2.0, (size.height() - fitted.height()) / 2.0),
                        fitted);
    renderer.render(&painter, target);
    // Keep the drawing's coverage, take the colour from the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(canvas.rect(), color);
    painter.end();
    return canvas;
}

}  // namespace platform::Symbols

#include "platform/symbols/Symbols.h"

#include "platform/symbols/SymbolIconEngine.h"

#include <QDir>
#include <QPainter>
#include <QResource>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

// The resources live in this static library; registering them by hand keeps the linker from
// dropping them. Outside any namespace, as Qt requires.
static void registerSymbolResources() { Q_INIT_RESOURCE(symbols); }

namespace platform::Symbols {
namespace {

// The resources registered once, by the first use of the table.
void ensureRegistered() {
    static const bool registered = [] {
        registerSymbolResources();
        return true;
    }();
    (void)registered;
}

const QString kFolder = QStringLiteral(":/symbols/");
const QString kExtension = QStringLiteral(".svg");

std::vector<std::string> listTable() {
    ensureRegistered();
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

// Looked up in the resources themselves, so asking for one symbol never lists the whole table. A
// name is one file name of the folder: a path reaches no other resource.
bool has(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    ensureRegistered();
    return QResource(resourcePath(name)).isValid();
}

QIcon icon(std::string_view name) {
    if (!has(name)) return {};
    return QIcon(new SymbolIconEngine(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
}

namespace {

QImage draw(std::string_view name, QSize size, const QColor& color) {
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

// Drawn pictures by name, size and colour: pages ask for the same few again and again. The symbols
// are resources of this library and never change while it runs; the cache is bounded.
class DrawnSymbols {
public:
    QImage get(std::string_view name, QSize size, const QColor& color) {
        const Key key{std::string(name), size.width(), size.height(), color.rgba()};
        std::lock_guard lock(mutex_);
        if (auto found = drawn_.find(key); found != drawn_.end()) return found->second;
        if (drawn_.size() >= kMaxEntries) drawn_.clear();
        return drawn_.emplace(key, has(name) ? draw(name, size, color) : QImage()).first->second;
    }

private:
    using Key = std::tuple<std::string, int, int, QRgb>;
    static constexpr std::size_t kMaxEntries = 512;
    std::mutex mutex_;
    std::map<Key, QImage> drawn_;
};

}  // namespace

QImage image(std::string_view name, QSize size, const QColor& color) {
    if (size.isEmpty()) return {};
    static DrawnSymbols* drawn = new DrawnSymbols;  // never destroyed: images may be asked for at exit
    return drawn->get(name, size, color);
}

}  // namespace platform::Symbols

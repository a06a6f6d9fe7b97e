#include "app/shell/windows/AppIcon.h"

#include "app/foundation/AppResources.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <future>

namespace AppIcon {

namespace {

// The sizes the windows use: the window system's icons, the pick guide's tile (16), the setup
// header (64) and the About window (80), at one and two pixels a point. Largest first.
constexpr int kSizes[] = {128, 64, 32, 16};

// The picture at the largest size used, never kept at its own size; null when unreadable.
QImage readLargest() {
    const auto resources = AppResources::path();
    if (!resources) return {};
    // A PNG by name: read by Qt's own PNG reader, without loading every image plugin to probe it.
    QImageReader reader(QString::fromStdString(*resources + "/AppIcon.png"), "png");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(reader.size().scaled(kSizes[0], kSizes[0], Qt::KeepAspectRatio));
    return reader.read();
}

std::future<QImage>& startedRead() {
    static std::future<QImage> read;
    return read;
}

}  // namespace

void startReading() { startedRead() = std::async(std::launch::async, readLargest); }

void finishReading() {
    if (startedRead().valid()) startedRead().wait();
}

QIcon icon() {
    const QImage largest = startedRead().valid() ? startedRead().get() : readLargest();
    if (largest.isNull()) return {};
    QIcon icon;
    for (const int size : kSizes)
        icon.addPixmap(QPixmap::fromImage(size == kSizes[0] ? largest
                                                              : largest.scaled(size, size, Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation)));
    return icon;
}

}  // namespace AppIcon

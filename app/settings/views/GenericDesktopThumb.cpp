#include "app/settings/views/GenericDesktopThumb.h"

#include "app/foundation/EffectDiscovery.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kThumbMaxPixels = 640;
}

std::optional<GenericThumb> genericDesktopThumb() {
    const std::optional<std::string> saver = installedSaverURL();
    if (!saver) return std::nullopt;
    QImageReader reader(QString::fromStdString(*saver + "/Contents/Resources/generic-desktop.jpg"));
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) return std::nullopt;
    const int longer = std::max(full.width(), full.height());
    if (longer > kThumbMaxPixels) {
        const double scale = static_cast<double>(kThumbMaxPixels) / longer;
        reader.setScaledSize(QSize(std::max(1, static_cast<int>(std::lround(full.width() * scale))),
                                   std::max(1, static_cast<int>(std::lround(full.height() * scale)))));
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    const QSize points(image.width() / 2, image.height() / 2);
    return GenericThumb{std::move(image), points};
}

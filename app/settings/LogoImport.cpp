#include "app/settings/LogoImport.h"

#include "app/settings/PictureDensity.h"
#include "shared/SharedFolder.h"

#include "platform/core/Files.h"
#include "platform/core/FolderHandle.h"
#include "platform/core/Paths.h"
#include "platform/gui/Images.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kLongestSide = 1024;
// Pictures with both sides under this are drawn four times larger.
constexpr double kSmallSide = 256;
constexpr double kSmallEnlargement = 4;
// Points per inch: a picture's nominal size is its pixel size at this resolution.
constexpr double kPointsPerInch = 72;

// What the picture's header tells: its size in points and in pixels, orientation applied.
struct Header {
    QSizeF points;
    QSize pixels;
};

std::optional<Header> readHeader(platform::Images::Picture& picture, const std::string& bytes) {
    const platform::Images::Header stored = picture.header();
    if (!stored.storedSize.isValid()) return std::nullopt;
    const PictureDensity::Dpi dpi = PictureDensity::declared(bytes).value_or(PictureDensity::Dpi{});
    const QSizeF points(stored.storedSize.width() * kPointsPerInch / dpi.x,
                        stored.storedSize.height() * kPointsPerInch / dpi.y);
    if (stored.sideways) return Header{points.transposed(), stored.storedSize.transposed()};
    return Header{points, stored.storedSize};
}

std::optional<QByteArray> pngOf(const QImage& bitmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "PNG")) return std::nullopt;
    return bytes;
}

}  // namespace

QSize logoFileSize(QSizeF nominal) {
    const double longer = std::max(nominal.width(), nominal.height());
    double factor = 1;
    if (nominal.width() < kSmallSide && nominal.height() < kSmallSide)
        factor = kSmallEnlargement;
    else if (longer > kLongestSide)
        factor = kLongestSide / longer;
    const auto side = [factor](double length) { return int(std::max(1.0, std::trunc(length * factor))); };
    return {side(nominal.width()), side(nominal.height())};
}

platform::Status importLogo(const QUrl& from) {
    using platform::Failure;
    if (!from.isLocalFile()) return Failure{"the logo " + from.toString().toStdString() + " is not a local file"};
    const std::string source = from.toLocalFile().toStdString();
    const std::optional<std::string> bytes = platform::Files::readBounded(source, platform::Images::kMaxFileBytes);
    if (!bytes) return Failure{"the picture " + source + " cannot be read"};
    platform::Images::Picture chosen(*bytes);
    const std::optional<Header> header = readHeader(chosen, *bytes);
    if (!header) return Failure{"the picture " + source + " cannot be read"};
    const QSize size = logoFileSize(header->points);
    const bool enlarges = size.width() > header->pixels.width() || size.height() > header->pixels.height();
    // A logo file larger than the picture is drawn by the picture's own decoder at that size, so a
    // vector picture stays sharp; at most 1024 pixels a side, so never a large allocation.
    const QImage picture = enlarges ? chosen.decodeAtSize(size) : chosen.decodeToCover(size).image;
    if (picture.isNull()) return Failure{"the picture " + source + " cannot be read"};
    const std::optional<QByteArray> png = pngOf(platform::Images::rgbaBitmap(picture, size));
    if (!png) return Failure{"the picture " + source + " cannot be encoded as PNG"};
    auto folder = platform::FolderHandle::open(SharedFolder::path(), SharedFolder::kOwnLevels,
                                               platform::FolderHandle::Missing::Create);
    if (!folder) return Failure{folder.error()};
    return folder->writeAtomically(platform::Paths::lastComponent(SharedFolder::customLogo()),
                                   std::string_view(png->constData(), png->size()), 0644);
}

#include "app/settings/LogoImport.h"

#include "shared/SharedFolder.h"

#include "platform/core/FolderHandle.h"
#include "platform/core/Paths.h"
#include "platform/gui/Images.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLongestSide = 1024;
// Pictures with both sides under this are drawn four times larger.
constexpr int kSmallSide = 256;
constexpr double kSmallEnlargement = 4;

// The picture's size scaled for the logo file, at least 1 pixel each way.
QSize logoSize(QSize picture) {
    const int longer = std::max(picture.width(), picture.height());
    double factor = 1;
    if (picture.width() < kSmallSide && picture.height() < kSmallSide)
        factor = kSmallEnlargement;
    else if (longer > kLongestSide)
        factor = double(kLongestSide) / longer;
    const auto side = [factor](int length) { return std::max(1, int(std::lround(length * factor))); };
    return {side(picture.width()), side(picture.height())};
}

std::optional<QByteArray> pngOf(const QImage& bitmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "PNG")) return std::nullopt;
    return bytes;
}

}  // namespace

platform::Status importLogo(const QUrl& from) {
    using platform::Failure;
    if (!from.isLocalFile()) return Failure{"the logo " + from.toString().toStdString() + " is not a local file"};
    const std::string source = from.toLocalFile().toStdString();
    const QImage picture = platform::Images::decode(source);
    if (picture.isNull()) return Failure{"the picture " + source + " cannot be read"};
    const std::optional<QByteArray> png = pngOf(platform::Images::rgbaBitmap(picture, logoSize(picture.size())));
    if (!png) return Failure{"the picture " + source + " cannot be encoded as PNG"};
    auto folder = platform::FolderHandle::open(SharedFolder::path(), SharedFolder::kOwnLevels,
                                               platform::FolderHandle::Missing::Create);
    if (!folder) return Failure{folder.error()};
    return folder->writeAtomically(platform::Paths::lastComponent(SharedFolder::customLogo()),
                                   std::string_view(png->constData(), png->size()), 0644);
}

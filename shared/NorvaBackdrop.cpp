#include "shared/NorvaBackdrop.h"

#include "shared/NorvaBackdropPictureCache.h"
#include "shared/NorvaPrefs.h"
#include "shared/SharedFolder.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"
#include "platform/gui/Images.h"
#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/gui/Screens.h"
#include "platform/gui/Workspace.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/GenericDesktop.h"
#include "platform/saver/View.h"

#include <QScreen>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace NorvaBackdrop {

namespace {

// Lies in this code; finds the bundle that holds it.
const char kToken = 0;

constexpr QSize kBlankTestSize(48, 30);
// A picture whose brightest red, green or blue value stays below this is blank.
constexpr int kBlankLimit = 7;

std::string& genericFallback() {
    static std::string path;
    return path;
}

// A click-through, layer-backed view that covers every pixel of its bounds (black behind the
// picture), so nothing under it is painted.
class BackdropView : public platform::View {
public:
    explicit BackdropView(const QRectF& frame) : View(frame) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setOpaque(true);
        platform::LayerHost::attach(this);
    }
};

// Where the pictures of one call come from: decoded to cover `cover` pixels, through the cache
// when there is one.
struct Reader {
    QSize cover;
    PictureCache* cache;

    platform::Images::Decoded read(const std::string& path) const {
        return cache ? cache->decode(path, cover) : decodeFile(path, cover);
    }
};

// The screen's size in device pixels; empty for no screen.
QSize pixelsOf(const QScreen* screen) {
    if (!screen) return {};
    const QSizeF pixels = QSizeF(screen->geometry().size()) * platform::Screens::backingScale(screen);
    return QSize(int(std::ceil(pixels.width())), int(std::ceil(pixels.height())));
}

std::string pictureName(std::uint32_t displayID) { return std::to_string(displayID) + ".jpg"; }

std::optional<Picture> labelled(platform::Images::Decoded decoded, const char* source) {
    if (decoded.image.isNull()) return std::nullopt;
    return Picture{std::move(decoded.image), source, decoded.pictureSize};
}

// A decoded picture that is not blank; a null one otherwise.
platform::Images::Decoded unlessBlank(platform::Images::Decoded decoded) {
    if (decoded.image.isNull() || isBlank(decoded.image)) return {};
    return decoded;
}

std::optional<std::string> genericPicturePath() {
    if (auto bundle = platform::Bundle::containing(&kToken)) {
        if (auto path = bundle->resource("generic-desktop", "jpg")) return path;
    }
    if (!genericFallback().empty()) return genericFallback();
    return std::nullopt;
}

std::optional<Picture> generic(const Reader& reader, const char* source) {
    const std::optional<std::string> path = genericPicturePath();
    return path ? labelled(reader.read(*path), source) : std::nullopt;
}

// Seconds since the file's content last changed; nothing when its date cannot be read.
std::optional<double> ageOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec - info.st_mtim.tv_sec) + double(now.tv_nsec - info.st_mtim.tv_nsec) / 1e9;
}

// The display's snapshot when it is fresh (a date in the future counts as fresh), decodes and is
// not blank; a null image otherwise. The file is left as it is either way.
platform::Images::Decoded usableSnapshot(std::uint32_t displayID, double maxAge, const Reader& reader) {
    const std::string path = platform::Paths::join(SharedFolder::snapshots(), pictureName(displayID));
    const std::optional<double> age = ageOf(path);
    if (!age || *age >= maxAge) return {};
    return unlessBlank(reader.read(path));
}

std::optional<Picture> testCard(const QScreen* screen, const Reader& reader) {
    const std::optional<std::string> folder = platform::Env::get("NORVA_TEST_DESKTOP_DIR");
    const std::uint32_t displayID = platform::Screens::displayID(screen);
    if (!folder || displayID == 0) return std::nullopt;
    return labelled(reader.read(platform::Paths::join(*folder, pictureName(displayID))), "test card");
}

bool genericAskedFor() {
    return NorvaPrefs::boolean("genericDesktop") || platform::GenericDesktop::isAskedFor();
}

std::optional<Picture> snapshot(const QScreen* screen, bool preview, double maxAge, const Reader& reader) {
    const std::uint32_t displayID = platform::Screens::displayID(screen);
    if (preview || displayID == 0) return std::nullopt;
    return labelled(usableSnapshot(displayID, maxAge, reader), "snapshot");
}

std::optional<Picture> wallpaper(const QScreen* screen, const Reader& reader) {
    if (!screen) return std::nullopt;
    const QUrl url = platform::Workspace::desktopImageURL(screen);
    if (!url.isLocalFile()) return std::nullopt;
    return labelled(unlessBlank(reader.read(url.toLocalFile().toStdString())), "wallpaper");
}

}  // namespace

bool isBlank(const QImage& image) {
    const QImage bitmap = platform::Images::rgbaBitmap(image, kBlankTestSize);
    if (bitmap.isNull()) return false;
    int brightest = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar* pixel = bitmap.constScanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, pixel += 4)
            brightest = std::max({brightest, int(pixel[0]), int(pixel[1]), int(pixel[2])});
    }
    return brightest < kBlankLimit;
}

QImage genericPicture() {
    const std::optional<std::string> path = genericPicturePath();
    return path ? decodeFile(*path, QSize()).image : QImage();
}

void setGenericPictureFallback(const std::string& path) { genericFallback() = path; }

std::optional<Picture> picture(const QScreen* screen, bool preview, double maxAge, PictureCache* pictures) {
    const Reader reader{pixelsOf(screen), pictures};
    if (auto found = testCard(screen, reader)) return found;
    if (genericAskedFor()) {
        if (auto found = generic(reader, "generic")) return found;
    }
    if (auto found = snapshot(screen, preview, maxAge, reader)) return found;
    if (auto found = wallpaper(screen, reader)) return found;
    return generic(reader, "generic fallback");
}

std::unique_ptr<platform::View> view(const QScreen* screen, const QRectF& frame, bool preview,
                                     PictureCache* pictures) {
    std::optional<Picture> found = picture(screen, preview, kDefaultMaxAge, pictures);
    if (!found) return nullptr;
    NorvaPrefs::note("backdrop: " + found->source + " " + std::to_string(found->pixelSize.width()) + "x" +
                     std::to_string(found->pixelSize.height()));
    auto backdrop = std::make_unique<BackdropView>(frame);
    backdrop->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
    platform::Layer& layer = platform::LayerHost::attach(backdrop.get());
    layer.setContents(found->image);
    layer.setContentsGravity(platform::ContentsGravity::ResizeAspectFill);
    layer.setMasksToBounds(true);
    layer.setBackgroundColor(Qt::black);
    return backdrop;
}

}  // namespace NorvaBackdrop

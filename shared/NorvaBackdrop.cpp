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
#include "platform/saver/View.h"

#include <sys/stat.h>

#include <algorithm>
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

// A click-through, layer-backed view.
class BackdropView : public platform::View {
public:
    explicit BackdropView(const QRectF& frame) : View(frame) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        platform::LayerHost::attach(this);
    }
};

// Pictures are decoded once for as long as their files keep the same bytes.
QImage decoded(const std::string& path) { return PictureCache::shared().decode(path); }

std::string pictureName(std::uint32_t displayID) { return std::to_string(displayID) + ".jpg"; }

std::optional<Picture> labelled(QImage image, const char* source) {
    if (image.isNull()) return std::nullopt;
    return Picture{std::move(image), source};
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
QImage usableSnapshot(std::uint32_t displayID, double maxAge) {
    const std::string path = platform::Paths::join(SharedFolder::snapshots(), pictureName(displayID));
    const std::optional<double> age = ageOf(path);
    if (!age || *age >= maxAge) return {};
    QImage image = decoded(path);
    if (image.isNull() || isBlank(image)) return {};
    return image;
}

std::optional<Picture> testCard(const QScreen* screen) {
    const std::optional<std::string> folder = platform::Env::get("NORVA_TEST_DESKTOP_DIR");
    const std::uint32_t displayID = platform::Screens::displayID(screen);
    if (!folder || displayID == 0) return std::nullopt;
    return labelled(decoded(platform::Paths::join(*folder, pictureName(displayID))), "test card");
}

bool genericAskedFor() {
    return NorvaPrefs::boolean("genericDesktop") || platform::Env::get("NORVA_GENERIC_DESKTOP") == "1";
}

std::optional<Picture> snapshot(const QScreen* screen, bool preview, double maxAge) {
    const std::uint32_t displayID = platform::Screens::displayID(screen);
    if (preview || displayID == 0) return std::nullopt;
    return labelled(usableSnapshot(displayID, maxAge), "snapshot");
}

std::optional<Picture> wallpaper(const QScreen* screen) {
    if (!screen) return std::nullopt;
    const QUrl url = platform::Workspace::desktopImageURL(screen);
    if (!url.isLocalFile()) return std::nullopt;
    QImage image = decoded(url.toLocalFile().toStdString());
    if (image.isNull() || isBlank(image)) return std::nullopt;
    return labelled(std::move(image), "wallpaper");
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
    std::optional<std::string> path;
    if (auto bundle = platform::Bundle::containing(&kToken)) path = bundle->resource("generic-desktop", "jpg");
    if (!path && !genericFallback().empty()) path = genericFallback();
    return path ? decoded(*path) : QImage();
}

void setGenericPictureFallback(const std::string& path) { genericFallback() = path; }

std::optional<Picture> picture(const QScreen* screen, bool preview, double maxAge) {
    if (auto found = testCard(screen)) return found;
    if (genericAskedFor()) {
        if (auto found = labelled(genericPicture(), "generic")) return found;
    }
    if (auto found = snapshot(screen, preview, maxAge)) return found;
    if (auto found = wallpaper(screen)) return found;
    return labelled(genericPicture(), "generic fallback");
}

std::unique_ptr<platform::View> view(const QScreen* screen, const QRectF& frame, bool preview) {
    std::optional<Picture> found = picture(screen, preview, kDefaultMaxAge);
    if (!found) return nullptr;
    NorvaPrefs::note("backdrop: " + found->source + " " + std::to_string(found->image.width()) + "x" +
                     std::to_string(found->image.height()));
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

#pragma once
// The picture shown under the effect on one display, and the view that shows it. The preferred
// source is the desktop snapshot that Lumora.app keeps for every display in the shared folder's
// "Snapshots" ("<display id>.jpg"); this file also owns the rule by which a snapshot is usable,
// including the blank test that the app's snapshot writer applies before writing.
#include <QImage>
#include <QRectF>

#include <memory>
#include <optional>
#include <string>

class QScreen;

namespace platform {
class View;
}

namespace NorvaBackdrop {

class PictureCache;

// Snapshots older than this many seconds are not used.
inline constexpr double kDefaultMaxAge = 3600;

// A picture and the label of the source it came from: "test card", "generic", "snapshot",
// "wallpaper" or "generic fallback".
struct Picture {
    QImage image;       // decoded no larger than the screen's pixels need (see picture())
    std::string source;
    QSize pixelSize;    // the picture's own size in its file, orientation applied
};

// True when the picture, drawn to fill a 48 x 30 sRGB bitmap, has no red, green or blue value of
// 7 or more (alpha is not looked at). Keeps no state; safe on any thread.
bool isBlank(const QImage& image);

// "generic-desktop.jpg" from the resources of the bundle that holds this code, else the fallback
// file; a null image when neither decodes.
QImage genericPicture();

// The file genericPicture() reads when no bundle holding this code has the resource (tests,
// programs outside a bundle); an empty path clears it.
void setGenericPictureFallback(const std::string& path);

// The first usable picture of: the test card ($NORVA_TEST_DESKTOP_DIR), the generic picture when
// asked for ("genericDesktop", or platform::GenericDesktop::isAskedFor(): NORVA_GENERIC_DESKTOP=1
// at launch or the process's own request), the display's snapshot (never in the preview), the
// screen's desktop picture, the generic picture. Nothing when none gives one.
// Every call reads the settings and the picture files anew. The image is decoded just large enough
// to cover the screen's pixels with its aspect kept (never larger than the picture); without a
// screen at its own size. With `pictures`, a file whose bytes did not change since an earlier call
// with the same cache is not decoded again.
std::optional<Picture> picture(const QScreen* screen, bool preview, double maxAge = kDefaultMaxAge,
                               PictureCache* pictures = nullptr);

// An opaque view with the given frame that shows picture(screen, preview) filling it (aspect kept,
// cut to the view, black behind), resizing with its superview and letting clicks through; logs
// "backdrop: <source> <width>x<height>" with the picture's own size. Nothing when there is no
// picture. The caller owns it.
std::unique_ptr<platform::View> view(const QScreen* screen, const QRectF& frame, bool preview,
                                     PictureCache* pictures = nullptr);

}  // namespace NorvaBackdrop

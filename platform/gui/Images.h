#pragma once
// Pictures from files that other programs may write: read with a size cap, regular files only, and
// refused before decoding when the header promises more pixels than is sane. An SVG document is
// read only when it refers to nothing outside itself and draws a bounded number of elements, and
// drawn only when that is cheap enough; a decode refuses a picture its decoder reports as damaged
// and a JPEG cut short (platform/gui/PictureReader.h holds these checks). Every refusal gives a
// null image, so a bad file degrades to no picture. Qt's process-wide image allocation limit is
// raised only when a decode here needs more than it allows, and then only to what that decode
// needs.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::Images {

constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr int kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 100'000'000;

// Whether a picture whose header gives this stored size may be decoded: a valid, non-empty size,
// each side at most kMaxSide, at most kMaxPixels pixels. Every decode here checks it first.
bool sizeIsSane(QSize storedSize);

// The first picture of the file, with its stored orientation applied.
QImage decode(const std::string& path);

// What a picture's header tells without decoding it: its pixel size as stored, and whether its
// stored orientation turns it by a quarter (so that it shows with the sides swapped). An SVG
// document that is refused (see above) has no header.
struct Header {
    QSize storedSize;  // invalid when the header cannot be read
    bool sideways = false;
};
Header header(const std::string& bytes);

// The same for a file's bytes that the caller has already read (at most kMaxFileBytes of them):
// the same checks, the same picture.
QImage decodeBytes(const std::string& bytes);

// A picture decoded for drawing, and the size of the picture itself.
struct Decoded {
    QImage image;       // null when there is no sane picture
    QSize pictureSize;  // the picture's own pixel size, orientation applied
};

// The first picture of the bytes (at most kMaxFileBytes of them), orientation applied, decoded
// just large enough to cover `cover` pixels with its aspect kept: scaled down (never up) so that
// both sides reach at least those of `cover`, at least 1 pixel each way. An empty `cover` decodes
// the picture at its own size. JPEG scales inside the decoder (1/2, 1/4, 1/8 of the picture), so
// a large picture never exists at full size in memory.
Decoded decodeToCover(const std::string& bytes, QSize cover);

// The first picture of the bytes (at most kMaxFileBytes of them), orientation applied, drawn by its
// own decoder at exactly `size` (its aspect as the caller chose it), larger than the picture as
// well: a vector picture stays sharp. Null for an empty size.
QImage decodeAtSize(const std::string& bytes, QSize size);

class PictureReader;  // platform/gui/PictureReader.h: the checks every read here passes

// One picture's bytes opened once, for its header and then one decode, as the functions above
// (an SVG document is then checked and parsed once, not twice). The bytes must outlive it.
class Picture {
public:
    explicit Picture(const std::string& bytes);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    Header header();
    Decoded decodeToCover(QSize cover);
    QImage decodeAtSize(QSize size);
    // Decoded at the size `chooseSize` gives for whether the picture is stored sideways and its
    // stored size (both before orientation); an invalid size decodes it as it is.
    QImage decode(const std::function<QSize(bool sideways, QSize stored)>& chooseSize);

private:
    std::unique_ptr<PictureReader> reader_;
    bool fits_;  // not empty, at most kMaxFileBytes
};

// The first picture of the file, orientation applied, scaled down (never up) so that its longer
// side is at most `maxPixelSize`, aspect kept, at least 1 pixel each way. Scaled while decoding
// where the format allows it.
QImage thumbnail(const std::string& path, int maxPixelSize);

// `picture` drawn to fill a zero-filled `size` bitmap: sRGB, 8 bits per component in the order
// red, green, blue, alpha, premultiplied, 4 * width bytes per row, smooth (bilinear) scaling.
// Only the bitmap is colour-converted, never the full picture, so a small bitmap (the blank test's
// 48 x 30) stays cheap for any picture. Null for an empty size.
QImage rgbaBitmap(const QImage& picture, QSize size);

}  // namespace platform::Images

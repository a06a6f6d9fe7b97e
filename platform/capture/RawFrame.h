#pragma once
// A still as the capture layer got it: 32 bits per pixel, each pixel one 0xPPRRGGBB word in host
// byte order (the bytes B, G, R, P on a little-endian host), the same layout as
// QImage::Format_RGB32 except that the padding byte P may hold anything. The JPEG writer and the
// blank test read the colour channels only and take a raw frame as it is, which spares filling
// the padding of every pixel; opaqueImage() gives the ordinary Format_RGB32 image.
//
// Copies share the pixels; the memory goes back to its owner (a shared-memory segment, an X
// image) when the last copy is gone, on any thread.
#include <QImage>

namespace platform {

class RawFrame {
public:
    RawFrame() = default;

    // Pixels whose padding byte is already 0xff (the image is Format_RGB32 and stays shared).
    static RawFrame fromOpaque(QImage image);
    // Pixels owned by someone else, padding unspecified; `release(cookie)` runs when the last copy
    // of the frame is gone. A null frame (after calling release) for a width or height below 1.
    static RawFrame wrap(uchar* bits, int width, int height, qsizetype bytesPerLine, QImageCleanupFunction release,
                         void* cookie);

    bool isNull() const { return pixels_.isNull(); }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    QSize size() const { return pixels_.size(); }
    qsizetype bytesPerLine() const { return pixels_.bytesPerLine(); }
    const uchar* constBits() const { return pixels_.constBits(); }
    const uchar* constScanLine(int y) const { return pixels_.constScanLine(y); }

    // The pixels as a Format_RGB32 image of the same memory, not copied, for code that reads the
    // colour channels only and never the alpha (the blank test). Not for general image code.
    const QImage& channelView() const { return pixels_; }

    // An ordinary Format_RGB32 image: sets the padding byte of every pixel to 0xff, in place and
    // without a copy (other copies of this frame see it too, which costs them nothing).
    QImage opaqueImage() const;

private:
    QImage pixels_;  // Format_RGB32 words; opaque only when opaque_ is set
    bool opaque_ = false;
};

}  // namespace platform

#include "platform/media/module/VideoFrameImage.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <optional>

namespace platform::VideoFrameImage {
namespace {

using Format = QVideoFrameFormat;

// Where one component (Y, U or V) of the pixel at (x, y) lies: in plane `plane`, on its row
// y >> yShift, at byte offset + (x >> xShift) * step. Samples wider than a byte are read by their
// most significant (second, little-endian) byte, which `offset` points at.
struct Component {
    int plane = 0;
    int offset = 0;
    int step = 1;
    int xShift = 0;
    int yShift = 0;
};

// A frame format's luma and chroma places; without chroma the picture is grey.
struct YuvLayout {
    Component y;
    std::optional<Component> u;
    std::optional<Component> v;
};

std::optional<YuvLayout> yuvLayout(Format::PixelFormat format) {
    switch (format) {
    case Format::Format_YUV420P: return YuvLayout{{0, 0, 1, 0, 0}, Component{1, 0, 1, 1, 1}, Component{2, 0, 1, 1, 1}};
    case Format::Format_YV12: return YuvLayout{{0, 0, 1, 0, 0}, Component{2, 0, 1, 1, 1}, Component{1, 0, 1, 1, 1}};
    case Format::Format_YUV422P: return YuvLayout{{0, 0, 1, 0, 0}, Component{1, 0, 1, 1, 0}, Component{2, 0, 1, 1, 0}};
    case Format::Format_NV12: return YuvLayout{{0, 0, 1, 0, 0}, Component{1, 0, 2, 1, 1}, Component{1, 1, 2, 1, 1}};
    case Format::Format_NV21: return YuvLayout{{0, 0, 1, 0, 0}, Component{1, 1, 2, 1, 1}, Component{1, 0, 2, 1, 1}};
    case Format::Format_UYVY: return YuvLayout{{0, 1, 2, 0, 0}, Component{0, 0, 4, 1, 0}, Component{0, 2, 4, 1, 0}};
    case Format::Format_YUYV: return YuvLayout{{0, 0, 2, 0, 0}, Component{0, 1, 4, 1, 0}, Component{0, 3, 4, 1, 0}};
    // Packed A, Y, U, V bytes, as the decoders lay it out.
    case Format::Format_AYUV:
    case Format::Format_AYUV_Premultiplied:
        return YuvLayout{{0, 1, 4, 0, 0}, Component{0, 2, 4, 0, 0}, Component{0, 3, 4, 0, 0}};
    case Format::Format_P010:
    case Format::Format_P016: return YuvLayout{{0, 1, 2, 0, 0}, Component{1, 1, 4, 1, 1}, Component{1, 3, 4, 1, 1}};
    case Format::Format_Y8: return YuvLayout{{0, 0, 1, 0, 0}, std::nullopt, std::nullopt};
    case Format::Format_Y16: return YuvLayout{{0, 1, 2, 0, 0}, std::nullopt, std::nullopt};
    default: return std::nullopt;
    }
}

// Limited-range YUV to RGB in 8.8 fixed point: R = y + rv v, G = y - gu u - gv v, B = y + bu u.
struct Matrix {
    int rv, gu, gv, bu;
};
constexpr Matrix kBt601{409, 100, 208, 516};
constexpr Matrix kBt709{459, 55, 136, 541};

int clampedChannel(int fixedPoint) { return std::clamp((fixedPoint + 128) >> 8, 0, 255); }

class MappedFrame {
public:
    explicit MappedFrame(const QVideoFrame& frame) : frame_(frame) { mapped_ = frame_.map(QVideoFrame::ReadOnly); }
    ~MappedFrame() {
        if (mapped_) frame_.unmap();
    }
    MappedFrame(const MappedFrame&) = delete;
    MappedFrame& operator=(const MappedFrame&) = delete;

    bool isMapped() const { return mapped_; }
    const QVideoFrame& frame() const { return frame_; }
    int planeCount() const { return frame_.planeCount(); }
    const uchar* bits(int plane) const { return frame_.bits(plane); }
    int bytesPerLine(int plane) const { return frame_.bytesPerLine(plane); }
    // The start of the row that holds the component's samples for pixel row y.
    const uchar* row(const Component& c, int y) const {
        return bits(c.plane) + (y >> c.yShift) * bytesPerLine(c.plane) + c.offset;
    }

private:
    QVideoFrame frame_;  // a shallow copy: mapping is not const
    bool mapped_ = false;
};

bool fits(const MappedFrame& mapped, const YuvLayout& layout) {
    for (const auto& component : {std::optional(layout.y), layout.u, layout.v}) {
        if (component && (component->plane >= mapped.planeCount() || !mapped.bits(component->plane))) return false;
    }
    return true;
}

QImage fromYuv(const MappedFrame& mapped, const YuvLayout& layout) {
    if (!fits(mapped, layout)) return {};
    const Format::ColorSpace space = mapped.frame().surfaceFormat().colorSpace();
    const Matrix& m = space == Format::ColorSpace_BT709 || space == Format::ColorSpace_BT2020 ? kBt709 : kBt601;
    const int width = mapped.frame().width();
    const int height = mapped.frame().height();
    // Without chroma every pixel reads the one neutral sample, with a step of 0.
    static constexpr uchar kNeutral = 128;
    const Component uAt = layout.u.value_or(Component{0, 0, 0, 0, 0});
    const Component vAt = layout.v.value_or(Component{0, 0, 0, 0, 0});
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* lumaRow = mapped.row(layout.y, y);
        const uchar* uRow = layout.u ? mapped.row(uAt, y) : &kNeutral;
        const uchar* vRow = layout.v ? mapped.row(vAt, y) : &kNeutral;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int luma = 298 * (lumaRow[(x >> layout.y.xShift) * layout.y.step] - 16);
            const int u = uRow[(x >> uAt.xShift) * uAt.step] - 128;
            const int v = vRow[(x >> vAt.xShift) * vAt.step] - 128;
            out[x] = qRgb(clampedChannel(luma + m.rv * v), clampedChannel(luma - m.gu * u - m.gv * v),
                          clampedChannel(luma + m.bu * u));
        }
    }
    return picture;
}

// The byte offsets of red, green and blue in a four-byte pixel, in memory order.
struct RgbLayout {
    int red, green, blue;
};

std::optional<RgbLayout> rgbLayout(Format::PixelFormat format) {
    switch (format) {
    case Format::Format_ARGB8888:
    case Format::Format_ARGB8888_Premultiplied:
    case Format::Format_XRGB8888: return RgbLayout{1, 2, 3};
    case Format::Format_BGRA8888:
    case Format::Format_BGRA8888_Premultiplied:
    case Format::Format_BGRX8888: return RgbLayout{2, 1, 0};
    case Format::Format_ABGR8888:
    case Format::Format_XBGR8888: return RgbLayout{3, 2, 1};
    case Format::Format_RGBA8888:
    case Format::Format_RGBX8888: return RgbLayout{0, 1, 2};
    default: return std::nullopt;
    }
}

QImage fromRgb(const MappedFrame& mapped, const RgbLayout& layout) {
    const int width = mapped.frame().width();
    const int height = mapped.frame().height();
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* source = mapped.bits(0) + y * mapped.bytesPerLine(0);
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x, source += 4) row[x] = qRgb(source[layout.red], source[layout.green], source[layout.blue]);
    }
    return picture;
}

QImage fromJpeg(const MappedFrame& mapped) {
    const QImage decoded =
        QImage::fromData(mapped.bits(0), static_cast<int>(mapped.frame().mappedBytes(0)), "JPEG");
    return decoded.isNull() ? decoded : decoded.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage imageOf(const QVideoFrame& frame) {
    if (!frame.isValid()) return {};
    const MappedFrame mapped(frame);
    if (!mapped.isMapped() || mapped.planeCount() < 1 || !mapped.bits(0)) return {};
    const Format::PixelFormat format = frame.pixelFormat();
    if (format == Format::Format_Jpeg) return fromJpeg(mapped);
    if (const auto layout = rgbLayout(format)) return fromRgb(mapped, *layout);
    if (const auto layout = yuvLayout(format)) return fromYuv(mapped, *layout);
    return {};
}

}  // namespace platform::VideoFrameImage

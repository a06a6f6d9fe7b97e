// Video frames become pictures on the processor: every supported layout gives the colour its bytes
// hold, the frame's colour space picks the matrix, and anything else gives no picture.
#include "platform/media/module/VideoFrameImage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Format = QVideoFrameFormat;
using Bytes = std::vector<uchar>;

// One orange colour, R 200 G 100 B 50, as limited-range BT.601 YUV.
constexpr uchar Y = 123, U = 91, V = 175;
const QColor kOrange(200, 100, 50);
// The same bytes read as BT.709.
const QColor kOrangeBt709(209, 107, 46);

// A frame of `size` whose planes repeat the given byte patterns over every row.
QVideoFrame frameOf(Format::PixelFormat pixelFormat, const std::vector<Bytes>& planes, QSize size = {6, 4},
                    Format::ColorSpace space = Format::ColorSpace_BT601) {
    Format format(size, pixelFormat);
    format.setColorSpace(space);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    for (int plane = 0; plane < frame.planeCount() && plane < int(planes.size()); ++plane) {
        uchar* bits = frame.bits(plane);
        const Bytes& pattern = planes[plane];
        const int rows = frame.mappedBytes(plane) / frame.bytesPerLine(plane);
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < frame.bytesPerLine(plane); ++i)
                bits[row * frame.bytesPerLine(plane) + i] = pattern[i % pattern.size()];
        }
    }
    frame.unmap();
    return frame;
}

bool near(const QColor& actual, const QColor& expected) {
    return std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

TEST(VideoFrameImage, EveryLayoutGivesTheColourItsBytesHold) {
    struct Case {
        const char* name;
        Format::PixelFormat format;
        std::vector<Bytes> planes;
        QColor expected;
    };
    const QColor grey(125, 125, 125);  // Y 123 alone
    const Case cases[] = {
        {"YUV420P", Format::Format_YUV420P, {{Y}, {U}, {V}}, kOrange},
        {"YV12", Format::Format_YV12, {{Y}, {V}, {U}}, kOrange},
        {"YUV422P", Format::Format_YUV422P, {{Y}, {U}, {V}}, kOrange},
        {"NV12", Format::Format_NV12, {{Y}, {U, V}}, kOrange},
        {"NV21", Format::Format_NV21, {{Y}, {V, U}}, kOrange},
        {"UYVY", Format::Format_UYVY, {{U, Y, V, Y}}, kOrange},
        {"YUYV", Format::Format_YUYV, {{Y, U, Y, V}}, kOrange},
        {"AYUV", Format::Format_AYUV, {{255, Y, U, V}}, kOrange},
        {"P010", Format::Format_P010, {{0, Y}, {0, U, 0, V}}, kOrange},
        {"Y8", Format::Format_Y8, {{Y}}, grey},
        {"Y16", Format::Format_Y16, {{0, Y}}, grey},
        {"BGRA8888", Format::Format_BGRA8888, {{50, 100, 200, 255}}, kOrange},
        {"RGBA8888", Format::Format_RGBA8888, {{200, 100, 50, 255}}, kOrange},
        {"ARGB8888", Format::Format_ARGB8888, {{255, 200, 100, 50}}, kOrange},
        {"XRGB8888", Format::Format_XRGB8888, {{255, 200, 100, 50}}, kOrange},
        {"ABGR8888", Format::Format_ABGR8888, {{255, 50, 100, 200}}, kOrange},
        {"BGRX8888", Format::Format_BGRX8888, {{50, 100, 200, 0}}, kOrange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVideoFrame frame = frameOf(c.format, c.planes);
        ASSERT_TRUE(frame.isValid());
        const QImage picture = platform::VideoFrameImage::imageOf(frame);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), QSize(6, 4));
        for (const QPoint corner : {QPoint(0, 0), QPoint(5, 3)})
            EXPECT_TRUE(near(picture.pixelColor(corner), c.expected)) << picture.pixelColor(corner).name().toStdString();
    }
}

TEST(VideoFrameImage, TheFramesColourSpacePicksTheMatrix) {
    const QImage bt709 = platform::VideoFrameImage::imageOf(
        frameOf(Format::Format_NV12, {{Y}, {U, V}}, {4, 2}, Format::ColorSpace_BT709));
    EXPECT_TRUE(near(bt709.pixelColor(1, 1), kOrangeBt709)) << bt709.pixelColor(1, 1).name().toStdString();
    const QImage unknown = platform::VideoFrameImage::imageOf(
        frameOf(Format::Format_NV12, {{Y}, {U, V}}, {4, 2}, Format::ColorSpace_Undefined));
    EXPECT_TRUE(near(unknown.pixelColor(1, 1), kOrange)) << "BT.601 when the frame does not say";
}

TEST(VideoFrameImage, SubsampledChromaFollowsItsPixels) {
    // Four-by-two 4:2:0: the left chroma sample is orange, the right one is grey.
    const QImage picture = platform::VideoFrameImage::imageOf(frameOf(Format::Format_NV12, {{Y}, {U, V, 128, 128}}, {4, 2}));
    ASSERT_FALSE(picture.isNull());
    for (int y = 0; y < 2; ++y) {
        EXPECT_TRUE(near(picture.pixelColor(1, y), kOrange));
        EXPECT_TRUE(near(picture.pixelColor(2, y), QColor(125, 125, 125)));
    }
}

TEST(VideoFrameImage, AJpegFrameIsDecoded) {
    QImage source(8, 8, QImage::Format_RGB32);
    source.fill(kOrange);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && source.save(&buffer, "JPEG", 100));
    QVideoFrame frame(Format({64, 64}, Format::Format_Jpeg));  // room for the file, zeros after it
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    ASSERT_GE(frame.mappedBytes(0), jpeg.size());
    std::memcpy(frame.bits(0), jpeg.constData(), jpeg.size());
    frame.unmap();
    const QImage picture = platform::VideoFrameImage::imageOf(frame);
    ASSERT_EQ(picture.size(), QSize(8, 8));
    EXPECT_TRUE(near(picture.pixelColor(4, 4), kOrange));
}

TEST(VideoFrameImage, WhatCannotBeReadGivesNoPicture) {
    EXPECT_TRUE(platform::VideoFrameImage::imageOf(QVideoFrame()).isNull()) << "an invalid frame";
    EXPECT_TRUE(platform::VideoFrameImage::imageOf(frameOf(Format::Format_IMC1, {{Y}, {U}, {V}})).isNull())
        << "a format it does not read";
}

}  // namespace

#include "platform/capture/JpegWriter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <random>

namespace JpegWriter = platform::JpegWriter;

namespace {

// Four flat quadrants of 32 x 32 pixels, aligned to the encoder's blocks.
const QRgb kQuadrants[4] = {0xffd03020u, 0xff20b040u, 0xff3050e0u, 0xfff0f0f0u};

QImage quadrants(QImage::Format format) {
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < 4; ++i) painter.fillRect((i % 2) * 32, (i / 2) * 32, 32, 32, QColor(kQuadrants[i]));
    painter.end();
    return image.convertToFormat(format);
}

QImage noise(int width, int height) {
    std::mt19937 generator(7);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xff000000u | (generator() & 0xffffffu));
    return image;
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

TEST(JpegWriter, RoundTripsEveryInputFormat) {
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                              QImage::Format_RGB888, QImage::Format_Grayscale8, QImage::Format_RGB16,
                              QImage::Format_RGBA8888}) {
        SCOPED_TRACE(format);
        const QImage source = quadrants(format);
        const auto jpeg = JpegWriter::encode(source, 0.9);
        ASSERT_TRUE(jpeg.has_value());
        ASSERT_GE(jpeg->size(), 3u);
        EXPECT_EQ(jpeg->substr(0, 3), std::string("\xff\xd8\xff"));
        const QImage decoded = JpegWriter::decode(*jpeg);
        ASSERT_EQ(decoded.size(), source.size());
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        for (int i = 0; i < 4; ++i) {
            const QPoint centre((i % 2) * 32 + 16, (i / 2) * 32 + 16);
            EXPECT_LE(channelDistance(decoded.pixel(centre), source.pixel(centre)), 6) << "quadrant " << i;
            EXPECT_EQ(qAlpha(decoded.pixel(centre)), 255);
        }
    }
}

TEST(JpegWriter, QualityFromZeroToOneMapsToWholePercents) {
    const QImage image = noise(128, 96);
    auto size = [&](double quality) { return JpegWriter::encode(image, quality).value().size(); };
    EXPECT_LT(size(0.3), size(0.6));
    EXPECT_LT(size(0.6), size(0.9));
    EXPECT_LT(size(0.9), size(1.0));
    // 0.9 and 0.904 both mean 90; out-of-range and unusable values are held to 1..100.
    EXPECT_EQ(JpegWriter::encode(image, 0.9), JpegWriter::encode(image, 0.904));
    EXPECT_NE(JpegWriter::encode(image, 0.9), JpegWriter::encode(image, 0.91));
    EXPECT_EQ(JpegWriter::encode(image, 0.0), JpegWriter::encode(image, 0.01));
    EXPECT_EQ(JpegWriter::encode(image, -3.0), JpegWriter::encode(image, 0.01));
    EXPECT_EQ(JpegWriter::encode(image, std::nan("")), JpegWriter::encode(image, 0.01));
    EXPECT_EQ(JpegWriter::encode(image, 7.0), JpegWriter::encode(image, 1.0));
}

TEST(JpegWriter, RefusesWhatItCannotEncodeOrDecode) {
    EXPECT_FALSE(JpegWriter::encode(QImage(), 0.9).has_value());
    const std::string jpeg = JpegWriter::encode(noise(64, 64), 0.9).value();
    EXPECT_TRUE(JpegWriter::decode("").isNull());
    EXPECT_TRUE(JpegWriter::decode("not a picture at all").isNull());
    EXPECT_TRUE(JpegWriter::decode(std::string_view(jpeg).substr(0, jpeg.size() / 2)).isNull());
}

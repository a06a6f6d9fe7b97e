#include "platform/gui/JpegStructure.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <optional>
#include <string>
#include <utility>

using platform::JpegStructure::isComplete;

namespace {

std::string jpeg(bool progressive) {
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return bytes.toStdString();
}

}  // namespace

TEST(JpegStructure, OnlyAStreamThatReachesItsEndMarkerIsComplete) {
    const std::string baseline = jpeg(false);
    const std::string progressive = jpeg(true);
    // A comment holding an end marker's bytes, right after the start marker: only a reader that
    // skips segments by their length passes over it.
    const std::string comment = std::string("\xFF\xFE\x00\x06", 4) + "\xFF\xD9\xFF\xD9";
    const std::string commented = baseline.substr(0, 2) + comment + baseline.substr(2);

    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
    };
    const Case cases[] = {
        {"baseline", baseline, true},
        {"progressive, several scans", progressive, true},
        {"bytes after the end marker", baseline + "trailing", true},
        {"a comment holding end-marker bytes", commented, true},
        {"cut in half", baseline.substr(0, baseline.size() / 2), false},
        {"cut before the end marker", baseline.substr(0, baseline.size() - 2), false},
        {"progressive, cut after a few scans", progressive.substr(0, progressive.size() * 3 / 4), false},
        {"commented, cut in half", commented.substr(0, commented.size() / 2), false},
        {"not a JPEG", "GIF89a and so on", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isComplete(c.bytes), c.complete) << c.name;
}

TEST(JpegStructure, TheFrameSizeComesFromTheFrameHeaderBeforeTheFirstScan) {
    using platform::JpegStructure::frameSize;
    const std::string baseline = jpeg(false);
    const std::string soi = baseline.substr(0, 2);
    // A Huffman table segment (C4) shares the frame markers' range without being one.
    const std::string table = std::string("\xFF\xC4\x00\x07\x00\x12\x34\x00\x56", 9);
    const std::string frame = std::string("\xFF\xC0\x00\x0B\x08\x00\x1E\x00\x28\x01\x01\x11\x00", 13);  // 40 x 30
    const std::string scan = std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);

    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    const Case cases[] = {
        {"baseline", baseline, std::pair(320, 240)},
        {"progressive", jpeg(true), std::pair(320, 240)},
        {"a table segment before the frame", soi + table + frame + scan, std::pair(40, 30)},
        {"a scan before any frame", soi + scan + frame, std::nullopt},
        {"cut inside the frame header", soi + frame.substr(0, 7), std::nullopt},
        {"a frame segment too short for a size", soi + std::string("\xFF\xC0\x00\x04\x08\x00", 6) + scan, std::nullopt},
        {"not a JPEG", "GIF89a and so on", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = frameSize(c.bytes);
        ASSERT_EQ(found.has_value(), c.size.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(std::pair(found->width, found->height), *c.size) << c.name;
        }
    }
}

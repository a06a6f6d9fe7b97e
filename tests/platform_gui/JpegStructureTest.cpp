#include "platform/gui/JpegStructure.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <string>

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

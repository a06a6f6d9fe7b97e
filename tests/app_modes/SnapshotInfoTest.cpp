// The lines of the colour check: colour-space names, format facts and the mean colour in sRGB.
#include "app/shell/modes/SnapshotInfo.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

TEST(SnapshotInfo, EachConfigurationReportsItsSpaceAndTheMeanInSRGB) {
    QImage still(320, 200, QImage::Format_RGB32);
    still.fill(QColor(200, 100, 50));
    const auto configurations = SnapshotInfo::configurations();
    ASSERT_EQ(configurations.size(), 3u);

    EXPECT_EQ(SnapshotInfo::line(configurations[0], SnapshotInfo::converted(still, configurations[0])),
              "config default (what the helper uses): image cs=? bpc=8 float=false mean sRGB R 200.0 G 100.0 B 50.0");
    EXPECT_EQ(SnapshotInfo::line(configurations[1], SnapshotInfo::converted(still, configurations[1])),
              "config kCGColorSpaceSRGB: image cs=kCGColorSpaceSRGB bpc=8 float=false mean sRGB R 200.0 G 100.0 B 50.0");
    // Display P3 holds other numbers for the same colour; the mean is taken back in sRGB.
    const QImage p3 = SnapshotInfo::converted(still, configurations[2]);
    EXPECT_NE(p3.pixelColor(0, 0), QColor(200, 100, 50));
    EXPECT_EQ(SnapshotInfo::line(configurations[2], p3),
              "config kCGColorSpaceDisplayP3: image cs=kCGColorSpaceDisplayP3 bpc=8 float=false mean sRGB R 200.0 G 100.0 B 50.0");
}

TEST(SnapshotInfo, PicturesInOtherSpacesShowTheirNameConstantOrAQuestionMark) {
    struct Case {
        QColorSpace space;
        const char* shown;
    };
    const Case cases[] = {
        {QColorSpace(QColorSpace::AdobeRgb), "kCGColorSpaceAdobeRGB1998"},
        {QColorSpace(QColorSpace::SRgbLinear), "kCGColorSpaceLinearSRGB"},
        {QColorSpace(QColorSpace::Primaries::SRgb, 1.5f), "?"},  // a space with no name constant
    };
    for (const Case& c : cases) {
        QImage still(16, 10, QImage::Format_RGB32);
        still.fill(Qt::black);
        still.setColorSpace(c.space);
        const std::string line = SnapshotInfo::line(SnapshotInfo::configurations()[0], still);
        EXPECT_NE(line.find(std::string(": image cs=") + c.shown + " bpc=8"), std::string::npos) << line;
    }
}

TEST(SnapshotInfo, TheMeanCoversTheWholePicture) {
    QImage still(400, 100, QImage::Format_RGB32);
    still.fill(Qt::black);
    for (int y = 0; y < 100; ++y)
        for (int x = 200; x < 400; ++x) still.setPixelColor(x, y, QColor(255, 255, 255));
    EXPECT_EQ(SnapshotInfo::line(SnapshotInfo::configurations()[0], still),
              "config default (what the helper uses): image cs=? bpc=8 float=false mean sRGB R 127.5 G 127.5 B 127.5");
}

TEST(SnapshotInfo, FloatingPointPicturesSayHowManyBitsTheyHold) {
    QImage still(16, 10, QImage::Format_RGBA32FPx4);
    still.fill(QColor(0, 0, 0));
    const std::string line = SnapshotInfo::line(SnapshotInfo::configurations()[0], still);
    EXPECT_NE(line.find(" bpc=32 float=true mean sRGB R 0.0 G 0.0 B 0.0"), std::string::npos) << line;
}

}  // namespace

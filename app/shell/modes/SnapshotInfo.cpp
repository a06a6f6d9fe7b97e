#include "app/shell/modes/SnapshotInfo.h"

#include "app/shell/modes/ModeRunners.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/core/Text.h"

#include <QPixelFormat>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace SnapshotInfo {

namespace {

constexpr int kMeanWidth = 160;
constexpr int kMeanHeight = 100;

// The name constant of each colour space that has one, as the report prints it.
struct NamedSpace {
    QColorSpace::NamedColorSpace space;
    const char* name;
};
constexpr NamedSpace kNamedSpaces[] = {
    {QColorSpace::SRgb, "kCGColorSpaceSRGB"},
    {QColorSpace::SRgbLinear, "kCGColorSpaceLinearSRGB"},
    {QColorSpace::AdobeRgb, "kCGColorSpaceAdobeRGB1998"},
    {QColorSpace::DisplayP3, "kCGColorSpaceDisplayP3"},
    {QColorSpace::ProPhotoRgb, "kCGColorSpaceROMMRGB"},
};

constexpr const char* nameOf(QColorSpace::NamedColorSpace space) {
    for (const NamedSpace& named : kNamedSpaces)
        if (named.space == space) return named.name;
    return nullptr;
}

constexpr Configuration kConfigurations[3] = {
    {"default (what the helper uses)", std::nullopt},
    {nameOf(QColorSpace::SRgb), QColorSpace::SRgb},
    {nameOf(QColorSpace::DisplayP3), QColorSpace::DisplayP3},
};

// The name constant of the picture's colour space; "?" when it has none or the space has no name.
std::string spaceName(const QImage& picture) {
    if (!picture.colorSpace().isValid()) return "?";
    for (const NamedSpace& named : kNamedSpaces)
        if (picture.colorSpace() == QColorSpace(named.space)) return named.name;
    return "?";
}

std::string meanColour(const QImage& picture) {
    QImage inSRGB = picture;
    if (inSRGB.colorSpace().isValid() && inSRGB.colorSpace() != QColorSpace(QColorSpace::SRgb))
        inSRGB.convertToColorSpace(QColorSpace::SRgb);
    QImage small = inSRGB.scaled(kMeanWidth, kMeanHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < small.height(); ++y) {
        const uchar* pixel = small.constScanLine(y);
        for (int x = 0; x < small.width(); ++x, pixel += 4) {
            red += pixel[0];
            green += pixel[1];
            blue += pixel[2];
        }
    }
    const double count = double(kMeanWidth) * kMeanHeight;
    char text[96];
    std::snprintf(text, sizeof text, "mean sRGB R %.1f G %.1f B %.1f", red / count, green / count, blue / count);
    return text;
}

}  // namespace

std::span<const Configuration> configurations() { return kConfigurations; }

QImage converted(const QImage& still, const Configuration& configuration) {
    if (!configuration.colorSpace) return still;
    QImage picture = still;
    if (!picture.colorSpace().isValid()) picture.setColorSpace(QColorSpace::SRgb);
    picture.convertToColorSpace(*configuration.colorSpace);
    return picture;
}

std::string line(const Configuration& configuration, const QImage& picture) {
    const QPixelFormat format = picture.pixelFormat();
    return std::string("config ") + configuration.name + ": image cs=" + spaceName(picture) +
           " bpc=" + std::to_string(format.redSize()) +
           " float=" + platform::Text::trueOrFalse(format.typeInterpretation() == QPixelFormat::FloatingPoint) + " " +
           meanColour(picture);
}

}  // namespace SnapshotInfo

namespace ModeRunners {

int snapshotInfo() {
    const platform::ScreenCapture capture;
    const auto displays = capture.displays();
    if (!displays || displays->empty()) {
        std::cout << "no capture access\n";
        return finishedWith(1);
    }
    const platform::CaptureDisplay& first = displays->front();
    const QImage still = capture.capture(first.id, static_cast<int>(std::lround(first.frame.width() * first.scale)),
                                         static_cast<int>(std::lround(first.frame.height() * first.scale)));
    for (const SnapshotInfo::Configuration& configuration : SnapshotInfo::configurations()) {
        if (still.isNull()) {
            std::cout << "capture failed\n";
            continue;
        }
        std::cout << SnapshotInfo::line(configuration, SnapshotInfo::converted(still, configuration)) << '\n';
    }
    return finishedWith(0);
}

}  // namespace ModeRunners

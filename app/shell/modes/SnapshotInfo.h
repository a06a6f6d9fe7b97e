#pragma once
// "--snapshot-info": one still of the first display, reported as the desktop snapshots take it
// and converted to sRGB and to Display P3: each picture's colour space, bits per component, whether
// its components are floating point, and its mean colour in sRGB. Main thread.
#include <QColorSpace>
#include <QImage>

#include <optional>
#include <span>
#include <string>

namespace SnapshotInfo {

// The three configurations in the order they are reported: the name printed, and the colour
// space the still is converted to (none: the still as captured).
struct Configuration {
    const char* name;
    std::optional<QColorSpace::NamedColorSpace> colorSpace;
};
std::span<const Configuration> configurations();

// The still in the configuration's colour space; a still without one counts as sRGB.
QImage converted(const QImage& still, const Configuration& configuration);

// "config <name>: image cs=<space> bpc=<n> float=<bool> mean sRGB R <r> G <g> B <b>": the space is
// named as the configurations are ("kCGColorSpaceSRGB", "kCGColorSpaceDisplayP3", ...), "?" when the
// picture has none or one without a name; the mean is taken over a 160 x 100 smoothly scaled copy
// in sRGB, 0 to 255 per channel.
std::string line(const Configuration& configuration, const QImage& picture);

}  // namespace SnapshotInfo

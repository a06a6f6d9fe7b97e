#pragma once
// The resolution a picture file declares in its header, for the formats that carry one: PNG
// ("pHYs" in pixels per metre), JPEG (the JFIF density, else the Exif resolution of the first
// image) and TIFF (the resolution of its first image). Reads only the header's bytes; never
// decodes pixels.
#include <optional>
#include <string_view>

namespace PictureDensity {

// Dots per inch across and down.
struct Dpi {
    double x = 72;
    double y = 72;
    bool operator==(const Dpi&) const = default;
};

// The picture's declared resolution; nothing when the file declares none, declares only an
// aspect ratio, or declares zero.
std::optional<Dpi> declared(std::string_view bytes);

}  // namespace PictureDensity

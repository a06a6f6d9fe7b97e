#pragma once
// Where a colour shows on an X display's screen, found in one picture of the whole screen: how an
// end-to-end test finds a control that only its colour sets apart. Kept apart so no Xlib header
// meets Qt's.
#include <cstdint>
#include <optional>
#include <string>

namespace e2eapp {

struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // the last column and row inside
};

// The smallest box holding every pixel within `tolerance` of `rgb` (0xRRGGBB) in each channel;
// nothing when no pixel is, or the display cannot be read.
std::optional<ScreenBox> boundsOfColour(const std::string& displayName, std::uint32_t rgb, int tolerance);

// The same within a box of the screen.
std::optional<ScreenBox> boundsOfColour(const std::string& displayName, std::uint32_t rgb, int tolerance,
                                        const ScreenBox& within);

}  // namespace e2eapp

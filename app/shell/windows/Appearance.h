#pragma once
// The light and dark looks the screenshot modes photograph windows in, as palettes.
#include <QPalette>

namespace Appearance {

QPalette light();
QPalette dark();
inline QPalette palette(bool darkLook) { return darkLook ? dark() : light(); }

}  // namespace Appearance

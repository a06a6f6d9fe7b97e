#pragma once
// Fonts that effect bundles carry in "Contents/Resources/Fonts", made usable by the app's own
// drawing, so the settings window's font picker can offer them. Process-wide; main thread only.
// Each font file is registered once per process and stays registered.
#include <cstddef>
#include <string>
#include <vector>

namespace BundledFonts {

// Font files larger than this are neither registered nor read.
constexpr std::size_t kMaxFontBytes = 32u * 1024u * 1024u;

// The family names registered from effect bundles, each once, in registration order.
const std::vector<std::string>& families();

// Registers every ".ttf" and ".otf" file (any letter case) directly in the effect bundle's
// "Contents/Resources/Fonts" folder that was not registered before, and adds the family names
// read from each file to families(), also when the font system refuses the file.
void registerFonts(const std::string& effect);

}  // namespace BundledFonts

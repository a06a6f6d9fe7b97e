#pragma once
// The file names Lumora.saver is installed under in a user's "Library/Screen Savers" folder.
#include <string_view>

namespace SaverBundleNames {

// The saver bundle's file name.
inline constexpr std::string_view current = "Lumora.saver";
// The file name an older release installed its saver under.
inline constexpr std::string_view older = "Norva Savers.saver";

}  // namespace SaverBundleNames

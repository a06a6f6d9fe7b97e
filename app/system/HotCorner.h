#pragma once
// The four screen corners of the Dock's hot corners, and the two preference keys the Dock keeps for
// each: "wvous-<id>-corner" (the action number) and "wvous-<id>-modifier".
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class HotCorner { tl, tr, bl, br };

namespace HotCornerInfo {

// In declaration order: tl, tr, bl, br.
inline constexpr std::array<HotCorner, 4> allCases = {HotCorner::tl, HotCorner::tr, HotCorner::bl, HotCorner::br};

// "tl", "tr", "bl", "br".
std::string id(HotCorner corner);
// "Top left", "Top right", "Bottom left", "Bottom right".
std::string title(HotCorner corner);
// The corner of a raw value; nothing for any other text.
std::optional<HotCorner> fromRaw(std::string_view raw);

std::string cornerKey(HotCorner corner);
std::string modifierKey(HotCorner corner);

}  // namespace HotCornerInfo

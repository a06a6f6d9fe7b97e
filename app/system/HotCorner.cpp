#include "app/system/HotCorner.h"

namespace HotCornerInfo {

std::string id(HotCorner corner) {
    switch (corner) {
    case HotCorner::tl: return "tl";
    case HotCorner::tr: return "tr";
    case HotCorner::bl: return "bl";
    case HotCorner::br: return "br";
    }
    return {};
}

std::string title(HotCorner corner) {
    switch (corner) {
    case HotCorner::tl: return "Top left";
    case HotCorner::tr: return "Top right";
    case HotCorner::bl: return "Bottom left";
    case HotCorner::br: return "Bottom right";
    }
    return {};
}

std::optional<HotCorner> fromRaw(std::string_view raw) {
    for (HotCorner corner : allCases) {
        if (id(corner) == raw) return corner;
    }
    return std::nullopt;
}

std::string cornerKey(HotCorner corner) { return "wvous-" + id(corner) + "-corner"; }
std::string modifierKey(HotCorner corner) { return "wvous-" + id(corner) + "-modifier"; }

}  // namespace HotCornerInfo

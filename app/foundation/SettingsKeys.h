#pragma once
// Every member name of the shared settings file that the suite itself reads or writes. Effect option
// keys come from the option tables and the effect bundles, not from here.
#include <string_view>

namespace SettingsKeys {

// The chosen effect: an effect identifier or "shuffle".
inline constexpr std::string_view effect = "effect";
// Boolean: draw on the generic desktop picture instead of the real desktop.
inline constexpr std::string_view genericDesktop = "genericDesktop";

// The colour grade.
inline constexpr std::string_view dim = "dim";                    // number, 0 to 100
inline constexpr std::string_view tintEnabled = "tintEnabled";    // boolean
inline constexpr std::string_view tintStrength = "tintStrength";  // number, 0 to 100
inline constexpr std::string_view tintColor = "tintColor";        // "#RRGGBB"

// The corner logo.
inline constexpr std::string_view logoMode = "logoMode";        // "none", "custom" or "zindle"
inline constexpr std::string_view logoCorner = "logoCorner";    // "tl", "tr", "bl" or "br"
inline constexpr std::string_view logoSize = "logoSize";        // number, 2 to 20
inline constexpr std::string_view logoOpacity = "logoOpacity";  // number, percent

// Left-Shift snapshots.
inline constexpr std::string_view snapshotOnLeftShift = "snapshotOnLeftShift";  // boolean
inline constexpr std::string_view snapshotPotterySTL = "snapshotPotterySTL";    // boolean

// The quicksilver effect.
inline constexpr std::string_view mercuryEnv = "mercuryEnv";              // option text; "camera"
inline constexpr std::string_view mercuryCamRetake = "mercuryCamRetake";  // minutes, 0 = off
inline constexpr std::string_view mercuryMerge = "mercuryMerge";          // option number
inline constexpr std::string_view mercuryMergeV2 = "mercuryMergeV2";      // boolean left by an older release
inline constexpr std::string_view mercuryMergeV3 = "mercuryMergeV3";      // boolean, set by the migration
inline constexpr std::string_view mercuryTint = "mercuryTint";            // any, left by an older release

}  // namespace SettingsKeys

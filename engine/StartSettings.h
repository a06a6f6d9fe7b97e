#pragma once
// When the daemon starts the screen saver, as the user's preferences say, read anew at each call:
//   - the idle time: "idleTime" of "com.apple.screensaver", the value in force (forced, current
//     host, any host), else the system-wide "<system>/Library/Preferences/com.apple.screensaver.plist";
//     a whole number of seconds, 0 meaning never; no number anywhere: kDefaultIdleSeconds;
//   - the hot corners: "wvous-<tl|tr|bl|br>-corner" and "-modifier" of "com.apple.dock".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::StartSettings {

constexpr std::int64_t kDefaultIdleSeconds = 1200;
constexpr std::int64_t kNoAction = 1;
constexpr std::int64_t kStartSaver = 5;
constexpr std::int64_t kDisableSaver = 6;

// The corners in the order tl, tr, bl, br.
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCornerCount };

struct CornerSetting {
    std::int64_t action = kNoAction;  // no number (or 0): kNoAction
    std::int64_t modifier = 0;        // the modifier keys it needs held, as the Dock stores them
};
using Corners = std::array<CornerSetting, kCornerCount>;

// Seconds of no input before the saver starts; 0: never.
std::int64_t idleSeconds();
Corners corners();

// The files these settings are read from, whether they exist or not (watched for changes): both
// domains' files (forced for this user and for every user, current host, any host) and the
// system-wide file of the idle time.
std::vector<std::string> files();

// Whether the modifier keys held (platform::ModifierKeys flags) are those a corner needs: every
// key it needs (Shift 131072, Control 262144, Option 524288, Command 1048576) is held.
bool modifiersHeld(std::int64_t needed, unsigned held);

}  // namespace engine::StartSettings

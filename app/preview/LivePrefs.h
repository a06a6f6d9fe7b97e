#pragma once
// The live preview's process-wide switches.
namespace LivePrefs {

// The app defaults key of the live-preview switch (Boolean, absent = on).
inline constexpr const char* enabledKey = "livePreview";

// Whether a live effect keeps drawing while the app is in the background. Starts as the launch
// value of LIVE_PREVIEW_BACKGROUND == "1"; main thread only.
bool runInBackground();
void setRunInBackground(bool run);

// Whether the process was started with NORVA_GENERIC_DESKTOP set to "1" (read once; nothing in the
// process changes the variable).
bool launchGeneric();

}  // namespace LivePrefs

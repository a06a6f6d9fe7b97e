#pragma once
// The text styles' fonts opened on a thread of their own while the app starts: the first text a
// window measures then finds the font database read, the system's font configuration loaded and
// the fallback lists made, instead of paying for all of it on the main thread. Main thread only.
namespace ui::FontWarmUp {

// Starts opening the fonts; once the application object exists.
void start();

// Waits for the opening to end; before the application object goes.
void finish();

}  // namespace ui::FontWarmUp

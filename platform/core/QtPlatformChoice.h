#pragma once
// A Qt program started with no display and no QT_QPA_PLATFORM aborts; our programs then draw
// offscreen instead. Call before the application object is made.
namespace platform {

void chooseOffscreenWithoutDisplay();

}  // namespace platform

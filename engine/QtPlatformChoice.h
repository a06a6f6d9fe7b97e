#pragma once
// A Qt program started with no display and no QT_QPA_PLATFORM aborts; the engine then renders
// offscreen instead. Call before the application object is made.
namespace engine {

void chooseOffscreenWithoutDisplay();

}  // namespace engine

#pragma once
// What Qt reads from the process environment and our programs choose for it. Call these before the
// application object is made and before anything starts a thread: the environment is never changed
// once a second thread runs. Called later, they change nothing and say so in one log line.
namespace platform {

// A Qt program started with no display and no QT_QPA_PLATFORM aborts; our programs then draw
// offscreen instead.
void chooseOffscreenWithoutDisplay();

// Qt's media backend is GStreamer unless QT_MEDIA_BACKEND names another.
void chooseMediaBackend();

}  // namespace platform

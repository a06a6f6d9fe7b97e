#pragma once
// "--live-demo": plays a small text script against the settings window and its live previews on a
// runner thread of its own, then restores every setting the script changed, prints
// "LIVE DEMO DONE" and ends. Main thread.
#include <string>

namespace LiveDemo {

// Runs the demo with its event loop and returns the exit status.
int run(const std::string& scriptPath);

}  // namespace LiveDemo

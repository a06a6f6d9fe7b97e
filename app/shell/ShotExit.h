#pragma once
// How the screenshot modes end: with status 0 when their picture was written, else with
// "FAIL: screenshot not written: <path>" on standard error and status 1, through the app's one
// exit path. Any thread.
#include <string>

namespace ShotExit {

void finish(bool written, const std::string& pngPath);

}  // namespace ShotExit

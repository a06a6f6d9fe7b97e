#pragma once
// The titles (_NET_WM_NAME) of the windows mapped on an X display's root window: with no window
// manager, every shown top-level window. Kept apart so no Xlib header meets Qt's.
#include <string>
#include <vector>

namespace e2eapp {

std::vector<std::string> mappedWindowNames(const std::string& displayName);

}  // namespace e2eapp

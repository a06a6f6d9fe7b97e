#pragma once
// The titles (_NET_WM_NAME) and frames of the windows mapped on an X display's root window: with no
// window manager, every shown top-level window. Kept apart so no Xlib header meets Qt's.
#include <string>
#include <vector>

namespace e2eapp {

struct MappedWindow {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// Bottom to top, as the server stacks them.
std::vector<MappedWindow> mappedWindows(const std::string& displayName);

std::vector<std::string> mappedWindowNames(const std::string& displayName);

}  // namespace e2eapp

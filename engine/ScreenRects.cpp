#include "engine/ScreenRects.h"

#include "platform/capture/DisplayList.h"

#include <algorithm>

namespace engine {

std::vector<PixelRect> screenRects() {
    std::vector<PixelRect> rects;
    for (const platform::ListedDisplay& display : platform::DisplayList::current()) {
        const PixelRect rect{display.x, display.y, display.pixelWidth, display.pixelHeight};
        if (std::find(rects.begin(), rects.end(), rect) == rects.end()) rects.push_back(rect);
    }
    return rects;
}

}  // namespace engine

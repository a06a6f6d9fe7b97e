#include "engine/ScreenRects.h"

#include "platform/capture/DisplayOutputs.h"

#include <algorithm>

namespace engine {

std::vector<PixelRect> screenRects() {
    std::vector<PixelRect> rects;
    for (const auto& output : platform::DisplayOutputs::all()) {
        if (!output.isActive()) continue;
        const PixelRect rect{output.x, output.y, output.pixelWidth, output.pixelHeight};
        if (std::find(rects.begin(), rects.end(), rect) == rects.end()) rects.push_back(rect);
    }
    return rects;
}

}  // namespace engine

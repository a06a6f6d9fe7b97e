#include "app/shell/ShotExit.h"

#include "platform/core/AppExit.h"

#include <iostream>

namespace ShotExit {

void finish(bool written, const std::string& pngPath) {
    if (!written) std::cerr << "FAIL: screenshot not written: " << pngPath << '\n';
    platform::AppExit::exit(written ? 0 : 1);
}

}  // namespace ShotExit

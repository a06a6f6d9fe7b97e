#include "app/preview/LivePrefs.h"

#include "platform/core/Env.h"
#include "platform/saver/GenericDesktop.h"

#include <optional>
#include <string>

namespace LivePrefs {
namespace {

bool& backgroundSwitch() {
    static bool run = platform::Env::get("LIVE_PREVIEW_BACKGROUND") == std::optional<std::string>("1");
    return run;
}

}  // namespace

bool runInBackground() { return backgroundSwitch(); }
void setRunInBackground(bool run) { backgroundSwitch() = run; }
bool launchGeneric() { return platform::GenericDesktop::launchedWithIt(); }

}  // namespace LivePrefs

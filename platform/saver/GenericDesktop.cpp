#include "platform/saver/GenericDesktop.h"

#include "platform/core/Env.h"

#include <atomic>
#include <optional>
#include <string>

namespace platform::GenericDesktop {

namespace {

std::atomic<bool>& request() {
    static std::atomic<bool> asked{false};
    return asked;
}

}  // namespace

bool launchedWithIt() {
    static const bool launched = Env::get(kVariable) == std::optional<std::string>("1");
    return launched;
}

bool isAskedFor() { return launchedWithIt() || request().load(); }

void setAskedFor(bool asked) { request().store(asked); }

}  // namespace platform::GenericDesktop

#include "platform/core/ExecutableAtStart.h"

#include <unistd.h>

#include <climits>

namespace platform::ExecutableAtStart {

namespace {

std::optional<std::string> readSelfLink() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

void take() { path(); }

const std::optional<std::string>& path() {
    static const std::optional<std::string> taken = readSelfLink();
    return taken;
}

}  // namespace platform::ExecutableAtStart

#include "platform/core/ExecutableAtStart.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform::ExecutableAtStart {

namespace {

constexpr const char* kSelfLink = "/proc/self/exe";

struct Taken {
    std::optional<std::string> path;
    std::string failure;
};

Taken readSelfLink() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(kSelfLink, buffer, sizeof buffer);
    if (length < 0) return {std::nullopt, std::string("cannot read ") + kSelfLink + ": " + std::strerror(errno)};
    if (length == 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return {std::nullopt, std::string("cannot read ") + kSelfLink + ": the path it names is too long"};
    return {std::string(buffer, static_cast<std::size_t>(length)), {}};
}

const Taken& taken() {
    static const Taken once = readSelfLink();
    return once;
}

}  // namespace

void take() { taken(); }

const std::optional<std::string>& path() { return taken().path; }

const std::string& failure() { return taken().failure; }

}  // namespace platform::ExecutableAtStart

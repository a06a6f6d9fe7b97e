#include "platform/core/Env.h"

#include <cstdlib>

namespace platform::Env {

std::optional<std::string> get(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

bool isSet(const char* name) { return std::getenv(name) != nullptr; }

void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void unset(const char* name) { ::unsetenv(name); }

ScopedOverride::ScopedOverride(const char* name, std::optional<std::string> value)
    : name_(name), previous_(get(name)) {
    if (value) set(name, *value);
    else unset(name);
}

ScopedOverride::~ScopedOverride() {
    if (previous_) set(name_.c_str(), *previous_);
    else unset(name_.c_str());
}

}  // namespace platform::Env

#pragma once
// Environment variables, with "unset" kept apart from "set to the empty text".
#include <optional>
#include <string>

namespace platform::Env {

std::optional<std::string> get(const char* name);
bool isSet(const char* name);
void set(const char* name, const std::string& value);
void unset(const char* name);

// Sets (or unsets, for nothing) a variable for the life of the object, then puts back what was there.
class ScopedOverride {
public:
    ScopedOverride(const char* name, std::optional<std::string> value);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace platform::Env

#include "platform/core/Env.h"

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

extern char** environ;

namespace platform::Env {

namespace {

struct Overrides {
    std::mutex mutex;
    std::map<std::string, std::optional<std::string>, std::less<>> values;
    std::atomic<bool> any{false};  // lets get() skip the lock while no override is in effect
};

Overrides& overrideState() {
    static Overrides* state = new Overrides;  // never destroyed: readers may run until the very end
    return *state;
}

std::optional<std::string> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::vector<std::pair<std::string, std::optional<std::string>>> overridesNow() {
    Overrides& state = overrideState();
    std::lock_guard lock(state.mutex);
    return {state.values.begin(), state.values.end()};
}

}  // namespace

int threadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(tasks);
    return count;
}

std::optional<std::string> get(const char* name) {
    Overrides& state = overrideState();
    if (state.any.load(std::memory_order_acquire)) {
        std::lock_guard lock(state.mutex);
        if (const auto found = state.values.find(name); found != state.values.end()) return found->second;
    }
    return fromEnvironment(name);
}

bool isSet(const char* name) { return get(name).has_value(); }

bool isKnownThreaded() { return threadCount() > 1; }

bool setBeforeThreads(const char* name, const std::string& value) {
    if (isKnownThreaded()) return false;
    return ::setenv(name, value.c_str(), 1) == 0;
}

bool unsetBeforeThreads(const char* name) {
    if (!std::getenv(name)) return true;
    if (isKnownThreaded()) return false;
    return ::unsetenv(name) == 0;
}

std::vector<std::string> forChildren() {
    const auto overridden = overridesNow();
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        const bool replaced = std::any_of(overridden.begin(), overridden.end(),
                                          [name](const auto& override) { return override.first == name; });
        if (!replaced) entries.emplace_back(text);
    }
    for (const auto& [name, value] : overridden)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

ScopedOverride::ScopedOverride(const char* name, std::optional<std::string> value) : name_(name) {
    Overrides& state = overrideState();
    std::lock_guard lock(state.mutex);
    auto [entry, made] = state.values.try_emplace(name_, std::move(value));
    hadOverride_ = !made;
    if (!made) previous_ = std::exchange(entry->second, std::move(value));
    state.any.store(true, std::memory_order_release);
}

ScopedOverride::~ScopedOverride() {
    Overrides& state = overrideState();
    std::lock_guard lock(state.mutex);
    if (hadOverride_) state.values[name_] = std::move(previous_);
    else state.values.erase(name_);
    state.any.store(!state.values.empty(), std::memory_order_release);
}

}  // namespace platform::Env

#include "platform/system/MainBundle.h"

#include "platform/core/Env.h"
#include "platform/core/ExecutableAtStart.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <mutex>

namespace platform::MainBundle {

namespace {

constexpr const char* kOverrideVariable = "LUMORA_MAIN_BUNDLE";

struct OverrideState {
    std::mutex mutex;
    bool active = false;
    std::optional<std::string> path;
};

OverrideState& overrideState() {
    static OverrideState state;
    return state;
}

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<std::string> fromEnvironment() {
    auto value = Env::get(kOverrideVariable);
    if (!value || value->empty()) return std::nullopt;
    if (value->front() != '/') {
        static std::once_flag logged;
        std::call_once(logged, [&] {
            Logger("com.norvaworks.savers.platform", "bundle")
                .log("%{public}s is not an absolute path, ignored: %{public}s", kOverrideVariable, *value);
        });
        return std::nullopt;
    }
    std::string path = *value;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The bundle folder that held the executable when the program started.
std::optional<std::string> bundleAtStart() {
    const auto& executable = ExecutableAtStart::path();
    return executable ? appFolderOfExecutable(*executable) : std::nullopt;
}

}  // namespace

std::optional<std::string> appFolderOfExecutable(const std::string& executablePath) {
    const std::string macOS = Paths::parent(executablePath);
    const std::string contents = Paths::parent(macOS);
    const std::string app = Paths::parent(contents);
    if (Paths::lastComponent(macOS) != "MacOS" || Paths::lastComponent(contents) != "Contents" ||
        !endsWith(Paths::lastComponent(app), ".app"))
        return std::nullopt;
    return app;
}

std::optional<std::string> path() {
    {
        OverrideState& state = overrideState();
        std::lock_guard lock(state.mutex);
        if (state.active) return state.path;
    }
    if (auto overridden = fromEnvironment()) return overridden;
    return bundleAtStart();
}

std::optional<Bundle> bundle() {
    auto folder = path();
    return folder ? Bundle::at(*folder) : std::nullopt;
}

std::optional<std::string> identifier() {
    auto main = bundle();
    return main ? main->identifier() : std::nullopt;
}

ScopedOverride::ScopedOverride(std::optional<std::string> bundlePath) {
    OverrideState& state = overrideState();
    std::lock_guard lock(state.mutex);
    hadOverride_ = std::exchange(state.active, true);
    previous_ = std::exchange(state.path, std::move(bundlePath));
}

ScopedOverride::~ScopedOverride() {
    OverrideState& state = overrideState();
    std::lock_guard lock(state.mutex);
    state.active = hadOverride_;
    state.path = std::move(previous_);
}

std::string mainBundlePath() {
    if (auto bundle = path()) return *bundle;
    const auto& executable = ExecutableAtStart::path();
    return executable ? Paths::parent(*executable) : std::string();
}

}  // namespace platform::MainBundle

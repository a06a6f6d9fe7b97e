#include "app/system/InstallerTestMode.h"

#include "app/foundation/HelperLog.h"
#include "platform/core/Env.h"

#include <cstdlib>
#include <mutex>

namespace Installer {

namespace {

constexpr const char* kTestHomeVariable = "LUMORA_TEST_HOME";

struct TestHomeState {
    std::mutex mutex;
    bool read = false;
    std::optional<std::string> folder;
};

TestHomeState& testHomeState() {
    static TestHomeState state;
    return state;
}

// A test home that is empty or relative would be taken against the current folder (and "/" or a
// system folder would then be uninstalled from): test mode goes on in a fresh folder instead.
std::string scratchTestHome(const std::string& given) {
    std::string pattern = "/tmp/lumora-test-home.XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    const std::string folder = made ? std::string(made) : pattern;
    helperLog().log("installer test home \"%{public}s\" is not an absolute path; using %{public}s",
                    given, folder);
    return folder;
}

std::optional<std::string> resolveTestHome() {
    auto given = platform::Env::get(kTestHomeVariable);
    if (!given) return std::nullopt;
    if (given->empty() || given->front() != '/') return scratchTestHome(*given);
    return given;
}

}  // namespace

std::optional<std::string> testHome() {
    TestHomeState& state = testHomeState();
    std::lock_guard lock(state.mutex);
    if (!state.read) {
        state.folder = resolveTestHome();
        state.read = true;
    }
    return state.folder;
}

bool testing() { return testHome().has_value(); }

void rereadTestHome() {
    TestHomeState& state = testHomeState();
    std::lock_guard lock(state.mutex);
    state.read = false;
    state.folder.reset();
}

}  // namespace Installer

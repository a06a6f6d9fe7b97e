#include "tests/support/EnvironmentChanges.h"

#include "platform/core/Env.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace testsupport::EnvironmentChanges {

namespace {

struct Journal {
    std::mutex mutex;
    std::vector<Change> changes;
};

Journal& journal() {
    static Journal* kept = new Journal;  // never destroyed: a change may come during exit
    return *kept;
}

void note(const char* call, const char* name) {
    const int threads = platform::Env::threadCount();
    std::string variable = name ? name : "-";
    if (const auto equals = variable.find('='); equals != std::string::npos) variable.resize(equals);  // putenv
    Journal& kept = journal();
    std::lock_guard lock(kept.mutex);
    kept.changes.push_back({call, std::move(variable), threads});
}

template <typename Function>
Function next(const char* symbol) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, symbol));
}

}  // namespace

std::vector<Change> takeAll() {
    Journal& kept = journal();
    std::lock_guard lock(kept.mutex);
    return std::exchange(kept.changes, {});
}

std::vector<Change> takeThreaded() {
    std::vector<Change> changes = takeAll();
    std::erase_if(changes, [](const Change& change) { return change.threads == 1; });
    return changes;
}

std::string describe(const std::vector<Change>& changes) {
    std::string text;
    for (const Change& change : changes) {
        if (!text.empty()) text += "; ";
        text += change.call + " " + change.name + " with " + std::to_string(change.threads) + " threads";
    }
    return text;
}

}  // namespace testsupport::EnvironmentChanges

using testsupport::EnvironmentChanges::note;

extern "C" {

__attribute__((visibility("default"))) int setenv(const char* name, const char* value, int overwrite) noexcept {
    static const auto real = testsupport::EnvironmentChanges::next<int (*)(const char*, const char*, int)>("setenv");
    note("setenv", name);
    return real(name, value, overwrite);
}

__attribute__((visibility("default"))) int unsetenv(const char* name) noexcept {
    static const auto real = testsupport::EnvironmentChanges::next<int (*)(const char*)>("unsetenv");
    note("unsetenv", name);
    return real(name);
}

__attribute__((visibility("default"))) int putenv(char* text) noexcept {
    static const auto real = testsupport::EnvironmentChanges::next<int (*)(char*)>("putenv");
    note("putenv", text);
    return real(text);
}

__attribute__((visibility("default"))) int clearenv() noexcept {
    static const auto real = testsupport::EnvironmentChanges::next<int (*)()>("clearenv");
    note("clearenv", nullptr);
    return real();
}

}  // extern "C"

#pragma once
// A benchmark sets up its process environment (its scratch home, display, platform) before it
// starts any thread; a change attempted later ends the benchmark at once, since it would run in
// the wrong place or race with the threads that read the environment.
#include "platform/core/Env.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchsupport {

inline void setEnvironment(const char* name, const std::string& value) {
    if (platform::Env::setBeforeThreads(name, value)) return;
    std::fprintf(stderr, "cannot set %s: other threads already run\n", name);
    std::exit(2);
}

inline void unsetEnvironment(const char* name) {
    if (platform::Env::unsetBeforeThreads(name)) return;
    std::fprintf(stderr, "cannot unset %s: other threads already run\n", name);
    std::exit(2);
}

}  // namespace benchsupport

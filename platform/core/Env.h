#pragma once
// Environment variables, with "unset" kept apart from "set to the empty text".
//
// The process environment is read, never changed, once a second thread runs: glibc's setenv can
// move or free the environment array while another thread's getenv walks it, and that thread then
// crashes. A program gives its environment its final form before it starts any thread
// (setBeforeThreads); what a child process needs is given to it when it starts; and what must read
// differently for a while inside a process (tests) is kept in the process (ScopedOverride).
#include <optional>
#include <string>
#include <vector>

namespace platform::Env {

// The value this process's own readers see: the override in effect for `name` (ScopedOverride),
// else the process environment's. Any thread.
std::optional<std::string> get(const char* name);
bool isSet(const char* name);

// How many threads the process runs now (threads that libraries start count too); -1 when that
// cannot be read (no /proc).
int threadCount();
// Known to run more than one thread now. An unknown count is not: the callers of the two functions
// below run first thing in main(), before any thread is started.
bool isKnownThreaded();

// Sets a variable of the process environment (children started later inherit it) unless the
// process is known to run a second thread; then nothing changes and it returns false.
bool setBeforeThreads(const char* name, const std::string& value);
// Removes a variable the same way; true when it is absent afterwards.
bool unsetBeforeThreads(const char* name);

// For the life of the object, get() and isSet() answer `value` for `name` (nothing: unset), then
// what they answered before. The process environment is left as it is: libraries that read it
// themselves and child processes do not see the override. Objects for one name end in the reverse
// order of their making.
class ScopedOverride {
public:
    ScopedOverride(const char* name, std::optional<std::string> value);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    std::string name_;
    bool hadOverride_ = false;
    std::optional<std::string> previous_;
};

// The environment for a child process started now, as "NAME=value" entries: the process
// environment with the overrides in effect applied, so the child sees what this process's own
// readers see. Without overrides (every program outside the tests), the process environment.
std::vector<std::string> forChildren();

}  // namespace platform::Env

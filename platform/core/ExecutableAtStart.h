#pragma once
// The running program's executable as it lay when the process started: the path that
// /proc/self/exe showed then, read once and kept for the life of the process. A folder that held it
// may later be moved or replaced at its path (a move into Applications, an update in place); from
// then on /proc/self/exe names where the old file went, ending in " (deleted)" once it is removed,
// while the path kept here still names the place the program was started from, where a copy put
// there now lies. What a program finds beside its executable (its bundle, the bundle's modules, its
// sibling programs) is found from this path.
#include <optional>
#include <string>

namespace platform::ExecutableAtStart {

// Takes the path for the life of the process. A program calls it first thing at start; without
// that call the first question below takes it.
void take();

// The absolute path; nothing when /proc/self/exe could not be read.
const std::optional<std::string>& path();

// Why there is no path: "cannot read /proc/self/exe: <reason>"; empty when there is one.
const std::string& failure();

}  // namespace platform::ExecutableAtStart

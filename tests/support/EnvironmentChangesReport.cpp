// Preloaded into a program a test runs (LD_PRELOAD, tests/support CMakeLists: the library
// norva_environment_changes_report): the program's changes of its environment made while more than
// one of its threads ran (EnvironmentChanges) are written, one per line, to the file that
// NORVA_ENVIRONMENT_CHANGES_REPORT names when the program ends normally. A program that made none
// leaves the file empty.
#include "tests/support/EnvironmentChanges.h"

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((destructor)) void writeReport() {
    const char* path = std::getenv("NORVA_ENVIRONMENT_CHANGES_REPORT");
    if (!path) return;
    std::FILE* report = std::fopen(path, "w");
    if (!report) return;
    for (const auto& change : testsupport::EnvironmentChanges::takeThreaded())
        std::fprintf(report, "%s %s threads=%d\n", change.call.c_str(), change.name.c_str(), change.threads);
    std::fclose(report);
}

}  // namespace

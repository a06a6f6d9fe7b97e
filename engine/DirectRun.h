#pragma once
// A screen-saver run started from the command line: one supervised run (SupervisedRun.h) of the
// saver named or chosen, ended by input or SIGTERM/SIGINT. When another run already goes on this
// session (the engine's bus name has an owner: the daemon's run or another direct one) it starts
// nothing, says so on stderr and gives 0.
#include "engine/EngineOptions.h"

#include <string>
#include <vector>

namespace engine {

// The saver bundle and pacing report options of a run, as the saver host takes them.
std::vector<std::string> hostArguments(const EngineOptions& options);

int runDirect(const EngineOptions& options);

}  // namespace engine

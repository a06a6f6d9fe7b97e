#pragma once
// SIGTERM and SIGINT end a run the same way input does, on the main thread.
#include "platform/core/TerminationSignals.h"

namespace engine {
using platform::TerminationSignals;
}  // namespace engine

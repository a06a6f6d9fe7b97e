#pragma once
// The engine's exit statuses.
namespace engine::ExitStatus {

constexpr int kDone = 0;
// No saver chosen, the saver could not be loaded or made, or the run's output not written.
constexpr int kSaverFailed = 1;
constexpr int kBadArguments = 2;
// The saver host crashed, or stopped drawing frames or did not end when asked and was killed.
constexpr int kHostFailed = 3;
// The daemon's lock could not be taken or found: the user has no runtime folder, or its lock file
// cannot be used (DaemonLock.h).
constexpr int kNoLock = 4;

}  // namespace engine::ExitStatus

#pragma once
// The engine's exit statuses.
namespace engine::ExitStatus {

constexpr int kDone = 0;
// No saver chosen, the saver could not be loaded or made, or the run's output not written.
constexpr int kSaverFailed = 1;
constexpr int kBadArguments = 2;
// The saver host crashed, or stopped drawing frames or did not end when asked and was killed.
constexpr int kHostFailed = 3;

}  // namespace engine::ExitStatus

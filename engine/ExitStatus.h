#pragma once
// The engine's exit statuses.
namespace engine::ExitStatus {

constexpr int kDone = 0;
// No saver chosen, the saver could not be loaded or made, or the run's output not written.
constexpr int kSaverFailed = 1;
constexpr int kBadArguments = 2;

}  // namespace engine::ExitStatus

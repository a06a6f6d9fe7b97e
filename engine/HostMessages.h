#pragma once
// The bytes the saver host and its supervisor send each other over their socket pair.
namespace engine::HostMessages {

// Host to supervisor.
constexpr char kShown = 'R';    // the full-screen windows are up
constexpr char kStarted = 'S';  // the views animate
constexpr char kFrame = 'F';    // one frame drawn (the heartbeat)
// Supervisor to host.
constexpr char kStop = 'Q';     // end the run cleanly

}  // namespace engine::HostMessages

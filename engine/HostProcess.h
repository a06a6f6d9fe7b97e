#pragma once
// The saver host as a child process of the supervisor: the given program (the bundle's
// ScreenSaverEngine) started with "--host <descriptor>" after the given arguments, its input,
// output and errors those of the supervisor. Reports on the supervisor's loop what the host says
// over its socket (see HostMessages.h) and its end.
#include "platform/core/EventLoop.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HostProcess {
public:
    struct Reports {
        std::function<void()> shown;
        std::function<void()> started;
        // One or more frames since the last report.
        std::function<void()> framesDrawn;
        // `crashed`: ended by a signal; `exitCode` otherwise.
        std::function<void(bool crashed, int exitCode)> ended;
    };

    HostProcess(platform::EventLoop& loop, Reports reports);
    // A host that still runs is killed and waited for.
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // False (nothing started) when the socket pair or the process cannot be made.
    bool start(const std::string& program, const std::vector<std::string>& arguments);
    void askToStop();
    // SIGKILL by pid.
    void kill();
    bool isRunning() const { return pid_ > 0; }

private:
    void readMessages();
    void reap();

    platform::EventLoop& loop_;
    Reports reports_;
    pid_t pid_ = 0;
    int socket_ = -1;
    int exitDescriptor_ = -1;  // a pidfd: readable once the host has ended
    platform::EventLoop::Watch messages_;
    platform::EventLoop::Watch exit_;
};

}  // namespace engine

#pragma once
// A child process for tests that signal processes: started with posix_spawn (which returns once
// the child runs the new program), reaped and, when still running, killed at the end.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace systemtests {

class ChildProcess {
public:
    // Starts the program with the arguments. With ignoreTerm the child ignores SIGTERM.
    explicit ChildProcess(const std::string& program, const std::vector<std::string>& arguments = {},
                          bool ignoreTerm = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Waits up to `seconds` for the child to end; the signal that ended it, 0 for a normal exit,
    // nothing when it still runs.
    std::optional<int> waitForEnd(double seconds);
    // True while the child has not ended (checked without reaping it).
    bool isRunning() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// Polls the condition every 10 ms for up to `seconds`; true as soon as it holds.
bool eventually(double seconds, const std::function<bool()>& condition);

}  // namespace systemtests

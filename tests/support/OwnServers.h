#pragma once
// Servers of a test's own: an Xvfb display for tests that change the X server (its screen mode,
// root window properties) or read back pixels that windows of other tests could cover, and a
// session bus for tests that take a well-known bus name. Each server also ends when the thread that
// started it ends (tests start them on the main thread), even when the test process is killed.
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// A server that prints where to reach it (one line) on a descriptor once it accepts clients.
class OwnServer {
public:
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    bool isRunning() const { return !address_.empty(); }
    const std::string& failure() const { return failure_; }  // why it is not running

protected:
    // `arguments` name the program first; "{fd}" in them stands for the descriptor to print on.
    explicit OwnServer(const std::vector<std::string>& arguments);
    const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
    std::string failure_;
};

class XvfbServer : public OwnServer {
public:
    // One screen of `screenSize` ("1280x800") at 24 bits; the server picks a free display number.
    explicit XvfbServer(const std::string& screenSize = "1280x800");
    std::string name() const { return isRunning() ? ":" + address() : std::string(); }  // ":<number>"
};

class SessionBusServer : public OwnServer {
public:
    SessionBusServer();
    const std::string& busAddress() const { return address(); }
};

// For tests that need the X server to themselves: when this process has an X display (DISPLAY is
// set, as under scripts/with-session.sh), the first call starts a server of the process's own and
// points DISPLAY at it for the rest of the process, before anything has connected. False when there
// is no X display to stand in for, or the server cannot start (the reason goes to stderr). A test
// process started by such a process keeps its parent's server.
bool useOwnDisplay();

// The same for the session bus (DBUS_SESSION_BUS_ADDRESS); call it before anything in the process
// has connected to the bus.
bool useOwnSessionBus();

}  // namespace testsupport

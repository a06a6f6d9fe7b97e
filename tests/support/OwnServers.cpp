#include "tests/support/OwnServers.h"

#include "platform/core/Env.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kStartTimeoutMilliseconds = 10000;
constexpr int kAddressFd = 3;

// The line the server writes to `fd` once it accepts clients; empty on time-out or exit.
std::string readLine(int fd) {
    std::string line;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kStartTimeoutMilliseconds) <= 0) return {};
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        if (c == '\n') return line;
        line += c;
    }
}

// Starts the server once for the process and sets `variable` to what `where` makes of it. A child
// test process inherits its parent's server (the marker variable says the address is one already).
template <typename Server, typename Where>
bool useOwn(const char* variable, Where where) {
    const std::string marker = std::string("NORVA_TEST_OWN_") + variable;
    const char* inherited = std::getenv(marker.c_str());
    if (inherited && std::strcmp(inherited, std::getenv(variable)) == 0) return true;
    // Never destroyed: the server must outlive every connection the process keeps until it exits.
    auto* server = new Server;
    if (!server->isRunning()) {
        std::fprintf(stderr, "no %s of the test's own: %s\n", variable, server->failure().c_str());
        delete server;
        return false;
    }
    if (!platform::Env::setBeforeThreads(variable, where(*server)) ||
        !platform::Env::setBeforeThreads(marker.c_str(), where(*server))) {
        ADD_FAILURE() << "no " << variable << " of the test's own: other threads run, so the environment cannot "
                                                 "change now (ask for it before anything starts a thread)";
        delete server;
        return false;
    }
    return true;
}

}  // namespace

OwnServer::OwnServer(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = arguments;
    for (auto& word : words)
        if (const auto at = word.find("{fd}"); at != std::string::npos) word.replace(at, 4, std::to_string(kAddressFd));
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        failure_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        if (pipeFds[1] == kAddressFd) ::fcntl(kAddressFd, F_SETFD, 0);  // keep it across exec
        else ::dup2(pipeFds[1], kAddressFd);                          // dup2 clears close-on-exec
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid_ < 0) {
        failure_ = "cannot start " + words.front() + ": " + std::strerror(errno);
        ::close(pipeFds[0]);
        return;
    }
    address_ = readLine(pipeFds[0]);
    ::close(pipeFds[0]);
    if (address_.empty()) failure_ = words.front() + " did not start (is it installed?)";
}

OwnServer::~OwnServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

XvfbServer::XvfbServer(const std::string& screenSize)
    : OwnServer({"Xvfb", "-displayfd", "{fd}", "-screen", "0", screenSize + "x24", "-noreset", "-nolisten", "tcp",
                 "-s", "0"}) {}

SessionBusServer::SessionBusServer()
    : OwnServer({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"}) {}

bool useOwnDisplay() {
    static const bool own =
        std::getenv("DISPLAY") && useOwn<XvfbServer>("DISPLAY", [](const XvfbServer& s) { return s.name(); });
    return own;
}

bool useOwnSessionBus() {
    static const bool own =
        std::getenv("DBUS_SESSION_BUS_ADDRESS") &&
        useOwn<SessionBusServer>("DBUS_SESSION_BUS_ADDRESS", [](const SessionBusServer& s) { return s.busAddress(); });
    return own;
}

}  // namespace testsupport

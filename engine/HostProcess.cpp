#include "engine/HostProcess.h"

#include "engine/HostMessages.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace engine {

HostProcess::HostProcess(platform::EventLoop& loop, Reports reports) : loop_(loop), reports_(std::move(reports)) {}

HostProcess::~HostProcess() {
    messages_.stop();
    exit_.stop();
    if (isRunning()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (exitDescriptor_ >= 0) ::close(exitDescriptor_);
    if (socket_ >= 0) ::close(socket_);
}

bool HostProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return false;
    const int hostEnd = sockets[1];
    ::fcntl(hostEnd, F_SETFD, 0);  // the host inherits this end
    socket_ = sockets[0];
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.insert(words.end(), {"--host", std::to_string(hostEnd)});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    ::close(hostEnd);
    if (spawned != 0) return false;
    pid_ = pid;
    exitDescriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (exitDescriptor_ < 0) {
        kill();
        reap();
        return false;
    }
    messages_ = loop_.watchReadable(socket_, [this] { readMessages(); });
    exit_ = loop_.watchReadable(exitDescriptor_, [this] { reap(); });
    return true;
}

void HostProcess::askToStop() {
    const char message = HostMessages::kStop;
    [[maybe_unused]] const ssize_t sent = ::send(socket_, &message, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void HostProcess::kill() {
    if (isRunning()) ::kill(pid_, SIGKILL);
}

void HostProcess::reap() {
    int status = 0;
    if (!isRunning() || ::waitpid(pid_, &status, WNOHANG) != pid_) return;
    pid_ = 0;
    exit_.stop();
    readMessages();
    messages_.stop();
    const bool crashed = WIFSIGNALED(status);
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    if (const auto report = reports_.ended) report(crashed, exitCode);
}

void HostProcess::readMessages() {
    if (socket_ < 0) return;
    bool shownNow = false, startedNow = false, frames = false;
    char bytes[256];
    ssize_t count = 0;
    while ((count = ::read(socket_, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            shownNow = shownNow || bytes[i] == HostMessages::kShown;
            startedNow = startedNow || bytes[i] == HostMessages::kStarted;
            frames = frames || bytes[i] == HostMessages::kFrame;
        }
    }
    if (count == 0) messages_.stop();  // the host closed its end
    // Reports go out from copies: a receiver may end the run that owns this host.
    const Reports reports = reports_;
    if (shownNow && reports.shown) reports.shown();
    if (startedNow && reports.started) reports.started();
    if (frames && reports.framesDrawn) reports.framesDrawn();
}

}  // namespace engine

#include "platform/system/ProcessInfo.h"

#include "platform/core/Files.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <charconv>
#include <climits>

namespace platform::ProcessInfo {

namespace {

constexpr std::size_t kMaxStatBytes = 4096;

std::string procPath(pid_t pid, const char* entry) {
    return "/proc/" + std::to_string(pid) + "/" + entry;
}

std::optional<pid_t> parsePid(const std::string& name) {
    pid_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0) return std::nullopt;
    return pid;
}

// One field of "/proc/<pid>/stat" (numbered from 1 as in proc(5)), from field 3 on.
// "pid (comm) state ppid ..." where comm may hold spaces and parentheses: fields count from the
// last ')'.
std::optional<std::string> statField(pid_t pid, int wanted) {
    if (pid <= 0 || wanted < 3) return std::nullopt;
    // /proc files report a size of 0, so the cap is what bounds the read.
    auto line = Files::readBounded(procPath(pid, "stat"), kMaxStatBytes);
    if (!line) return std::nullopt;
    auto close = line->rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::size_t position = close + 1;
    for (int field = 3;; ++field) {
        while (position < line->size() && (*line)[position] == ' ') ++position;
        if (position >= line->size()) return std::nullopt;
        std::size_t end = line->find_first_of(" \n", position);
        if (end == std::string::npos) end = line->size();
        if (field == wanted) return line->substr(position, end - position);
        position = end;
    }
}

}  // namespace

std::optional<std::string> executablePath(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    char buffer[PATH_MAX];
    ssize_t length = ::readlink(procPath(pid, "exe").c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<uid_t> owner(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    struct stat info {};
    if (::stat(("/proc/" + std::to_string(pid)).c_str(), &info) != 0) return std::nullopt;
    return info.st_uid;
}

std::optional<std::uint64_t> startTime(pid_t pid) {
    auto field = statField(pid, 22);
    if (!field) return std::nullopt;
    std::uint64_t ticks = 0;
    auto [stop, error] = std::from_chars(field->data(), field->data() + field->size(), ticks);
    if (error != std::errc() || stop != field->data() + field->size()) return std::nullopt;
    return ticks;
}

std::optional<char> state(pid_t pid) {
    auto field = statField(pid, 3);
    if (!field || field->size() != 1) return std::nullopt;
    return field->front();
}

bool signalIfStill(pid_t pid, int signal, const std::function<bool()>& isStillTheProcess) {
    if (pid <= 1) return false;
    int pin = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const bool pinned = pin >= 0;
    if (!pinned && errno != ENOSYS) return false;  // gone
    bool sent = false;
    if (isStillTheProcess()) {
        sent = pinned ? ::syscall(SYS_pidfd_send_signal, pin, signal, nullptr, 0) == 0 : ::kill(pid, signal) == 0;
    }
    if (pinned) ::close(pin);
    return sent;
}

std::vector<pid_t> allProcessIDs() {
    std::vector<pid_t> pids;
    for (const auto& name : Files::listFolder("/proc")) {
        if (auto pid = parsePid(name)) pids.push_back(*pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

}  // namespace platform::ProcessInfo

#include "platform/system/SystemAgents.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/ProcessInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>

namespace platform::SystemAgents {

namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxPidFileBytes = 4096;

const Logger& log() {
    static const Logger logger("com.norvaworks.savers.platform", "agents");
    return logger;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

// A real folder (not a symlink) that belongs to this user and that nobody else can write to, so
// its pid files were written by this user.
bool isPrivateFolder(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool ensurePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return isPrivateFolder(folder);
}

std::string pidFile(const std::string& name) { return Paths::join(registryFolder(), name + ".pid"); }

struct Registration {
    pid_t pid = 0;
    std::string executable;
};

std::optional<Registration> readRegistration(const std::string& name) {
    if (!isPrivateFolder(registryFolder())) return std::nullopt;
    auto content = Files::readBounded(pidFile(name), kMaxPidFileBytes);
    if (!content) return std::nullopt;
    auto newline = content->find('\n');
    if (newline == std::string::npos) return std::nullopt;
    Registration registration;
    const char* first = content->data();
    auto [end, error] = std::from_chars(first, first + newline, registration.pid);
    if (error != std::errc() || end != first + newline || registration.pid <= 1) return std::nullopt;
    registration.executable = content->substr(newline + 1);
    if (!registration.executable.empty() && registration.executable.back() == '\n')
        registration.executable.pop_back();
    if (registration.executable.empty() || registration.executable.front() != '/') return std::nullopt;
    return registration;
}

bool terminateIfStillRegistered(const Registration& registration) {
    return ProcessInfo::signalIfStill(registration.pid, SIGTERM, [&] {
        return ProcessInfo::owner(registration.pid) == ::getuid() &&
               ProcessInfo::executablePath(registration.pid) == registration.executable;
    });
}

}  // namespace

std::string registryFolder() {
    auto runtime = Env::get("XDG_RUNTIME_DIR");
    if (runtime && !runtime->empty() && runtime->front() == '/') return Paths::join(*runtime, "norva-agents");
    return "/tmp/norva-agents-" + std::to_string(::getuid());
}

bool registerSelf(const std::string& name) { return registerProcess(name, ::getpid()); }

bool registerProcess(const std::string& name, pid_t pid) {
    if (!isPlainName(name)) {
        log().log("agent name refused: %{public}s", name);
        return false;
    }
    auto executable = ProcessInfo::executablePath(pid);
    if (!executable || ProcessInfo::owner(pid) != ::getuid()) return false;
    if (!ensurePrivateFolder(registryFolder())) {
        log().log("agent registry folder unusable: %{public}s", registryFolder());
        return false;
    }
    return Files::writeAtomically(pidFile(name), std::to_string(pid) + "\n" + *executable + "\n", 0600).ok();
}

void unregister(const std::string& name) {
    if (!isPlainName(name)) return;
    auto registration = readRegistration(name);
    if (registration && registration->pid == ::getpid()) ::unlink(pidFile(name).c_str());
}

bool restart(const std::string& name) {
    if (!isPlainName(name)) return false;
    auto registration = readRegistration(name);
    if (!registration) return false;
    if (!terminateIfStillRegistered(*registration)) {
        log().log("agent %{public}s: pid %{public}d no longer runs %{public}s; nothing signalled",
                  name, static_cast<std::int64_t>(registration->pid), registration->executable);
        return false;
    }
    log().log("agent %{public}s: pid %{public}d asked to restart", name, static_cast<std::int64_t>(registration->pid));
    return true;
}

}  // namespace platform::SystemAgents

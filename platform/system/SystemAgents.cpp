#include "platform/system/SystemAgents.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/Text.h"
#include "platform/core/UserRuntimeFolder.h"
#include "platform/system/ProcessInfo.h"

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <string_view>
#include <vector>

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

std::string pidFile(const std::string& folder, const std::string& name) { return Paths::join(folder, name + ".pid"); }

// The signals a record may name on its third line; a record without that line restarts by SIGTERM.
struct NamedSignal {
    RestartSignal restart;
    int number;
    std::string_view name;
};
constexpr NamedSignal kRestartSignals[] = {{RestartSignal::reload, SIGHUP, "HUP"}, {RestartSignal::end, SIGTERM, "TERM"}};

const NamedSignal& namedSignal(RestartSignal restart) {
    for (const NamedSignal& each : kRestartSignals)
        if (each.restart == restart) return each;
    return kRestartSignals[1];
}

std::optional<int> signalNamed(std::string_view name) {
    for (const NamedSignal& each : kRestartSignals)
        if (each.name == name) return each.number;
    return std::nullopt;
}

struct Registration {
    pid_t pid = 0;
    std::string executable;
    int restartSignal = SIGTERM;
};

// "<pid>\n<executable>\n" with an optional "<signal name>\n" after it.
std::optional<Registration> parseRegistration(const std::string& content) {
    const std::vector<std::string_view> lines = Text::lines(content);
    if (lines.size() < 2 || lines.size() > 3) return std::nullopt;
    Registration registration;
    auto [end, error] = std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), registration.pid);
    if (error != std::errc() || end != lines[0].data() + lines[0].size() || registration.pid <= 1) return std::nullopt;
    registration.executable = std::string(lines[1]);
    if (registration.executable.empty() || registration.executable.front() != '/') return std::nullopt;
    if (lines.size() == 3) {
        const auto restartSignal = signalNamed(lines[2]);
        if (!restartSignal) return std::nullopt;
        registration.restartSignal = *restartSignal;
    }
    return registration;
}

std::optional<Registration> readRegistration(const std::string& folder, const std::string& name) {
    if (!PrivateFolder::check(folder)) return std::nullopt;
    auto content = Files::readBounded(pidFile(folder, name), kMaxPidFileBytes);
    if (!content) return std::nullopt;
    return parseRegistration(*content);
}

bool signalIfStillRegistered(const Registration& registration) {
    return ProcessInfo::signalIfStill(registration.pid, registration.restartSignal, [&] {
        return ProcessInfo::owner(registration.pid) == ::getuid() &&
               ProcessInfo::executablePath(registration.pid) == registration.executable;
    });
}

}  // namespace

Result<std::string> registryFolder() {
    const Result<std::string> runtime = UserRuntimeFolder::prepare();
    if (!runtime) return Failure{runtime.error()};
    return Paths::join(*runtime, "norva-agents");
}

bool registerSelf(const std::string& name, RestartSignal restartSignal) {
    return registerProcess(name, ::getpid(), restartSignal);
}

bool registerProcess(const std::string& name, pid_t pid, RestartSignal restartSignal) {
    if (!isPlainName(name)) {
        log().log("agent name refused: %{public}s", name);
        return false;
    }
    auto executable = ProcessInfo::executablePath(pid);
    if (!executable || ProcessInfo::owner(pid) != ::getuid()) return false;
    if (executable->find('\n') != std::string::npos) {
        log().log("agent %{public}s: its executable's path holds a line break; not registered", name);
        return false;
    }
    const Result<std::string> folder = registryFolder();
    if (!folder) {
        log().log("agent %{public}s not registered: %{public}s", name, folder.error());
        return false;
    }
    if (!PrivateFolder::make(*folder)) {
        log().log("agent registry folder unusable: %{public}s", *folder);
        return false;
    }
    const std::string record =
        std::to_string(pid) + "\n" + *executable + "\n" + std::string(namedSignal(restartSignal).name) + "\n";
    return Files::writeAtomically(pidFile(*folder, name), record, 0600).ok();
}

void unregister(const std::string& name) {
    if (!isPlainName(name)) return;
    const Result<std::string> folder = registryFolder();
    if (!folder) return;
    auto registration = readRegistration(*folder, name);
    if (registration && registration->pid == ::getpid()) ::unlink(pidFile(*folder, name).c_str());
}

bool restart(const std::string& name) {
    if (!isPlainName(name)) return false;
    const Result<std::string> folder = registryFolder();
    if (!folder) return false;
    auto registration = readRegistration(*folder, name);
    if (!registration) return false;
    if (!signalIfStillRegistered(*registration)) {
        log().log("agent %{public}s: pid %{public}d no longer runs %{public}s; nothing signalled",
                  name, static_cast<std::int64_t>(registration->pid), registration->executable);
        return false;
    }
    log().log("agent %{public}s: pid %{public}d asked to restart (signal %{public}d)", name,
              static_cast<std::int64_t>(registration->pid), static_cast<std::int64_t>(registration->restartSignal));
    return true;
}

}  // namespace platform::SystemAgents

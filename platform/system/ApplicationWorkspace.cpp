#include "platform/system/ApplicationWorkspace.h"

#include "platform/core/Env.h"
#include "platform/saver/Bundle.h"
#include "platform/system/ProcessInfo.h"

#include <QProcess>

#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace platform::ApplicationWorkspace {

namespace {

// The environment as this process's own code sees it, for an application it starts.
QStringList childEnvironment() {
    QStringList entries;
    for (const std::string& entry : Env::forChildren()) entries << QString::fromLocal8Bit(entry.c_str());
    return entries;
}

// The bundle folder that holds an executable at "<bundle>/Contents/MacOS/<file>".
std::optional<std::string> bundleOfExecutable(const std::string& executable) {
    auto slash = executable.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string macOS = executable.substr(0, slash);
    constexpr std::string_view kSuffix = "/Contents/MacOS";
    if (macOS.size() <= kSuffix.size() || macOS.compare(macOS.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return std::nullopt;
    return macOS.substr(0, macOS.size() - kSuffix.size());
}

bool signal(const RunningApplication& application, int number) {
    return ProcessInfo::signalIfStill(application.pid, number, [&] {
        return ProcessInfo::owner(application.pid) == ::getuid() && !isTerminated(application);
    });
}

bool hasIdentifier(const std::string& bundlePath, const std::string& bundleIdentifier) {
    auto bundle = Bundle::at(bundlePath);
    return bundle && bundle->identifier() == bundleIdentifier;
}

// The process as an application when it is this user's and runs from a bundle that `isWanted`
// accepts (given the bundle's path).
std::optional<RunningApplication> applicationOf(pid_t pid,
                                                const std::function<bool(const std::string&)>& isWanted) {
    if (ProcessInfo::owner(pid) != ::getuid()) return std::nullopt;
    auto executable = ProcessInfo::executablePath(pid);
    auto bundlePath = executable ? bundleOfExecutable(*executable) : std::nullopt;
    if (!bundlePath || !isWanted(*bundlePath)) return std::nullopt;
    auto started = ProcessInfo::startTime(pid);
    if (!started) return std::nullopt;  // ended meanwhile
    return RunningApplication{pid, *started, *bundlePath, *executable};
}

}  // namespace

std::vector<RunningApplication> runningApplications(const std::string& bundleIdentifier) {
    std::vector<RunningApplication> found;
    if (bundleIdentifier.empty()) return found;
    std::map<std::string, bool> bundleMatches;  // each Info.plist is read once per scan
    const auto isWanted = [&](const std::string& bundlePath) {
        auto known = bundleMatches.find(bundlePath);
        if (known == bundleMatches.end())
            known = bundleMatches.emplace(bundlePath, hasIdentifier(bundlePath, bundleIdentifier)).first;
        return known->second;
    };
    for (pid_t pid : ProcessInfo::allProcessIDs()) {
        if (auto application = applicationOf(pid, isWanted)) found.push_back(std::move(*application));
    }
    return found;
}

std::optional<RunningApplication> runningApplication(pid_t pid, const std::string& bundleIdentifier) {
    if (bundleIdentifier.empty()) return std::nullopt;
    return applicationOf(pid, [&](const std::string& bundlePath) { return hasIdentifier(bundlePath, bundleIdentifier); });
}

bool isTerminated(const RunningApplication& application) {
    if (ProcessInfo::startTime(application.pid) != application.startTime) return true;
    auto state = ProcessInfo::state(application.pid);
    return !state || *state == 'Z' || *state == 'X';  // a zombie has ended, only its exit is unread
}

bool terminate(const RunningApplication& application) { return signal(application, SIGTERM); }

bool forceTerminate(const RunningApplication& application) { return signal(application, SIGKILL); }

bool openApplication(const std::string& bundlePath, const QStringList& arguments) {
    auto bundle = Bundle::at(bundlePath);
    auto executable = bundle ? bundle->executablePath() : std::nullopt;
    if (!executable) return false;
    QProcess process;
    process.setProgram(QString::fromStdString(*executable));
    process.setArguments(arguments);
    process.setEnvironment(childEnvironment());
    return process.startDetached();
}

}  // namespace platform::ApplicationWorkspace

#include "platform/system/ApplicationWorkspace.h"

#include "platform/saver/Bundle.h"
#include "platform/system/ProcessInfo.h"

#include <QProcess>

#include <unistd.h>

#include <csignal>
#include <map>
#include <mutex>
#include <optional>

namespace platform::ApplicationWorkspace {

namespace {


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

}  // namespace

std::vector<RunningApplication> runningApplications(const std::string& bundleIdentifier) {
    std::vector<RunningApplication> found;
    if (bundleIdentifier.empty()) return found;
    std::map<std::string, bool> bundleMatches;  // each Info.plist is read once per scan
    const uid_t user = ::getuid();
    for (pid_t pid : ProcessInfo::allProcessIDs()) {
        if (ProcessInfo::owner(pid) != user) continue;
        auto executable = ProcessInfo::executablePath(pid);
        auto bundlePath = executable ? bundleOfExecutable(*executable) : std::nullopt;
        if (!bundlePath) continue;
        auto known = bundleMatches.find(*bundlePath);
        if (known == bundleMatches.end()) {
            auto bundle = Bundle::at(*bundlePath);
            bool matches = bundle && bundle->identifier() == bundleIdentifier;
            known = bundleMatches.emplace(*bundlePath, matches).first;
        }
        if (!known->second) continue;
        auto started = ProcessInfo::startTime(pid);
        if (!started) continue;  // ended meanwhile
        found.push_back({pid, *started, *bundlePath, *executable});
    }
    return found;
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
    return QProcess::startDetached(QString::fromStdString(*executable), arguments);
}

}  // namespace platform::ApplicationWorkspace

#include "platform/core/Preferences.h"

#include "platform/core/FileLock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <vector>

namespace platform::Preferences {

namespace {

constexpr const char* kMachineIdPath = "/etc/machine-id";
constexpr const char* kFallbackHostUUID = "00000000-0000-0000-0000-000000000000";

const Logger& log() {
    static const Logger logger("com.norvaworks.savers.platform", "preferences");
    return logger;
}

// A domain names one file inside its folder: nothing that is empty, climbs or crosses folders.
bool isUsableDomain(const std::string& domain) {
    return !domain.empty() && domain != "." && domain != ".." && domain.find('/') == std::string::npos &&
           domain.find('\0') == std::string::npos;
}

// The forced copies of a domain, the user's own first.
std::vector<std::string> forcedPaths(const std::string& domain) {
    const std::string managed = Paths::system("/Library/Managed Preferences");
    const std::string fileName = domain + ".plist";
    std::vector<std::string> paths;
    const std::string user = Paths::loginName();
    if (isUsableDomain(user)) paths.push_back(Paths::join(Paths::join(managed, user), fileName));
    paths.push_back(Paths::join(managed, fileName));
    return paths;
}

std::optional<PlistNode> valueInFile(const std::string& path, const std::string& key) {
    auto root = Plist::readFile(path);
    if (!root || !root->dict()) return std::nullopt;
    const PlistNode* found = root->dict()->find(key);
    if (!found) return std::nullopt;
    return *found;
}

// A domain file as found before a change.
struct DomainFile {
    enum class State { Missing, Readable, Corrupt, Inaccessible };
    State state = State::Missing;
    PlistDict values;
};

DomainFile loadForChange(const std::string& path) {
    Files::ReadError error = Files::ReadError::None;
    const auto bytes = Files::readBounded(path, Files::kDefaultReadCap, &error);
    if (!bytes) {
        if (error == Files::ReadError::Missing) return {DomainFile::State::Missing, {}};
        if (error == Files::ReadError::TooLarge) return {DomainFile::State::Corrupt, {}};
        return {DomainFile::State::Inaccessible, {}};
    }
    auto root = Plist::parse(*bytes);
    if (!root || !root->dict()) return {DomainFile::State::Corrupt, {}};
    return {DomainFile::State::Readable, std::move(*root->dict())};
}

// The domain files this process removed, for the life of the process: never destroyed, since exit
// handlers and static destructors still write preferences.
class RemovedDomains {
public:
    void add(const std::string& path) {
        const std::lock_guard<std::mutex> held(mutex_);
        paths_.insert(path);
    }
    bool contains(const std::string& path) {
        const std::lock_guard<std::mutex> held(mutex_);
        return paths_.count(path) != 0;
    }

private:
    std::mutex mutex_;
    std::set<std::string> paths_;
};

RemovedDomains& removedDomains() {
    static auto* removed = new RemovedDomains;
    return *removed;
}

// Keeps an unreadable domain file beside the new one: "<file>.corrupt-<UTC time>", with a counter
// when that name is taken.
bool moveAside(const std::string& path) { return Files::move(path, Files::asideName(path, "corrupt")); }

}  // namespace

namespace {

// /etc/machine-id as an uppercase UUID; the fallback when it is missing or malformed.
std::string readHostUUID() {
    const auto content = Files::readBounded(kMachineIdPath, 256);
    if (!content) return kFallbackHostUUID;
    std::string hex;
    for (char c : *content) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return kFallbackHostUUID;
        hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (hex.size() != 32) return kFallbackHostUUID;
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace

std::string hostUUID() {
    static const std::string uuid = readHostUUID();  // the machine id does not change while we run
    return uuid;
}

std::string domainPath(const std::string& domain, Host host) {
    if (!isUsableDomain(domain)) return {};
    if (host == Host::Any) return Paths::join(Paths::inHome("Library/Preferences"), domain + ".plist");
    return Paths::join(Paths::inHome("Library/Preferences/ByHost"), domain + "." + hostUUID() + ".plist");
}

std::optional<PlistNode> value(const std::string& key, const std::string& domain, Host host) {
    const std::string path = domainPath(domain, host);
    if (path.empty()) return std::nullopt;
    return valueInFile(path, key);
}

bool setValue(const std::string& key, std::optional<PlistNode> value, const std::string& domain, Host host) {
    std::vector<Change> changes;
    changes.push_back({key, std::move(value)});
    return setValues(std::move(changes), domain, host);
}

bool setValues(std::vector<Change> changes, const std::string& domain, Host host) {
    const std::string path = domainPath(domain, host);
    if (path.empty()) return false;
    const bool onlyRemovals =
        std::none_of(changes.begin(), changes.end(), [](const Change& change) { return change.value.has_value(); });
    if (onlyRemovals && !Files::exists(path)) return true;  // no domain file: nothing to remove
    if (!Files::createFolders(Paths::parent(path))) return false;
    // Read, change and replace as one step, so writers in other threads or processes (the engine
    // shares these files) never lose each other's keys.
    const FileLock lock(FileLock::besideFile(path));
    if (!lock.holdsFileLock()) log().write("preferences: writing " + path + " unlocked: " + lock.error());
    // Asked under the lock, so that a removal this waited for counts; the lock file taking it made
    // again goes with it.
    if (removedDomains().contains(path)) {
        lock.removeLockFile();
        log().write("preferences: not writing " + path + ": this process removed the domain");
        return false;
    }
    DomainFile file = loadForChange(path);
    if (file.state == DomainFile::State::Inaccessible) return false;
    bool changed = false;
    for (Change& change : changes) {
        if (change.value) {
            file.values.set(change.key, std::move(*change.value));
            changed = true;
        } else if (file.values.find(change.key)) {
            file.values.remove(change.key);
            changed = true;
        }
    }
    if (!changed) return true;  // only absent keys to remove: nothing to write

    const auto bytes = Plist::write(PlistNode(std::move(file.values)), Plist::Format::Binary);
    if (!bytes) return false;
    if (file.state == DomainFile::State::Corrupt && !moveAside(path)) return false;
    return Files::writeAtomically(path, *bytes, 0644).ok();
}

bool removeDomain(const std::string& domain, Host host) {
    const std::string path = domainPath(domain, host);
    if (path.empty()) return true;
    // Marked first: a writer that takes the lock after this one sees the mark; one that holds it
    // now finishes before the files go.
    removedDomains().add(path);
    const std::string lockPath = FileLock::besideFile(path);
    if (!Files::exists(path) && !Files::exists(lockPath)) return true;
    const FileLock lock(lockPath);
    if (!lock.holdsFileLock()) log().write("preferences: removing " + path + " unlocked: " + lock.error());
    const bool fileRemoved = Files::removeAll(path);
    const bool lockRemoved = lock.removeLockFile() || !Files::exists(lockPath);
    return fileRemoved && lockRemoved;
}

std::optional<PlistNode> valueInForce(const std::string& key, const std::string& domain) {
    if (!isUsableDomain(domain)) return std::nullopt;
    for (const std::string& path : forcedPaths(domain)) {
        if (auto forced = valueInFile(path, key)) return forced;
    }
    if (auto current = value(key, domain, Host::Current)) return current;
    return value(key, domain, Host::Any);
}

bool isForced(const std::string& key, const std::string& domain) {
    if (!isUsableDomain(domain)) return false;
    for (const std::string& path : forcedPaths(domain)) {
        if (valueInFile(path, key)) return true;
    }
    return false;
}

}  // namespace platform::Preferences

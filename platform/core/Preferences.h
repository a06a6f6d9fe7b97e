#pragma once
// Preference domains stored as property lists, the stand-in for the system's preferences:
//   any host:      "$HOME/Library/Preferences/<domain>.plist"
//   current host:  "$HOME/Library/Preferences/ByHost/<domain>.<HostUUID>.plist"
//   forced:        "<system>/Library/Managed Preferences/<user>/<domain>.plist", then
//                  "<system>/Library/Managed Preferences/<domain>.plist"
// Files are written binary and atomically. Every read goes to disk (no cache), so
// "dropping cached values" is free. A missing or unreadable domain file reads as empty. A domain
// names one file: an empty one, "." or "..", or one with a "/" has no file and holds nothing. A
// domain this process removed stays removed while it runs: its later changes are refused.
#include "platform/core/Plist.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::Preferences {

enum class Host { Any, Current };

// The host identifier used in ByHost file names: /etc/machine-id as an uppercase UUID
// (8-4-4-4-12), or "00000000-0000-0000-0000-000000000000" when that file cannot be read. Read
// once per process.
std::string hostUUID();

std::string domainPath(const std::string& domain, Host host);

// One domain's value for the current user.
std::optional<PlistNode> value(const std::string& key, const std::string& domain, Host host);
// Sets (or removes, for nothing) one value, keeping the domain's other keys; true when the domain
// holds what was asked (removing an absent key writes nothing). A domain file that cannot be read
// as a dictionary is moved aside to "<file>.corrupt-<UTC time>" before the new file is written.
// Writers of one domain file take turns, across threads and processes (platform/core/FileLock.h,
// "<file>.lock" beside it), so none loses another's keys; readers rely on the atomic replace.
bool setValue(const std::string& key, std::optional<PlistNode> value, const std::string& domain, Host host);
// One key's new value, or nothing to remove it.
struct Change {
    std::string key;
    std::optional<PlistNode> value;
};
// Several changes as one read and at most one write of the domain file (none when nothing
// changes), in order, so a reader sees all of them or none; otherwise as setValue.
bool setValues(std::vector<Change> changes, const std::string& domain, Host host);

// Removes the domain file and its lock file, and from now on this process refuses to change the
// domain (a removal of keys it does not hold still counts as done), so that nothing still running
// until the process ends, such as a window saving its frame as it closes, brings it back. True
// when neither file is left.
bool removeDomain(const std::string& domain, Host host);

// The value in force: forced value first, then current host, then any host.
std::optional<PlistNode> valueInForce(const std::string& key, const std::string& domain);
// Whether an administrator forces the key.
bool isForced(const std::string& key, const std::string& domain);

}  // namespace platform::Preferences

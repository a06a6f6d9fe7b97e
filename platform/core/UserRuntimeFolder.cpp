#include "platform/core/UserRuntimeFolder.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/XdgFolders.h"

#include <sys/un.h>
#include <unistd.h>

namespace platform::UserRuntimeFolder {

namespace {

// The longest path a socket address holds (its last byte ends the path).
constexpr std::size_t kMaxSocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

const Logger& log() {
    static const Logger logger("com.norvaworks.savers.platform", "runtime-folder");
    return logger;
}

// The variable's value when it is an absolute path, else `fallback`.
std::string absolutePathIn(const char* variable, const std::string& fallback) {
    auto configured = Env::get(variable);
    if (configured && !configured->empty() && configured->front() == '/') return *configured;
    return fallback;
}

std::string userIdText() { return std::to_string(::getuid()); }

// Done when a socket named with kMaxSocketNameBytes in `folder` fits a socket address.
Status roomForSocket(const std::string& folder) {
    if (folder.size() + 1 + kMaxSocketNameBytes <= kMaxSocketPathBytes) return {};
    return Failure{"cannot use the folder " + folder + ": its path is too long for a socket address"};
}

// `folder` when it is this user's own and a socket name fits in it; otherwise why not.
Result<std::string> usable(const std::string& folder) {
    if (const Status room = roomForSocket(folder); !room) return Failure{room.error()};
    if (const Status own = PrivateFolder::check(folder); !own) return Failure{own.error()};
    return folder;
}

// A folder that the environment or the system names for this user, refused: said in the log, as
// the user may expect it to be used.
Failure passedOver(const std::string& why) {
    log().log("runtime folder: passed over %{public}s", why);
    return Failure{why};
}

// The folder $XDG_RUNTIME_DIR names, when it is usable; otherwise why not.
Result<std::string> namedByVariable(const std::optional<std::string>& runtimeDir) {
    if (!runtimeDir) return Failure{"$XDG_RUNTIME_DIR is not set"};
    if (runtimeDir->empty() || runtimeDir->front() != '/')
        return passedOver("$XDG_RUNTIME_DIR (" + *runtimeDir + "): it is not an absolute path");
    const Result<std::string> folder = usable(*runtimeDir);
    if (!folder) return passedOver("$XDG_RUNTIME_DIR: " + folder.error());
    return folder;
}

// The user's session folder, when the system made one and it is usable; otherwise why not.
Result<std::string> sessionFolderOfUser(const std::string& sessionFolders) {
    const std::string folder = Paths::join(sessionFolders, userIdText());
    if (!Files::exists(folder)) return Failure{"there is no folder " + folder};
    const Result<std::string> usableFolder = usable(folder);
    if (!usableFolder) return passedOver(usableFolder.error());
    return usableFolder;
}

// "<parent>/norva-<uid>", made and checked as this user's own; otherwise why not. `makeParent`: the
// parent is made too when missing.
Result<std::string> privateFolderIn(const std::string& parent, bool makeParent) {
    const std::string folder = Paths::join(parent, "norva-" + userIdText());
    if (const Status room = roomForSocket(folder); !room) return Failure{room.error()};
    if (makeParent && !Files::createFolders(parent)) return Failure{"cannot create the folder " + parent};
    if (const Status made = PrivateFolder::make(folder); !made) return Failure{made.error()};
    return folder;
}

}  // namespace

Places ofThisProcess() {
    return Places{.runtimeDir = Env::get("XDG_RUNTIME_DIR"),
                  .sessionFolders = absolutePathIn(kSessionFoldersVariable, "/run/user"),
                  .temporaryFolder = absolutePathIn("TMPDIR", "/tmp"),
                  .cacheHome = XdgFolders::cacheHome()};
}

Result<std::string> prepare(const Places& places) {
    const Result<std::string> named = namedByVariable(places.runtimeDir);
    if (named) return named;
    const Result<std::string> session = sessionFolderOfUser(places.sessionFolders);
    if (session) return session;
    const Result<std::string> temporary = privateFolderIn(places.temporaryFolder, false);
    if (temporary) return temporary;
    const Result<std::string> cache = privateFolderIn(places.cacheHome, true);
    if (cache) return cache;
    return Failure{"no runtime folder of this user's own: " + named.error() + "; " + session.error() + "; " +
                   temporary.error() + "; " + cache.error()};
}

Result<std::string> prepare() { return prepare(ofThisProcess()); }

}  // namespace platform::UserRuntimeFolder

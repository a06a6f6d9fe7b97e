#include "platform/core/UserRuntimeFolder.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/XdgFolders.h"

#include <sys/un.h>
#include <unistd.h>

namespace platform::UserRuntimeFolder {

namespace {

// The longest path a socket address holds (its last byte ends the path).
constexpr std::size_t kMaxSocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

std::string temporaryFolder() {
    auto configured = Env::get("TMPDIR");
    if (configured && !configured->empty() && configured->front() == '/') return *configured;
    return "/tmp";
}

// The session's folder, when $XDG_RUNTIME_DIR names one; otherwise why not.
Result<std::string> sessionFolder(const std::optional<std::string>& runtimeDir) {
    if (!runtimeDir) return Failure{"$XDG_RUNTIME_DIR is not set"};
    if (runtimeDir->empty() || runtimeDir->front() != '/')
        return Failure{"$XDG_RUNTIME_DIR (" + *runtimeDir + ") is not an absolute path"};
    if (!Files::isFolder(*runtimeDir)) return Failure{"$XDG_RUNTIME_DIR (" + *runtimeDir + ") is not a folder"};
    return *runtimeDir;
}

// "<parent>/norva-<uid>", made and checked as this user's own; otherwise why not. `makeParent`: the
// parent is made too when missing.
Result<std::string> privateFolderIn(const std::string& parent, bool makeParent) {
    const std::string folder = Paths::join(parent, "norva-" + std::to_string(::getuid()));
    if (folder.size() + 1 + kMaxSocketNameBytes > kMaxSocketPathBytes)
        return Failure{"cannot use the folder " + folder + ": its path is too long for a socket address"};
    if (makeParent && !Files::createFolders(parent)) return Failure{"cannot create the folder " + parent};
    if (const Status made = PrivateFolder::make(folder); !made) return Failure{made.error()};
    return folder;
}

}  // namespace

Places ofThisProcess() {
    return Places{.runtimeDir = Env::get("XDG_RUNTIME_DIR"),
                  .temporaryFolder = temporaryFolder(),
                  .cacheHome = XdgFolders::cacheHome()};
}

Result<std::string> prepare(const Places& places) {
    const Result<std::string> session = sessionFolder(places.runtimeDir);
    if (session) return session;
    const Result<std::string> temporary = privateFolderIn(places.temporaryFolder, false);
    if (temporary) return temporary;
    const Result<std::string> cache = privateFolderIn(places.cacheHome, true);
    if (cache) return cache;
    return Failure{"no runtime folder of this user's own: " + session.error() + "; " + temporary.error() + "; " +
                   cache.error()};
}

Result<std::string> prepare() { return prepare(ofThisProcess()); }

}  // namespace platform::UserRuntimeFolder

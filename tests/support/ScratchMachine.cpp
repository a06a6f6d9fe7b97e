#include "tests/support/ScratchMachine.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/QtPlatformChoice.h"
#include "platform/core/UserRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {

// Names the parent's scratch root in a test process that a test started.
constexpr const char* kParentsMachine = "NORVA_TEST_PARENTS_MACHINE";

ScratchFolders folders;
bool parentsMachine = false;

// What would lead a test past its scratch machine or steer the programs it runs.
constexpr const char* kReachingPast[] = {
    "XDG_CONFIG_HOME",      "XDG_DATA_HOME",       "XDG_CACHE_HOME",         "XDG_STATE_HOME",
    "LUMORA_TEST_HOME",     "LUMORA_SHOW_GUIDE",   "LUMORA_SHOT_SCROLL",     "LUMORA_MAIN_BUNDLE",
    "LUMORA_APP_RESOURCES", "NORVA_EFFECT",        "NORVA_TEST_DESKTOP_DIR", "NORVA_GENERIC_DESKTOP",
    "NORVA_SNAPSHOT_DIR",   "LIVE_PREVIEW_BACKGROUND",
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "cannot prepare the test's scratch machine: %s\n", why.c_str());
    std::exit(2);
}

void set(const char* name, const std::string& value) {
    if (!platform::Env::setBeforeThreads(name, value)) fail(std::string("cannot set ") + name + " (threads run)");
}

void removeRoot() { platform::Files::removeAll(folders.root); }

void makeOwnMachine() {
    std::string pattern = "/tmp/norva-test.XXXXXX";
    if (!mkdtemp(pattern.data())) fail("cannot create a scratch folder in /tmp");
    folders = {pattern, pattern + "/home", pattern + "/system"};
    std::atexit(removeRoot);
    // Every process started from here on works on this machine, and this process removes it: also
    // one that ends without its exit handlers (a death test's, a killed one).
    set(kParentsMachine, folders.root);
    set("HOME", folders.home);
    set("NORVA_SYSTEM_ROOT", folders.systemRoot);
    // The user's session folder lies in the machine ("<root>/run-user/<uid>", none until a test
    // makes it), never the real one in /run/user.
    set(platform::UserRuntimeFolder::kSessionFoldersVariable, pattern + "/run-user");
    for (const char* name : kReachingPast)
        if (!platform::Env::unsetBeforeThreads(name)) fail(std::string("cannot unset ") + name + " (threads run)");
}

}  // namespace

void prepareScratchMachine() {
    if (const auto parents = platform::Env::get(kParentsMachine)) {
        folders = {*parents, platform::Env::get("HOME").value_or(""),
                   platform::Env::get("NORVA_SYSTEM_ROOT").value_or("")};
        parentsMachine = true;
    } else {
        makeOwnMachine();
    }
    platform::chooseMediaBackend();
}

const ScratchFolders& scratchFolders() { return folders; }

std::string makeSessionFolder() {
    const auto sessionFolders = platform::Env::get(platform::UserRuntimeFolder::kSessionFoldersVariable);
    if (!sessionFolders) return {};
    const std::string folder = *sessionFolders + "/" + std::to_string(::getuid());
    if (!platform::Files::createFolders(folder) || ::chmod(folder.c_str(), 0700) != 0) return {};
    return folder;
}

bool onParentsMachine() { return parentsMachine; }

void handMachineTo(QProcessEnvironment& child) {
    child.insert(kParentsMachine, QString::fromStdString(folders.root));
}

}  // namespace testsupport

#pragma once
// The test process's own machine. Before the process starts its first thread, main() makes a fresh
// scratch root holding a home folder and a system root, points HOME and NORVA_SYSTEM_ROOT at them,
// and removes what would reach past them: the XDG folder variables (so they follow the scratch
// home) and the switches that steer our programs (test mode, a chosen effect or bundle, ...).
// QT_MEDIA_BACKEND is chosen as the app chooses it. A test process that a test started
// (ChildTest) works on its parent's machine instead, with the environment its parent gave it.
// The process environment never changes after that: what a test needs to read differently goes
// through platform::Env::ScopedOverride, and child processes get theirs at exec.
#include <QProcessEnvironment>

#include <string>

namespace testsupport {

// In main(), before anything starts a thread. Ends the process (status 2, one line on stderr) when
// it cannot be done. Removes the scratch root when the process exits normally.
void prepareScratchMachine();

struct ScratchFolders {
    std::string root;        // holds the two others
    std::string home;        // $HOME
    std::string systemRoot;  // $NORVA_SYSTEM_ROOT
};

// The folders prepareScratchMachine() made, or took over from the parent; empty texts before it ran.
const ScratchFolders& scratchFolders();

// The user's session folder on this machine, made now as the system makes it in /run/user
// ("<root>/run-user/<uid>", mode 0700; UserRuntimeFolder.h); empty when it cannot be made.
std::string makeSessionFolder();

// Whether this process works on its parent's machine (the parent owns the folders).
bool onParentsMachine();

// The environment of a test process started by this one, so that it works on this machine.
void handMachineTo(QProcessEnvironment& child);

}  // namespace testsupport

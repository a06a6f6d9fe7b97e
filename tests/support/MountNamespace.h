#pragma once
// Wrappers (a program and its arguments, for ChildTest's runTestInChild or a QProcess) that run a
// child process in a mount namespace of its own, where what it sees of the file system differs
// from what every other process sees. Only root may make one here.
#include <QStringList>

#include <string>
#include <vector>

namespace testsupport::MountNamespace {

// Whether a child can run through `wrapper` (one of those below) here; otherwise why not.
bool works(const QStringList& wrapper, std::string* whyNot);

// A fresh, empty /tmp (mode 1777, as /tmp is), with the folders of `kept` that lie in the real /tmp
// mounted back at their paths: the test's build folder and scratch machine stay where they are,
// wherever the clone lies.
QStringList withOwnTmp(const std::vector<std::string>& kept);

// An empty /proc: the child cannot read what /proc tells of a process (/proc/self/exe,
// /proc/self/task), as in a hardened or minimal container; it starts in `workingFolder`.
QStringList withoutProc(const std::string& workingFolder);

}  // namespace testsupport::MountNamespace

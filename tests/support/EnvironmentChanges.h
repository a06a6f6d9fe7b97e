#pragma once
// Every change of the process environment that any code of a test program makes (setenv,
// unsetenv, putenv, clearenv, whether from our code, Qt or another library) is noted here, with
// the threads the process ran at the time: one made while more than one runs is a fault, as glibc
// can move or free the environment array under another thread's getenv then. The test program itself defines those four functions, so every caller
// reaches them first; each change is then made by the C library as usual.
#include <string>
#include <vector>

namespace testsupport::EnvironmentChanges {

struct Change {
    std::string call;  // "setenv", "unsetenv", "putenv" or "clearenv"
    std::string name;  // the variable ("-" for clearenv)
    int threads = 0;   // threads running when it was made
};

// The changes made since the last take, oldest first; the journal is then empty.
std::vector<Change> takeAll();
// The same, only those made while more than one thread ran.
std::vector<Change> takeThreaded();

// "setenv HOME with 3 threads; unsetenv TMPDIR with 2 threads".
std::string describe(const std::vector<Change>& changes);

}  // namespace testsupport::EnvironmentChanges

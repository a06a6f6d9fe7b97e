#pragma once
// The command-line modes of the app: the flags are tested in a fixed order, the first mode whose
// arguments are all there runs instead of the normal start-up and gives the process's exit status.
// Called by the program entry once the application object exists. Main thread.
#include <QStringList>

#include <optional>

namespace CommandLineModes {

// The exit status of the mode that ran (its event loop, when it needs one, has run and ended);
// nothing when no mode applies and the normal start-up should follow.
std::optional<int> run(const QStringList& arguments);

}  // namespace CommandLineModes

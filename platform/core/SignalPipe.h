#pragma once
// Signals as bytes on the process's one pipe, for whichever event loop watches it (Qt's in
// TerminationSignals.h, the Qt-free EventLoop.h in the engine's supervisor): a routed signal's
// handler (a real one, never an ignored disposition, so a program this process starts gets the
// default disposition back when it is executed) only writes the signal's number, and take() gives
// the numbers that came, in order. Main thread only.
#include <vector>

namespace platform::SignalPipe {

// The end to watch for reading; the pipe is made at the first call and kept. -1 when it cannot be
// made.
int readEnd();
// From now on the signal writes its number to the pipe. False when there is no pipe.
bool route(int signalNumber);
// The signal's default disposition comes back.
void restoreDefault(int signalNumber);
// The signals received since the last call, in order.
std::vector<int> take();

}  // namespace platform::SignalPipe

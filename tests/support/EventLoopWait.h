#pragma once
// Waiting in a test for something that arrives through the event loop (a child process's output,
// a socket's bytes, a signal's delivery), with a deadline.
#include <functional>

namespace testsupport {

// Turns the event loop until `done` holds or `timeoutMilliseconds` have passed; whether `done`
// holds at the end.
bool waitUntil(const std::function<bool()>& done, int timeoutMilliseconds = 5000);

}  // namespace testsupport

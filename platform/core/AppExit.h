#pragma once
// The one way the app ends itself: standard output and error are flushed, then the application's
// event loops end with the code on the main thread (posted there when asked from another thread),
// and `main` returns that code. The first code asked for wins; later requests change nothing.
// Never exit() from a slot or a worker thread.
namespace platform::AppExit {

// Any thread. Before the event loop runs, the request waits for it and ends it at once.
void exit(int code);

// Whether an exit was asked for, and its code (0 when none was).
bool requested();
int requestedCode();

// Tests: forget an earlier request.
void resetForTesting();

}  // namespace platform::AppExit

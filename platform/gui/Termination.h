#pragma once
// Requests to end the app go through one place: the app's quit rules (installed by the application
// delegate) answer each request with "now" or "cancel"; "now" ends the app through the one exit
// path with status 0. Without rules every request ends the app. Main thread only.
#include <functional>

namespace platform::Termination {

enum class Request {
    ordinary,    // Ctrl+Q, "Close <product name> Window": the rules may turn it into closing a window
    completely,  // "Quit <product name> Completely", the menu-bar item's Quit: the rules quit at once
    system,      // SIGTERM, the end of the desktop session: quits at once
};

enum class Reply { now, cancel };

using Rules = std::function<Reply(Request)>;

// Replaces the quit rules (an empty function removes them).
void setRules(Rules rules);

// Asks the rules and ends the app when they answer "now". Returns their answer.
Reply terminate(Request request);

}  // namespace platform::Termination

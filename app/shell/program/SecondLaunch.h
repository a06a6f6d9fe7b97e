#pragma once
// What a later launch of the app hands to the copy that already runs, and how that copy acts on
// it: the later launch's "norvasavers:" URLs are opened; an ordinary start reopens the settings
// window; a background start (the login item) hands over nothing. A copy that moves the app into
// Applications asks the running copy to quit (AppInstance.h). Main thread only.
#include "app/system/AppInstance.h"

#include <QByteArray>
#include <QStringList>

#include <string>
#include <vector>

class AppDelegate;

namespace SecondLaunch {

// The name the running copy claims (platform::SingleInstance).
inline constexpr const char* kInstanceName = AppInstance::kName;
inline constexpr const char* kReopen = "reopen";

// The messages for the process's arguments (the program path first).
std::vector<std::string> messages(const QStringList& arguments);

// Acts on one message: "reopen" reopens, a "norvasavers:" URL is opened, "quit" quits the app
// completely (logged); anything else is logged and dropped.
void deliver(const QByteArray& message, AppDelegate& delegate);

}  // namespace SecondLaunch

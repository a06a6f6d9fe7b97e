#pragma once
// What a desktop session does with the XDG autostart folder at login, for the tests and benchmarks
// that log a scratch user in: the command line of each entry the session starts (each Exec value
// read back through the test support's DesktopEntryCommand, as the session's autostart reads it).
#include <string>
#include <vector>

namespace autostart {

struct Entry {
    std::string fileName;              // "com.norvaworks.savers.helper.desktop"
    std::vector<std::string> command;  // the program first, then its arguments
};

// "<XDG config home>/autostart".
std::string folder();

// The entries a session starts, in file-name order: every "*.desktop" file of the folder whose
// [Desktop Entry] group is of Type Application, is not Hidden nor X-GNOME-Autostart-enabled=false,
// and has an Exec line that reads as a command.
std::vector<Entry> sessionEntries(const std::string& autostartFolder = folder());

}  // namespace autostart

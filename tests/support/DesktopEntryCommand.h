#pragma once
// What a desktop session does with an autostart entry: reads its "Exec" value back (the key file's
// string unescaping, the "%%" field code, then the shell-like argument split, through GLib as the
// session's autostart does) and runs the command.
#include <QProcess>

#include <string>
#include <vector>

namespace testsupport {

// The arguments of the entry's Exec line; empty when the file or the line cannot be read.
std::vector<std::string> execArguments(const std::string& entryPath);

// Starts the entry's command in the environment; false when it has none or it did not start.
bool startEntry(QProcess& process, const std::string& entryPath, const QProcessEnvironment& environment);

}  // namespace testsupport

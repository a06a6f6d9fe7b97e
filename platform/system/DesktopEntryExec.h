#pragma once
// The "Exec" value of a desktop entry, quoted as the Desktop Entry rules ask: an argument with a
// reserved character goes in double quotes, where '"', '`', '$' and '\' take a backslash; a literal
// '%' is written "%%". The value is then escaped as every desktop-entry string is ('\' as "\\",
// newline, tab and carriage return as "\n", "\t", "\r"), so a backslash inside quotes is written
// as four.
#include <string>
#include <vector>

namespace platform::DesktopEntryExec {

// One argument as the Exec command line holds it (before string escaping).
std::string quoteArgument(const std::string& argument);

// The whole value for "Exec=": the arguments quoted, joined by spaces, string-escaped.
std::string value(const std::vector<std::string>& arguments);

}  // namespace platform::DesktopEntryExec

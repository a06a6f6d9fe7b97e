#pragma once
// What the report says about the system: the operating system's name and version, the machine.
#include <string>

namespace Diagnostics {

// PRETTY_NAME of "<system root>/etc/os-release", else NAME and VERSION_ID; "?" when neither.
std::string operatingSystemVersion();
// The machine field of uname ("x86_64").
std::string machineName();

}  // namespace Diagnostics

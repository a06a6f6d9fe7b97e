#pragma once
// What the report says about the system: the operating system's name and version, the machine.
#include <string>
#include <string_view>

namespace Diagnostics {

// The running system's os-release files in the order they are read: the second only when the
// first cannot be read. Never under the system root: they describe the machine, not the suite.
inline constexpr const char* kOsReleasePaths[] = {"/etc/os-release", "/usr/lib/os-release"};

// The name in os-release text: PRETTY_NAME, else NAME and VERSION_ID, else NAME; "?" when it names
// nothing. Lines are KEY=value, the value bare or in single or double quotes (backslash escapes
// within); empty lines and lines starting with "#" are skipped.
std::string operatingSystemName(std::string_view osRelease);
// operatingSystemName() of the running system's os-release (kOsReleasePaths); "?" when neither
// file can be read.
std::string operatingSystemVersion();
// The machine field of uname ("x86_64").
std::string machineName();

}  // namespace Diagnostics

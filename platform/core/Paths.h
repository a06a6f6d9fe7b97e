#pragma once
// Where things live: the home folder and the system root that stands in for "/".
#include <string>
#include <string_view>

namespace platform::Paths {

// The process's home folder: $HOME when set and not empty, else the user database's entry.
std::string home();

// The login home folder that the user database records for the current user id; empty when the
// database has no record.
std::string loginHome();
// The login name that the user database records for the current user id; empty when the database
// has no record.
std::string loginName();

// The folder that stands in for "/" (the shared folder, the engine's system place, the machine's
// preferences): $NORVA_SYSTEM_ROOT when set and not empty, else "<XDG data home>/lumora/system".
// Every program and every way of starting one sees the same folder.
std::string systemRoot();

// An absolute system path such as "/Users/Shared/NorvaSavers" under the system root. Facts about
// the running system (/etc/os-release, /proc) are never read through it.
std::string system(std::string_view absolutePath);

// A path under the home folder ("Library/Screen Savers" -> "<home>/Library/Screen Savers").
std::string inHome(std::string_view relativePath);

// "<a>/<b>" with exactly one separator between them.
std::string join(std::string_view folder, std::string_view name);

// The folder part of a path ("/a/b/c" -> "/a/b"); "." when there is none.
std::string parent(std::string_view path);

// The last path component ("/a/b.effect/" -> "b.effect").
std::string lastComponent(std::string_view path);

}  // namespace platform::Paths

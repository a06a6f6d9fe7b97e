#pragma once
// SHA-256 of a file, read in pieces so a file of any size costs a fixed amount of memory.
#include <optional>
#include <string>

namespace platform::FileDigest {

// The lowercase hex SHA-256 of the regular file at the path. Nothing when it is missing, not a
// regular file (a symlink, FIFO or device is never opened for reading) or cannot be read.
std::optional<std::string> sha256(const std::string& path);

}  // namespace platform::FileDigest

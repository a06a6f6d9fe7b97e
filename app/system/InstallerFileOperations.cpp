#include "app/system/InstallerFileOperations.h"

#include "platform/core/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Installer::FileOperations {

namespace fs = std::filesystem;

void copyBundle(const std::string& from, const std::string& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void putInPlace(const std::string& prepared, const std::string& destination) {
    if (!platform::Files::exists(destination)) {
        fs::rename(prepared, destination);
        return;
    }
    if (::renameat2(AT_FDCWD, prepared.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) != 0) {
        throw fs::filesystem_error("cannot replace", destination, prepared,
                                   std::error_code(errno, std::generic_category()));
    }
    // The old bundle now sits at the prepared path; a leftover is cleared by the next attempt.
    platform::Files::removeAll(prepared);
}

bool isPresent(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace Installer::FileOperations

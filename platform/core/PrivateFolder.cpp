#include "platform/core/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::PrivateFolder {

namespace {

Failure refused(const std::string& folder, const std::string& reason) {
    return Failure{"cannot use the folder " + folder + ": " + reason};
}

}  // namespace

Status check(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return refused(folder, std::strerror(errno));
    if (S_ISLNK(info.st_mode)) return refused(folder, "it is a symbolic link");
    if (!S_ISDIR(info.st_mode)) return refused(folder, "it is not a folder");
    if (info.st_uid != ::getuid()) return refused(folder, "it belongs to user " + std::to_string(info.st_uid));
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return refused(folder, "other users can write in it");
    return {};
}

Status make(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Failure{"cannot create the folder " + folder + ": " + std::strerror(errno)};
    return check(folder);
}

}  // namespace platform::PrivateFolder

// Reading the store from its file, with the real cause of each failure.
#include "platform/wallpaper/WallpaperStore.h"

#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::WallpaperStore {

namespace {

using Kind = ReadFailure::Kind;
using Files::ReadError;

constexpr std::size_t kReadCap = Files::kDefaultReadCap;

std::string sizeText(std::size_t bytes) { return std::to_string(bytes / (1024u * 1024u)) + " MiB"; }

// What sits at the path instead of a regular file: "a FIFO", "a folder", ...; null when unknown.
const char* specialKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return nullptr;
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    return nullptr;
}

std::string notRegular(const std::string& path) {
    const char* kind = specialKind(path);
    return kind ? std::string("it is ") + kind + ", not a regular file" : "it is not a regular file";
}

// Why a path that exists cannot be opened or read: a symlink loop, else the system's own words.
ReadFailure unreadable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ELOOP)
        return {Kind::SymlinkLoop, "it is a symbolic link that loops"};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {Kind::Unreadable, std::string("it cannot be opened: ") + std::strerror(errno)};
    ::close(fd);
    return {Kind::Unreadable, "reading it failed"};
}

ReadFailure fileFailure(const std::string& path, ReadError error) {
    switch (error) {
    case ReadError::Missing:
        return {Kind::Missing, "there is no file at that path"};
    case ReadError::NotRegular:
        return {Kind::NotRegular, notRegular(path)};
    case ReadError::TooLarge:
        return {Kind::TooLarge, "it is larger than " + sizeText(kReadCap)};
    case ReadError::None:
    case ReadError::Unreadable:
        break;
    }
    return unreadable(path);
}

// "an array", "a string", ...: the kind of a property-list value, for a sentence.
std::string kindOf(const PlistNode& node) {
    if (node.dict()) return "a dictionary";
    if (node.array()) return "an array";
    if (node.is<std::string>()) return "a string";
    if (node.is<bool>()) return "a boolean";
    if (node.is<double>()) return "a real number";
    if (node.is<PlistDate>()) return "a date";
    if (node.is<PlistData>()) return "data";
    if (node.is<PlistUid>()) return "a UID";
    return "an integer";
}

}  // namespace

std::optional<PlistNode> readStore(const std::string& path, ReadFailure* failure) {
    ReadError error = ReadError::None;
    const std::optional<std::string> bytes = Files::readBounded(path, kReadCap, &error);
    ReadFailure found;
    std::optional<PlistNode> store;
    if (!bytes) {
        found = fileFailure(path, error);
    } else if (store = Plist::parse(*bytes); !store) {
        found = {Kind::NotPropertyList, "it is not a property list"};
    } else if (!store->dict()) {
        found = {Kind::NotDictionary, "its top level is " + kindOf(*store) + ", not a dictionary"};
        store.reset();
    } else {
        return store;
    }
    if (failure) *failure = std::move(found);
    return std::nullopt;
}

}  // namespace platform::WallpaperStore

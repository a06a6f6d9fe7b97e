#include "platform/system/BundleContents.h"

#include "platform/core/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

namespace platform::BundleContents {

namespace {

void setProblem(std::string* problem, std::string text) {
    if (problem) *problem = std::move(text);
}

// The names in a folder, or nothing when it cannot be read to the end.
std::optional<std::vector<std::string>> namesIn(const std::string& folder) {
    DIR* handle = ::opendir(folder.c_str());
    if (!handle) return std::nullopt;
    std::vector<std::string> names;
    errno = 0;
    while (dirent* entry = ::readdir(handle)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
        errno = 0;
    }
    bool complete = errno == 0;
    ::closedir(handle);
    if (!complete) return std::nullopt;
    return names;
}

std::optional<std::string> linkText(const std::string& path) {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

std::optional<std::vector<Entry>> list(const std::string& root, std::string* problem) {
    std::vector<Entry> entries;
    std::vector<std::string> pending{""};  // folders still to walk, relative to root
    while (!pending.empty()) {
        std::string folder = std::move(pending.back());
        pending.pop_back();
        auto names = namesIn(folder.empty() ? root : Paths::join(root, folder));
        if (!names) {
            setProblem(problem, "cannot list " + (folder.empty() ? std::string(".") : folder));
            return std::nullopt;
        }
        for (auto& name : *names) {
            std::string relative = folder.empty() ? name : folder + "/" + name;
            std::string full = Paths::join(root, relative);
            struct stat info {};
            if (::lstat(full.c_str(), &info) != 0) {
                setProblem(problem, "cannot read " + relative);
                return std::nullopt;
            }
            if (S_ISDIR(info.st_mode)) {
                pending.push_back(std::move(relative));
            } else if (S_ISREG(info.st_mode)) {
                entries.push_back({std::move(relative), Entry::Kind::File, {}});
            } else if (S_ISLNK(info.st_mode)) {
                auto target = linkText(full);
                if (!target) {
                    setProblem(problem, "cannot read the link " + relative);
                    return std::nullopt;
                }
                entries.push_back({std::move(relative), Entry::Kind::Symlink, std::move(*target)});
            } else {
                entries.push_back({std::move(relative), Entry::Kind::Special, {}});
            }
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relativePath < b.relativePath; });
    return entries;
}

bool resolvesInside(const std::string& root, const std::string& relativePath) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(Paths::join(root, relativePath), error);
    if (error) return false;  // dangling, or a loop
    const std::string text = resolved.string();
    return text == root || (text.size() > root.size() && text.compare(0, root.size(), root) == 0 &&
                            (root == "/" || text[root.size()] == '/'));
}

}  // namespace platform::BundleContents

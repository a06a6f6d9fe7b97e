#include "platform/core/Paths.h"

#include "platform/core/Env.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform::Paths {

std::string loginHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

std::string home() {
    auto fromEnvironment = Env::get("HOME");
    if (fromEnvironment && !fromEnvironment->empty()) return *fromEnvironment;
    return loginHome();
}

std::string join(std::string_view folder, std::string_view name) {
    std::string result(folder);
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (result.empty()) return std::string(name);
    if (result != "/") result += '/';
    result += name;
    return result;
}

std::string system(std::string_view absolutePath) {
    auto root = Env::get("NORVA_SYSTEM_ROOT");
    if (!root || root->empty()) return std::string(absolutePath);
    return join(*root, absolutePath);
}

std::string inHome(std::string_view relativePath) { return join(home(), relativePath); }

std::string parent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos || path == "/") return std::string(path);
    return std::string(path.substr(slash + 1));
}

}  // namespace platform::Paths

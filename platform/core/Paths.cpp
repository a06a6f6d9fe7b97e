#include "platform/core/Paths.h"

#include "platform/core/Env.h"
#include "platform/core/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace platform::Paths {

namespace {

// One text field of the user database's record for the current user id; empty without a record.
std::string loginRecordField(char* passwd::*field) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !(found->*field))
        return {};
    return found->*field;
}

}  // namespace

std::string loginHome() { return loginRecordField(&passwd::pw_dir); }

std::string loginName() { return loginRecordField(&passwd::pw_name); }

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

std::string systemRoot() {
    auto root = Env::get("NORVA_SYSTEM_ROOT");
    if (root && !root->empty()) return *root;
    return join(XdgFolders::dataHome(), "lumora/system");
}

std::string system(std::string_view absolutePath) { return join(systemRoot(), absolutePath); }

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

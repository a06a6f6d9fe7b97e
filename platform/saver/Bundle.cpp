#include "platform/saver/Bundle.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/saver/SharedObjects.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string normalizedFolderPath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) absolute = fs::path(path);
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return absolute.string();
}

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Executables opened so far, by their real path. Never closed: classes, vtables and code of a
// plug-in stay valid for the life of the process.
struct LoadedExecutables {
    std::mutex mutex;
    std::map<std::string, void*> handles;
};

LoadedExecutables& loadedExecutables() {
    static LoadedExecutables* instance = new LoadedExecutables;
    return *instance;
}

std::optional<std::string> realPath(const std::string& path) {
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    if (error) return std::nullopt;
    return real.string();
}

void* loadedHandle(const std::string& realExecutablePath) {
    LoadedExecutables& loaded = loadedExecutables();
    std::lock_guard lock(loaded.mutex);
    auto found = loaded.handles.find(realExecutablePath);
    return found == loaded.handles.end() ? nullptr : found->second;
}

}  // namespace

std::optional<Bundle> Bundle::at(const std::string& path) {
    std::string folder = normalizedFolderPath(path);
    auto root = Plist::readFile(Paths::join(folder, "Contents/Info.plist"), kMaxInfoPlistBytes);
    if (!root || !root->dict()) return std::nullopt;
    return Bundle(std::move(folder), std::move(*root->dict()));
}

std::optional<Bundle> Bundle::containing(const void* address) {
    const fs::path file = SharedObjects::pathContaining(address);
    if (file.empty()) return std::nullopt;
    for (fs::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "MacOS" && folder.parent_path().filename() == "Contents")
            return at(folder.parent_path().parent_path().string());
    }
    return std::nullopt;
}

std::optional<std::string> Bundle::identifier() const {
    const PlistNode* value = object("CFBundleIdentifier");
    return value ? value->string() : std::nullopt;
}

const PlistNode* Bundle::object(std::string_view key) const { return info_.find(key); }

std::string Bundle::resourcePath() const { return Paths::join(path_, "Contents/Resources"); }

std::optional<std::string> Bundle::resource(std::string_view name, std::string_view extension) const {
    std::string file(name);
    if (!extension.empty()) file += "." + std::string(extension);
    std::string candidate = Paths::join(resourcePath(), file);
    if (!Files::exists(candidate)) return std::nullopt;
    return candidate;
}

std::optional<std::string> Bundle::executablePath() const {
    const PlistNode* value = object("CFBundleExecutable");
    std::optional<std::string> name = value ? value->string() : std::nullopt;
    if (!name || !isPlainFileName(*name)) return std::nullopt;
    return Paths::join(path_, "Contents/MacOS/" + *name);
}

void* Bundle::nativeHandle() const {
    auto executable = executablePath();
    if (!executable) return nullptr;
    auto real = realPath(*executable);
    return real ? loadedHandle(*real) : nullptr;
}

bool Bundle::load() {
    loadError_.clear();
    auto executable = executablePath();
    if (!executable) {
        loadError_ = "the bundle " + path_ + " names no executable";
        return false;
    }
    auto real = realPath(*executable);
    if (!real || !Files::isRegularFile(*real)) {  // dlopen of a FIFO would block
        loadError_ = "no executable file at " + *executable;
        return false;
    }
    if (loadedHandle(*real)) return true;

    dlerror();
    void* handle = dlopen(real->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        loadError_ = message ? message : "cannot load " + *executable;
        return false;
    }
    LoadedExecutables& loaded = loadedExecutables();
    std::lock_guard lock(loaded.mutex);
    loaded.handles.emplace(*real, handle);  // a concurrent load of the same file got the same handle
    return true;
}

const RegisteredClass* Bundle::principalClass() {
    const PlistNode* value = object("NSPrincipalClass");
    std::optional<std::string> name = value ? value->string() : std::nullopt;
    if (!name) return nullptr;
    return classNamed(*name);
}

const RegisteredClass* Bundle::classNamed(std::string_view name) {
    if (!load()) return nullptr;
    const ClassRegistry* registry = ClassRegistry::ofHandle(nativeHandle());
    return registry ? registry->find(name) : nullptr;
}

}  // namespace platform

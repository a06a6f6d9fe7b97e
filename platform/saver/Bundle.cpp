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

// Executables opened so far, by their real path and by the path they were asked for under. Never
// closed: classes, vtables and code of a plug-in stay valid for the life of the process, so neither
// path needs resolving again.
struct LoadedExecutables {
    std::mutex mutex;
    std::map<std::string, void*> handles;
    std::map<std::string, void*> byAskedPath;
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

void* handleIn(const std::map<std::string, void*>& handles, const std::string& path) {
    auto found = handles.find(path);
    return found == handles.end() ? nullptr : found->second;
}

void* loadedHandle(const std::string& realExecutablePath) {
    LoadedExecutables& loaded = loadedExecutables();
    std::lock_guard lock(loaded.mutex);
    return handleIn(loaded.handles, realExecutablePath);
}

void* loadedHandleForAskedPath(const std::string& executablePath) {
    LoadedExecutables& loaded = loadedExecutables();
    std::lock_guard lock(loaded.mutex);
    return handleIn(loaded.byAskedPath, executablePath);
}

void rememberLoaded(const std::string& executablePath, const std::string& realExecutablePath, void* handle) {
    LoadedExecutables& loaded = loadedExecutables();
    std::lock_guard lock(loaded.mutex);
    // A concurrent load of the same file got the same handle.
    loaded.handles.emplace(realExecutablePath, handle);
    loaded.byAskedPath.emplace(executablePath, handle);
}

// The bundle that holds each loaded object, by the object's file. A loaded object never moves, so
// it is looked up once per process.
struct ContainingBundles {
    std::mutex mutex;
    std::map<std::string, std::optional<Bundle>> byObject;
};

ContainingBundles& containingBundles() {
    static ContainingBundles* instance = new ContainingBundles;
    return *instance;
}

// The bundle whose "Contents/MacOS" folder holds the file, looked up now.
std::optional<Bundle> bundleHolding(const std::string& objectFile) {
    const fs::path file(objectFile);
    for (fs::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "MacOS" && folder.parent_path().filename() == "Contents")
            return Bundle::at(folder.parent_path().parent_path().string());
    }
    return std::nullopt;
}

}  // namespace

std::optional<Bundle> Bundle::at(const std::string& path) {
    std::string folder = normalizedFolderPath(path);
    auto root = Plist::readFile(Paths::join(folder, "Contents/Info.plist"), kMaxInfoPlistBytes);
    if (!root || !root->dict()) return std::nullopt;
    return Bundle(std::move(folder), std::move(*root->dict()));
}

std::optional<Bundle> Bundle::containing(const void* address) {
    const std::string file = SharedObjects::pathContaining(address);
    if (file.empty()) return std::nullopt;
    ContainingBundles& known = containingBundles();
    std::lock_guard lock(known.mutex);
    auto found = known.byObject.find(file);
    if (found == known.byObject.end()) found = known.byObject.emplace(file, bundleHolding(file)).first;
    return found->second;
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
    if (void* handle = loadedHandleForAskedPath(*executable)) return handle;
    auto real = realPath(*executable);
    return real ? loadedHandle(*real) : nullptr;
}

Status Bundle::load() {
    auto executable = executablePath();
    if (!executable) return Failure{"the bundle " + path_ + " names no executable"};
    if (loadedHandleForAskedPath(*executable)) return {};
    auto real = realPath(*executable);
    if (!real || !Files::isRegularFile(*real))  // dlopen of a FIFO would block
        return Failure{"no executable file at " + *executable};
    if (void* handle = loadedHandle(*real)) {
        rememberLoaded(*executable, *real, handle);
        return {};
    }

    dlerror();
    void* handle = dlopen(real->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        return Failure{message ? message : "cannot load " + *executable};
    }
    rememberLoaded(*executable, *real, handle);
    return {};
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

#pragma once
// A bundle folder: "<path>/Contents/Info.plist" (the info dictionary), "Contents/MacOS/<executable>"
// (a shared object for plug-ins) and "Contents/Resources". Loading opens the executable once per
// process and never closes it; the classes it registers are then found by name.
#include "platform/core/Plist.h"
#include "platform/core/Result.h"
#include "platform/saver/ClassRegistry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Bundle {
public:
    // Info.plist files larger than this are not read.
    static constexpr std::size_t kMaxInfoPlistBytes = 4u * 1024u * 1024u;

    // The bundle at a folder; nothing when it has no readable Info.plist holding a dictionary.
    static std::optional<Bundle> at(const std::string& path);
    // The bundle whose executable holds the code or data at `address`; nothing when that object
    // does not lie in a ".../Contents/MacOS" folder of a bundle. Found once per loaded object and
    // process: later calls give the same bundle without reading its Info.plist again.
    static std::optional<Bundle> containing(const void* address);

    // The bundle folder, absolute, without a trailing separator.
    const std::string& path() const { return path_; }
    // "CFBundleIdentifier" when it is a string.
    std::optional<std::string> identifier() const;
    const PlistDict& infoDictionary() const { return info_; }
    // The Info.plist value for a key; nullptr when absent.
    const PlistNode* object(std::string_view key) const;

    // "<path>/Contents/Resources"
    std::string resourcePath() const;
    // The path of "<name>.<extension>" (or "<name>" for an empty extension) in the resources
    // folder when something exists there.
    std::optional<std::string> resource(std::string_view name, std::string_view extension) const;
    // "<path>/Contents/MacOS/<CFBundleExecutable>"; nothing when the key is not a plain file name.
    std::optional<std::string> executablePath() const;

    // Opens the executable (once per process; later calls give the same handle, and once loaded
    // its path is not resolved again). Fails, saying why, when it cannot be opened.
    Status load();
    bool isLoaded() const { return nativeHandle() != nullptr; }
    // The dlopen handle; nullptr while not loaded.
    void* nativeHandle() const;

    // The class named by "NSPrincipalClass" among those the executable registered, loading the
    // executable when needed. nullptr when the key is not a string, the executable cannot be
    // loaded or it registered no class of that name.
    const RegisteredClass* principalClass();
    // A class the executable registered; loads the executable first.
    const RegisteredClass* classNamed(std::string_view name);

private:
    Bundle(std::string path, PlistDict info) : path_(std::move(path)), info_(std::move(info)) {}

    std::string path_;
    PlistDict info_;
};

}  // namespace platform

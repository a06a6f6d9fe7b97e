#include "shared/EffectBundleWalk.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <string_view>

namespace EffectBundleWalk {

namespace {

constexpr std::string_view kEffectExtension = ".effect";

bool hasEffectExtension(std::string_view name) {
    return name.size() > kEffectExtension.size() && name.ends_with(kEffectExtension);
}

}  // namespace

std::string userEffectsFolder() { return platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects"); }

void forEachEntry(const std::vector<std::string>& folders, const std::function<void(const Entry&)>& visit) {
    for (const std::string& folder : folders) {
        for (const std::string& name : platform::Files::listFolder(folder)) {
            if (!hasEffectExtension(name)) continue;
            visit(Entry{platform::Paths::join(folder, name), name.substr(0, name.size() - kEffectExtension.size())});
        }
    }
}

}  // namespace EffectBundleWalk

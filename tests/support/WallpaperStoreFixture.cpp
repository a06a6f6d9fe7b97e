#include "tests/support/WallpaperStoreFixture.h"

namespace testsupport {

using platform::PlistArray;
using platform::PlistData;
using platform::PlistDict;
using platform::PlistNode;

PlistNode plist::dict(std::initializer_list<std::pair<std::string, PlistNode>> entries) {
    PlistDict result;
    for (const auto& [key, value] : entries) result.set(key, value);
    return PlistNode(std::move(result));
}

std::string plist::binary(const PlistNode& node) {
    return platform::Plist::write(node, platform::Plist::Format::Binary).value();
}

std::string saverConfiguration(const std::string& location) {
    return plist::binary(plist::dict({{"module", plist::dict({{"relative", location}})}}));
}

PlistNode saverChoice(const std::string& location) {
    return plist::dict({{"Configuration", PlistData{saverConfiguration(location)}},
                        {"Files", PlistArray{}},
                        {"Provider", "com.apple.wallpaper.choice.screen-saver"}});
}

}  // namespace testsupport

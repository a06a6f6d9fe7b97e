#include "app/system/InstallerSaverState.h"

#include "app/system/InstallerFileOperations.h"
#include "app/system/InstallerPaths.h"
#include "platform/saver/Bundle.h"

#include <array>
#include <charconv>
#include <utility>

namespace Installer {

namespace {

constexpr std::array<std::pair<SaverState, std::string_view>, 5> kRawValues = {{
    {SaverState::missing, "missing"},
    {SaverState::older, "older"},
    {SaverState::current, "current"},
    {SaverState::newer, "newer"},
    {SaverState::noBundle, "noBundle"},
}};

// A decimal whole number: an optional "+" or "-", then digits only, within 64 bits.
std::optional<std::int64_t> decimalInteger(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (plus && !text.empty() && text.front() == '-') return std::nullopt;  // "+-1"
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);  // takes a "-", never a "+"
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string_view rawValue(SaverState state) {
    for (const auto& [candidate, raw] : kRawValues)
        if (candidate == state) return raw;
    return {};
}

std::optional<SaverState> saverStateFromRawValue(std::string_view raw) {
    for (const auto& [state, candidate] : kRawValues)
        if (candidate == raw) return state;
    return std::nullopt;
}

std::int64_t buildNumber(const std::string& bundleURL) {
    auto bundle = platform::Bundle::at(bundleURL);
    const platform::PlistNode* version = bundle ? bundle->object("CFBundleVersion") : nullptr;
    const std::string* text = version ? version->get<std::string>() : nullptr;
    if (!text) return 0;
    return decimalInteger(*text).value_or(0);
}

SaverState saverState() {
    auto bundled = bundledURL();
    if (!bundled) return SaverState::noBundle;
    const std::string installed = installedURL();
    if (!FileOperations::isPresent(installed)) return SaverState::missing;
    const std::int64_t installedBuild = buildNumber(installed);
    const std::int64_t bundledBuild = buildNumber(*bundled);
    if (installedBuild < bundledBuild) return SaverState::older;
    if (installedBuild == bundledBuild) return SaverState::current;
    return SaverState::newer;
}

}  // namespace Installer

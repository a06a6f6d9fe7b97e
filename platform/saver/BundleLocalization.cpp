#include "platform/saver/BundleLocalization.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/saver/BundleStrings.h"

#include <algorithm>

namespace platform::BundleLocalization {

namespace {

constexpr std::string_view kInfoPlistStrings = "InfoPlist.strings";

std::optional<std::string> firstNonEmpty(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (auto value = Env::get(name); value && !value->empty()) return value;
    return std::nullopt;
}

bool isPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// "de_DE.UTF-8@euro" -> "de_DE", then "de".
void appendLanguage(std::vector<std::string>& languages, std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find_first_of(".@"));
    if (!isPlainName(name)) return;
    for (std::string_view candidate : {name, name.substr(0, name.find('_'))})
        if (std::find(languages.begin(), languages.end(), candidate) == languages.end())
            languages.emplace_back(candidate);
}

}  // namespace

std::vector<std::string> userLanguages() {
    std::vector<std::string> languages;
    const auto locale = firstNonEmpty({"LC_ALL", "LC_MESSAGES", "LANG"});
    if (!locale) return languages;
    const std::string_view localeName = std::string_view(*locale).substr(0, locale->find_first_of(".@"));
    if (localeName == "C" || localeName == "POSIX") return languages;
    const std::string list = firstNonEmpty({"LANGUAGE"}).value_or(*locale);
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        appendLanguage(languages, std::string_view(list).substr(start, end - start));
        start = end + 1;
    }
    return languages;
}

std::optional<std::string> localizationFolder(const Bundle& bundle, const std::vector<std::string>& languages) {
    for (const std::string& language : languages) {
        const std::string folder = Paths::join(bundle.resourcePath(), language + ".lproj");
        if (Files::isFolder(folder)) return folder;
    }
    return std::nullopt;
}

std::optional<std::string> infoString(const Bundle& bundle, std::string_view key) {
    if (auto folder = localizationFolder(bundle, userLanguages())) {
        if (auto strings = BundleStrings::read(Paths::join(*folder, kInfoPlistStrings))) {
            if (auto found = strings->find(std::string(key)); found != strings->end()) return found->second;
        }
    }
    const PlistNode* declared = bundle.object(key);
    return declared ? declared->string() : std::nullopt;
}

}  // namespace platform::BundleLocalization

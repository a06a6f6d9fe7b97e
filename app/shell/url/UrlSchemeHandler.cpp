#include "app/shell/url/UrlSchemeHandler.h"

#include "app/foundation/HelperLog.h"
#include "app/foundation/NorvaSettingsFile.h"

namespace UrlSchemeHandler {

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isAllowedName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameCharacters || !isAsciiLetter(name.front())) return false;
    for (char c : name)
        if (!isAsciiLetter(c) && !isAsciiDigit(c)) return false;
    return true;
}

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// "a#b" -> "a", "#laser" -> "laser", "##" -> "##", "" -> "".
std::string choiceOf(const std::string& value) {
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t hash = value.find('#', start);
        std::size_t end = hash == std::string::npos ? value.size() : hash;
        if (end > start) return value.substr(start, end - start);
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    return value;
}

bool isWithinBounds(const UrlParts::QueryItem& item, std::size_t position) {
    if (!isAllowedName(item.name)) {
        helperLog().log("helper url set: skipped item %{public}d: its name is not 1 to 64 letters and digits "
                        "starting with a letter",
                        position);
        return false;
    }
    if (item.value && characterCount(*item.value) > kMaxValueCharacters) {
        helperLog().log("helper url set: skipped item %{public}d (%{public}s): its value is longer than 1024 "
                        "characters",
                        position, item.name);
        return false;
    }
    return true;
}

void writeItems(const std::vector<UrlParts::QueryItem>& items, const Actions& actions) {
    for (std::size_t index = 0; index < items.size() && index < kMaxSetItems; ++index) {
        if (!isWithinBounds(items[index], index + 1)) continue;
        if (auto write = settingFor(items[index])) actions.writeSetting(write->key, write->value);
    }
    if (items.size() > kMaxSetItems)
        helperLog().log("helper url set: skipped the last %{public}d of %{public}d items (at most 64 are read)",
                        items.size() - kMaxSetItems, items.size());
    actions.refreshValues();
}

std::optional<std::string> pageOf(const std::vector<UrlParts::QueryItem>& items) {
    for (const auto& item : items)
        if (item.name == "show") return item.value;
    return std::nullopt;
}

}  // namespace

Actions::Actions()
    : writeSetting([](std::string_view key, const platform::Value& value) { NorvaSettingsFile::set(key, value); }) {}

std::optional<SettingWrite> settingFor(const UrlParts::QueryItem& item) {
    if (!item.value) return std::nullopt;
    const std::string& value = *item.value;
    if (item.name == "choice") return SettingWrite{"effect", platform::Value(choiceOf(value))};
    if (value == "1" || value == "true") return SettingWrite{item.name, platform::Value(true)};
    if (value == "0" || value == "false") return SettingWrite{item.name, platform::Value(false)};
    return SettingWrite{item.name, platform::Value(value)};
}

void open(const std::vector<std::string>& urls, const Actions& actions) {
    for (const std::string& url : urls) {
        const UrlParts::Parts parts = UrlParts::parse(url);
        if (parts.host == "diagnostics") actions.copyDiagnostics();
        else if (parts.host == "setup") actions.showSetup();
        else if (parts.host == "set") writeItems(parts.queryItems, actions);
        else actions.showSettings(pageOf(parts.queryItems));
    }
}

}  // namespace UrlSchemeHandler

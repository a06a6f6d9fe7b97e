#include "platform/core/Defaults.h"

#include "platform/core/Preferences.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

constexpr const char* kStandardDomain = "com.norvaworks.savers.helper";

bool namesGlobalDomain(const std::string& name) { return name == "NSGlobalDomain" || name == ".GlobalPreferences"; }

// A text reads as true when, after leading white space, it starts with Y, y, T or t, or with a
// whole number other than zero ("+1", "007").
bool textAsBoolean(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && std::string_view("YyTt").find(text[i]) != std::string_view::npos) return true;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

Preferences::Host hostOf(bool currentHost) {
    return currentHost ? Preferences::Host::Current : Preferences::Host::Any;
}

}  // namespace

Defaults::Defaults(std::string domain) : Defaults(std::move(domain), false) {}

Defaults::Defaults(std::string domain, bool currentHost) : domain_(std::move(domain)), currentHost_(currentHost) {}

Defaults Defaults::standard() { return Defaults(kStandardDomain); }

std::optional<Defaults> Defaults::suite(const std::string& name) {
    if (name.empty() || namesGlobalDomain(name)) return std::nullopt;
    return Defaults(name);
}

Defaults Defaults::screenSaver(const std::string& moduleName) { return Defaults(moduleName, true); }

std::optional<PlistNode> Defaults::object(const std::string& key) const {
    return Preferences::value(key, domain_, hostOf(currentHost_));
}

std::optional<bool> Defaults::boolean(const std::string& key) const {
    const auto stored = object(key);
    if (!stored) return std::nullopt;
    if (auto flag = stored->boolean()) return flag;
    if (auto number = stored->number()) return *number != 0;
    if (auto text = stored->string()) return textAsBoolean(*text);
    return std::nullopt;
}

std::optional<std::int64_t> Defaults::integer(const std::string& key) const {
    const auto stored = object(key);
    return stored ? stored->integer() : std::nullopt;
}

std::optional<double> Defaults::number(const std::string& key) const {
    const auto stored = object(key);
    return stored ? stored->number() : std::nullopt;
}

std::optional<std::string> Defaults::string(const std::string& key) const {
    const auto stored = object(key);
    return stored ? stored->string() : std::nullopt;
}

bool Defaults::set(const std::string& key, PlistNode value) {
    return Preferences::setValue(key, std::move(value), domain_, hostOf(currentHost_));
}

bool Defaults::remove(const std::string& key) {
    return Preferences::setValue(key, std::nullopt, domain_, hostOf(currentHost_));
}

bool Defaults::change(std::vector<Preferences::Change> changes) {
    return Preferences::setValues(std::move(changes), domain_, hostOf(currentHost_));
}

}  // namespace platform

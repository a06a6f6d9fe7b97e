#include "app/system/WallpaperStoreURL.h"

#include "platform/core/Paths.h"
#include "platform/core/PlistGuard.h"
#include "platform/system/PercentEncoding.h"

#include <cctype>

namespace WallpaperStoreURL {

namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Unreserved, reserved (general and sub-delimiters) and "%" of RFC 3986.
bool isURLCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    static constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
    return kOthers.find(c) != std::string_view::npos;
}

bool hasWellFormedCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isURLCharacter(text[i])) return false;
        if (text[i] == '%' && (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])))
            return false;
    }
    return true;
}

// The scheme ends at the first ":" that comes before any "/", "?" or "#".
std::optional<std::size_t> schemeEnd(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon > text.find_first_of("/?#")) return std::nullopt;
    return colon;
}

bool isValidScheme(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front()))) return false;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::optional<URLReference> parseURL(std::string_view text) {
    if (!hasWellFormedCharacters(text)) return std::nullopt;
    std::string_view rest = text;
    if (const auto end = schemeEnd(rest)) {
        if (!isValidScheme(rest.substr(0, *end))) return std::nullopt;
        rest.remove_prefix(*end + 1);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    return URLReference{std::string(rest)};
}

std::optional<std::string> decodedPath(const URLReference& url) {
    auto path = decodeText(url.encodedPath);
    if (!path) return std::nullopt;
    while (path->size() > 1 && path->back() == '/') path->pop_back();
    return path;
}

std::string encodedLastComponent(const URLReference& url) { return platform::Paths::lastComponent(url.encodedPath); }

std::optional<std::string> decodeText(std::string_view text) {
    auto decoded = platform::PercentEncoding::decode(text);
    if (!decoded || !platform::PlistGuard::isStorableText(*decoded)) return std::nullopt;
    return decoded;
}

}  // namespace WallpaperStoreURL

#include "app/shell/url/UrlParts.h"

namespace UrlParts {

namespace {

bool isSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// What follows "scheme:"; the whole text when it does not start with a scheme.
std::string_view afterScheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return url;
    for (char c : url.substr(0, colon))
        if (!isSchemeCharacter(c)) return url;
    return url.substr(colon + 1);
}

// "user@host:port" -> "host"; an IPv6 literal keeps its brackets.
std::string_view hostOfAuthority(std::string_view authority) {
    auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool canBeTakenApart(std::string_view query) {
    for (char c : query)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return platform::PercentEncoding::decode(query).has_value();
}

}  // namespace

Parts parse(std::string_view url) {
    std::string_view rest = afterScheme(url);
    rest = rest.substr(0, rest.find('#'));
    Parts parts;
    auto question = rest.find('?');
    std::string_view beforeQuery = rest.substr(0, question);
    if (beforeQuery.substr(0, 2) == "//") {
        std::string_view authority = beforeQuery.substr(2);
        authority = authority.substr(0, authority.find('/'));
        std::string_view host = hostOfAuthority(authority);
        parts.host = platform::PercentEncoding::decode(host).value_or(std::string(host));
    }
    if (question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (canBeTakenApart(query)) parts.queryItems = platform::PercentEncoding::queryItems(query);
    }
    return parts;
}

}  // namespace UrlParts

#pragma once
// Percent-encoding of URL parts (RFC 3986): every byte outside the allowed set becomes "%XX"
// (upper-case hex), so non-ASCII text goes as its UTF-8 bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::PercentEncoding {

// Encodes everything but the characters allowed in a URL path: letters, digits, "-._~",
// "!$&'()*+,;=", ":", "@" and "/".
std::string encodePath(std::string_view text);

// Decodes every "%XX". Nothing when a "%" is not followed by two hex digits or a byte decodes to
// NUL. A "+" stays a "+".
std::optional<std::string> decode(std::string_view text);

struct QueryItem {
    std::string name;
    std::optional<std::string> value;  // nothing for "name" without "="
    bool operator==(const QueryItem&) const = default;
};

// The items of a query ("a=1&b&c=%20"), each name and value decoded; an item that does not decode
// is kept as written. Empty pieces ("a=1&&b") are skipped.
std::vector<QueryItem> queryItems(std::string_view query);

}  // namespace platform::PercentEncoding

#pragma once
// The saver location that a wallpaper-store choice names ("file:///…/Name.saver/"), read the way
// the store's own writer means it: a URL reference (RFC 3986) with a decoded path and a last path
// component. Text that holds characters a URL cannot hold is not a URL.
#include <optional>
#include <string>
#include <string_view>

namespace WallpaperStoreURL {

struct URLReference {
    std::string encodedPath;  // the path part as written, without query or fragment
};

// Nothing when the text is not a URL reference: a character outside those a URL may hold, a "%"
// not followed by two hex digits, or a scheme that does not start with a letter.
std::optional<URLReference> parseURL(std::string_view text);

// The decoded path without trailing "/" (except "/" itself); nothing when it does not decode to
// UTF-8 text without NUL.
std::optional<std::string> decodedPath(const URLReference& url);

// The last component of the path, still percent-encoded ("/a/B%20C.saver/" -> "B%20C.saver").
std::string encodedLastComponent(const URLReference& url);

// Percent escapes decoded; nothing when the result is not UTF-8 text without NUL.
std::optional<std::string> decodeText(std::string_view text);

}  // namespace WallpaperStoreURL

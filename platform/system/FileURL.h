#pragma once
// File URLs as text: "file://" followed by the percent-encoded absolute path, and back.
#include <optional>
#include <string>
#include <string_view>

namespace platform::FileURL {

// "file://" + the path with every character not allowed in a URL path percent-encoded
// ("/a b/é" -> "file:///a%20b/%C3%A9").
std::string fromPath(std::string_view absolutePath);

// The decoded path of a file URL: scheme "file" (any case), an empty or "localhost" host, a path
// that starts with "/"; "?query" and "#fragment" are not part of it, and a trailing "/" is dropped
// (except for "/" itself). Nothing for any other URL or a path that does not decode.
std::optional<std::string> toPath(std::string_view url);

}  // namespace platform::FileURL

#pragma once
// The parts of a URL that the app's URL handler reads: the host and the query items. A URL is taken
// apart as written: the host keeps its letter case, names and values are percent-decoded ("+"
// stays "+"), an item written as a bare name has no value and "name=" has the empty value. A path,
// a port, a user part and a fragment are ignored. A query that cannot be taken apart (a "%" not
// followed by two hex digits, an encoded NUL, a space or control character) gives no items.
#include "platform/system/PercentEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UrlParts {

using QueryItem = platform::PercentEncoding::QueryItem;

struct Parts {
    std::optional<std::string> host;  // nothing when the URL has no "//" authority
    std::vector<QueryItem> queryItems;
};

Parts parse(std::string_view url);

}  // namespace UrlParts

#pragma once
// The rules of Diagnostics::clean(), looked up once (the home folder, the login name from the user
// database) for cleaning many texts.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Diagnostics {

class PathCleaner {
public:
    PathCleaner();
    std::string operator()(std::string_view text) const;

private:
    std::vector<std::pair<std::string, std::string>> rules_;  // search text, replacement, in order
};

}  // namespace Diagnostics

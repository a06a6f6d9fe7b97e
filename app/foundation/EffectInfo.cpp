#include "app/foundation/EffectInfo.h"

#include <algorithm>

namespace {
const std::string kDefaultGroup = "Options";
}

std::vector<EffectInfo::Group> EffectInfo::groups() const {
    std::vector<Group> result;
    for (const EffectOption& option : options) {
        const std::string& name = option.meta.group ? *option.meta.group : kDefaultGroup;
        auto group = std::find_if(result.begin(), result.end(), [&](const Group& g) { return g.first == name; });
        if (group == result.end()) {
            result.push_back({name, {}});
            group = std::prev(result.end());
        }
        group->second.push_back(option);
    }
    return result;
}

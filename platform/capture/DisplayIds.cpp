#include "platform/capture/DisplayIds.h"

#include <algorithm>
#include <map>
#include <set>

namespace platform::DisplayIds {

namespace {

constexpr std::uint32_t kHashMask = 0x1fffffffu;

// 32-bit FNV-1a: fixed by its definition, so every process and every build agrees.
std::uint32_t nameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char byte : name) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash & kHashMask;
}

std::uint32_t firstOutput(const Monitor& monitor) { return monitor.outputs.empty() ? 0 : monitor.outputs.front(); }

}  // namespace

std::vector<std::uint32_t> assign(const std::vector<Monitor>& monitors) {
    std::map<std::uint32_t, int> monitorsByFirstOutput;
    for (const Monitor& monitor : monitors)
        if (const std::uint32_t output = firstOutput(monitor); output != 0) ++monitorsByFirstOutput[output];

    std::vector<std::uint32_t> ids(monitors.size(), 0);
    std::vector<std::size_t> named;
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        const std::uint32_t output = firstOutput(monitors[index]);
        if (output != 0 && monitorsByFirstOutput[output] == 1) ids[index] = output;
        else named.push_back(index);
    }

    std::stable_sort(named.begin(), named.end(),
                     [&](std::size_t a, std::size_t b) { return monitors[a].name < monitors[b].name; });
    std::set<std::uint32_t> taken;
    for (const std::size_t index : named) {
        std::uint32_t hash = nameHash(monitors[index].name);
        while (taken.count(kNamedBit | hash)) hash = (hash + 1) & kHashMask;
        ids[index] = kNamedBit | hash;
        taken.insert(ids[index]);
    }
    return ids;
}

}  // namespace platform::DisplayIds

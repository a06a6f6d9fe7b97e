#pragma once
// Small text helpers shared by log lines and messages.
#include <string>
#include <string_view>
#include <vector>

namespace platform::Text {

// The parts in order with `separator` between each two ("a,b,c"); "" for no parts.
inline std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

}  // namespace platform::Text

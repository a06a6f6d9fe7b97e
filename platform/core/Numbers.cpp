#include "platform/core/Numbers.h"

#include <cmath>

namespace platform::Numbers {

std::optional<double> finiteDecimal(std::string_view text) {
    text = withoutPlusSign(text);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace platform::Numbers

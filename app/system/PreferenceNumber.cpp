#include "app/system/PreferenceNumber.h"

#include <cmath>

std::optional<std::int64_t> preferenceNumber(const std::optional<platform::PlistNode>& node) {
    if (!node) return std::nullopt;
    if (const auto whole = node->integer()) return whole;
    const double* real = node->get<double>();
    if (!real || !std::isfinite(*real)) return std::nullopt;
    constexpr double kLimit = 9223372036854775807.0;
    if (*real >= kLimit || *real < -kLimit) return std::nullopt;
    return static_cast<std::int64_t>(*real);
}

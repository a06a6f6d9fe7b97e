#include "platform/core/Value.h"

#include <charconv>
#include <cmath>

namespace platform {

std::optional<bool> Value::boolValue() const {
    if (auto b = std::get_if<bool>(&data_)) return *b;
    return std::nullopt;
}

std::optional<std::int64_t> Value::integerValue() const {
    if (auto i = std::get_if<std::int64_t>(&data_)) return *i;
    return std::nullopt;
}

std::optional<double> Value::numberValue() const {
    if (auto i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&data_)) return *d;
    return std::nullopt;
}

std::optional<std::string> Value::stringValue() const {
    if (auto s = std::get_if<std::string>(&data_)) return *s;
    return std::nullopt;
}

std::string shortestDecimal(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Plain notation for everyday magnitudes (100000.0, 0.0001), an exponent only where plain
    // digits would run long (1e+16, 1e-05). Both keep the fewest digits that read back the same.
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (plain && text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string Value::description() const {
    struct Describe {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return shortestDecimal(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const OtherJson& o) const { return o.text; }
    };
    return std::visit(Describe{}, data_);
}

}  // namespace platform

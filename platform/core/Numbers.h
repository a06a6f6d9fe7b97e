#pragma once
// Numbers read from text that people and other programs write (command lines, scripts, plug-in
// metadata): the whole text must be the number, in the C locale's spelling.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::Numbers {

// The text without one leading "+" when a digit or a point follows it: std::from_chars takes a
// leading "-" but not a "+".
inline std::string_view withoutPlusSign(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// A finite number in decimal or exponent notation with at most one sign and no spaces; nothing for
// anything else ("inf", "nan", hexadecimal, values beyond a double's range).
std::optional<double> finiteDecimal(std::string_view text);

// A whole number in decimal with at most one sign that fits the type; nothing otherwise.
template <class Integer>
std::optional<Integer> decimalInteger(std::string_view text) {
    text = withoutPlusSign(text);
    Integer value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace platform::Numbers

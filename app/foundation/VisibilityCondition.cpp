#include "app/foundation/VisibilityCondition.h"

#include "platform/core/Numbers.h"
#include "platform/core/Text.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <vector>

#include <locale.h>

namespace VisibilityCondition {

namespace {

// Spaces and tabs only: a line break is part of the text.
using platform::Text::trimmed;

// The pieces between the separators, empty ones dropped, none trimmed.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

enum class Operator { NotEqual, GreaterOrEqual, LessOrEqual, Equal, Greater, Less };

struct OperatorSpelling {
    std::string_view text;
    Operator op;
};

// The order in which the operators are looked for: a two-character operator before the
// one-character operators it contains.
constexpr std::array<OperatorSpelling, 6> kOperators{{
    {"!=", Operator::NotEqual},
    {">=", Operator::GreaterOrEqual},
    {"<=", Operator::LessOrEqual},
    {"=", Operator::Equal},
    {">", Operator::Greater},
    {"<", Operator::Less},
}};

bool listContains(std::string_view list, std::string_view value) {
    for (auto piece : pieces(list, '|'))
        if (piece == value) return true;
    return false;
}

bool compares(Operator op, std::string_view current, std::string_view expected) {
    const auto lhs = decimalNumber(current);
    const auto rhs = decimalNumber(expected);
    if (!lhs || !rhs) return true;
    // Every comparison with a NaN is false, as the operators below give it.
    switch (op) {
        case Operator::Greater: return *lhs > *rhs;
        case Operator::GreaterOrEqual: return *lhs >= *rhs;
        case Operator::Less: return *lhs < *rhs;
        case Operator::LessOrEqual: return *lhs <= *rhs;
        default: return true;
    }
}

// A well-formed number too large or too small for a double ("1e999", "1e-999"): what the C
// library's reading makes of it (an infinity or a value next to zero), read in the C locale so
// that the app's own locale cannot change the decimal point.
double beyondRange(std::string_view text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

}  // namespace

std::optional<double> decimalNumber(std::string_view text) {
    text = platform::Numbers::withoutPlusSign(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) return beyondRange(text);
    if (error != std::errc()) return std::nullopt;
    return value;
}

bool clauseHolds(std::string_view clause, const Resolver& resolve) {
    clause = trimmed(clause);
    for (const auto& [spelling, op] : kOperators) {
        const auto at = clause.find(spelling);
        if (at == std::string_view::npos) continue;
        const std::string key(trimmed(clause.substr(0, at)));
        const auto expected = trimmed(clause.substr(at + spelling.size()));
        const std::string current = resolve(key);
        switch (op) {
            case Operator::Equal: return listContains(expected, current);
            case Operator::NotEqual: return !listContains(expected, current);
            default: return compares(op, current, expected);
        }
    }
    return true;
}

bool holds(const std::optional<std::string>& condition, const Resolver& resolve) {
    if (!condition) return true;
    for (auto clause : pieces(*condition, '&'))
        if (!clauseHolds(clause, resolve)) return false;
    return true;
}

}  // namespace VisibilityCondition

#pragma once
// The small language in which an effect option says when it is shown, e.g.
// "marblesStyle=glass" or "marblesStyle!=billiard|planets&marblesCount>=3".
//
// A condition is a list of clauses joined by "&" (empty clauses are dropped); every clause must
// hold. A clause is "<key><operator><expected>", with the operators "!=", ">=", "<=", "=", ">"
// and "<". "=" and "!=" test the key's current text against a "|"-separated list of values; the
// other four compare both sides as decimal numbers and hold when either side is not a number.
// A clause without an operator holds.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VisibilityCondition {

// The current value of a settings key as text.
using Resolver = std::function<std::string(const std::string& key)>;

// Whether the condition holds; an absent or empty condition always does. Clauses are evaluated in
// order and evaluation stops at the first one that fails.
bool holds(const std::optional<std::string>& condition, const Resolver& resolve);

// Whether one clause holds.
bool clauseHolds(std::string_view clause, const Resolver& resolve);

// `text` read as a decimal number (optional sign, digits, fraction, exponent; "nan" and "inf" are
// numbers too), the whole text and nothing else; nothing otherwise.
std::optional<double> decimalNumber(std::string_view text);

}  // namespace VisibilityCondition

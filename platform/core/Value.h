#pragma once
// A settings value as stored in JSON: a boolean, a whole number, a fraction or a string stay apart,
// and any other JSON (null, arrays, objects, whole numbers outside 64-bit signed range, numbers
// beyond a double's range) is kept verbatim as its text.
// There is no conversion between kinds: asking a boolean for its number gives nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

struct OtherJson {
    std::string text;  // the member's JSON text, compact: numbers, strings and member order as written
    bool operator==(const OtherJson&) const = default;
};

class Value {
public:
    Value(bool b) : data_(b) {}
    Value(std::int64_t i) : data_(i) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(OtherJson o) : data_(std::move(o)) {}

    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isDouble() const { return std::holds_alternative<double>(data_); }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isOther() const { return std::holds_alternative<OtherJson>(data_); }

    std::optional<bool> boolValue() const;
    std::optional<std::int64_t> integerValue() const;
    // A whole number or a fraction as a double; nothing for every other kind.
    std::optional<double> numberValue() const;
    std::optional<std::string> stringValue() const;
    const OtherJson* otherValue() const { return std::get_if<OtherJson>(&data_); }

    // Text for log lines: a string unchanged, true/false, a whole number without a fraction,
    // a fraction in its shortest form with at least one digit after the point (12.5, 25.0).
    std::string description() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<bool, std::int64_t, double, std::string, OtherJson> data_;
};

// String keys to values, ordered by key bytes (the order the settings file is written in).
using Dictionary = std::map<std::string, Value>;

// Shortest decimal text that reads back to the same double: plain with a fraction digit from 1e-4 up
// to 1e16 ("25.0", "100000.0", "0.0001"), with an exponent beyond ("1e+20", "1e-05").
std::string shortestDecimal(double value);

}  // namespace platform

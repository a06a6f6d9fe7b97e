#pragma once
// Small text helpers shared by log lines, messages and the readers of simple text formats.
#include <string>
#include <string_view>
#include <vector>

namespace platform::Text {

// The text without the blank characters at either end (spaces and tabs unless told otherwise).
inline std::string_view trimmed(std::string_view text, std::string_view blanks = " \t") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The parts in order with `separator` between each two ("a,b,c"); "" for no parts.
inline std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// The lines of a text, without their line breaks ('\n'): a final line break ends the last line and
// starts no empty one ("a\nb\n" and "a\nb" are both "a", "b"); "" has no lines. They point into
// `text`.
inline std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> found;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        found.push_back(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    }
    return found;
}

// A Boolean as command-line output and log lines write it: "true" or "false".
inline const char* trueOrFalse(bool value) { return value ? "true" : "false"; }

// The parts as a list: each in double quotes, with its double quotes and backslashes escaped by a
// backslash, separated by ", ", the whole in square brackets ("[\"a\", \"b\"]").
inline std::string quotedList(const std::vector<std::string>& parts) {
    std::string text = "[";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += ", ";
        text += '"';
        for (char c : parts[i]) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "]";
}

}  // namespace platform::Text

#include "platform/core/Json.h"

#include "platform/core/JsonScanner.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace platform::Json {

namespace {

using Token = Scanner::Token;

constexpr int kIndentStep = 2;  // spaces per level in writeObject; 0 writes compact text

bool opensContainer(Token t) { return t == Token::BeginObject || t == Token::BeginArray; }
bool closesContainer(Token t) { return t == Token::EndObject || t == Token::EndArray; }

void newLine(std::string& out, int indentStep, int level) {
    if (indentStep == 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indentStep * level), ' ');
}

// Copies the value whose first token the scanner just gave, token by token, numbers and strings as
// written: compact, or indented as nlohmann's dump(indentStep) lays out a value at `level`.
// False when the scanner finds the text invalid.
bool copyValue(Scanner& scanner, Token first, std::string& out, int indentStep, int level) {
    if (first == Token::Error || first == Token::End || first == Token::Key || closesContainer(first)) return false;
    out += scanner.text();
    if (!opensContainer(first)) return true;
    const int outerLevel = level++;
    Token previous = first;
    while (level > outerLevel) {
        const Token token = scanner.next();
        if (token == Token::Error || token == Token::End) return false;
        if (closesContainer(token)) {
            --level;
            if (!opensContainer(previous)) newLine(out, indentStep, level);
        } else if (opensContainer(previous)) {
            newLine(out, indentStep, level);
        } else if (previous != Token::Key) {
            out += ',';
            newLine(out, indentStep, level);
        }
        out += scanner.text();
        if (token == Token::Key) out += indentStep == 0 ? ":" : ": ";
        if (opensContainer(token)) ++level;
        previous = token;
    }
    return true;
}

Value numberValue(std::string_view literal) {
    const char* first = literal.data();
    const char* last = first + literal.size();
    if (literal.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t whole = 0;
        if (std::from_chars(first, last, whole).ec == std::errc()) return Value(whole);
    } else {
        double fraction = 0;
        if (std::from_chars(first, last, fraction).ec == std::errc()) return Value(fraction);
    }
    return Value(OtherJson{std::string(literal)});  // beyond what an int64 or a double holds
}

// The value whose first token the scanner just gave; nothing when the text is invalid.
std::optional<Value> readValue(Scanner& scanner, Token first) {
    switch (first) {
    case Token::True: return Value(true);
    case Token::False: return Value(false);
    case Token::String: return Value(unquote(scanner.text()));
    case Token::Number: return numberValue(scanner.text());
    default: {
        std::string text;
        if (!copyValue(scanner, first, text, 0, 0)) return std::nullopt;
        return Value(OtherJson{std::move(text)});
    }
    }
}

// A value's JSON text, compact or indented at `level`; nothing when it cannot be written faithfully.
std::optional<std::string> valueText(const Value& value, int indentStep, int level) {
    if (const OtherJson* other = value.otherValue()) {
        Scanner scanner(other->text, kMaxNestingDepth);
        std::string text;
        if (!copyValue(scanner, scanner.next(), text, indentStep, level) || scanner.next() != Token::End)
            return std::nullopt;
        return text;
    }
    nlohmann::json json;
    if (auto b = value.boolValue()) json = *b;
    else if (auto i = value.integerValue()) json = *i;
    else if (auto s = value.stringValue()) json = std::move(*s);
    else if (auto d = value.numberValue(); d && std::isfinite(*d)) json = *d;
    else return std::nullopt;
    try {
        return json.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a string that is not UTF-8
    }
}

}  // namespace

std::optional<Dictionary> parseObject(std::string_view text) {
    Scanner scanner(text, kMaxNestingDepth);
    if (scanner.next() != Token::BeginObject) return std::nullopt;
    Dictionary values;
    for (Token token = scanner.next(); token != Token::EndObject; token = scanner.next()) {
        if (token != Token::Key) return std::nullopt;
        std::string key = unquote(scanner.text());
        auto value = readValue(scanner, scanner.next());
        if (!value) return std::nullopt;
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (scanner.next() != Token::End) return std::nullopt;
    return values;
}

std::optional<Value> parseValue(std::string_view text) {
    Scanner scanner(text, kMaxNestingDepth);
    auto value = readValue(scanner, scanner.next());
    if (!value || scanner.next() != Token::End) return std::nullopt;
    return value;
}

std::optional<std::string> writeObject(const Dictionary& values) {
    if (values.empty()) return "{}\n";
    std::string out = "{";
    for (const auto& [key, value] : values) {
        auto name = valueText(Value(key), 0, 0);
        auto member = valueText(value, kIndentStep, 1);
        if (!name || !member) return std::nullopt;
        if (out.size() > 1) out += ',';
        newLine(out, kIndentStep, 1);
        out += *name + ": " + *member;
    }
    out += "\n}\n";
    return out;
}

std::optional<std::string> writeValue(const Value& value) { return valueText(value, 0, 0); }

}  // namespace platform::Json

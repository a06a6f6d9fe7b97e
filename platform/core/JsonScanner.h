#pragma once
// Reads one JSON text token by token and checks it as it goes: the grammar (commas, colons,
// brackets), the number grammar, string escapes and UTF-8, a nesting bound, and that nothing but
// whitespace follows the value. It never recurses and keeps no tree, so any depth and size of input
// costs only one byte per open container.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Json {

class Scanner {
public:
    enum class Token {
        BeginObject, EndObject, BeginArray, EndArray,
        Key,     // a member name; text() is its quoted text, escapes unresolved
        String,  // text() is the quoted text, escapes unresolved
        Number,  // text() is the literal as written
        True, False, Null,
        End,     // the value is complete and only whitespace followed it
        Error,   // the text is not one valid JSON text; every later call gives Error too
    };

    // A UTF-8 byte-order mark at the start is skipped. Arrays and objects nested deeper than
    // maxDepth (the outermost one counting as 1) are an Error.
    Scanner(std::string_view text, std::size_t maxDepth);

    Token next();
    // The text of the token next() gave last.
    std::string_view text() const { return token_; }

private:
    enum class Expect { Value, FirstMemberOrEnd, FirstElementOrEnd, CommaOrEnd, Done, Failed };

    Token value();
    Token key();
    Token open(char bracket);
    Token close();
    Token fail();
    Token finishValue(Token token);
    bool scanString();
    bool scanEscape();
    bool scanUtf8Sequence();
    bool scanNumber();
    bool scanDigits();
    bool scanHex4(unsigned& codeUnit);
    void skipWhitespace();
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t maxDepth_;
    std::vector<char> open_;  // '{' or '[' per open container
    Expect expect_ = Expect::Value;
    std::string_view token_;
};

// The characters of a String or Key token (as text() gave it) with its escapes resolved.
std::string unquote(std::string_view quoted);

}  // namespace platform::Json

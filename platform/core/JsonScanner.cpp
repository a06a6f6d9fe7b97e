#include "platform/core/JsonScanner.h"

#include "platform/core/Unicode.h"

namespace platform::Json {

namespace {

using Unicode::isHighSurrogate;
using Unicode::isLowSurrogate;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

unsigned hex4At(std::string_view text, std::size_t pos) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 16 + static_cast<unsigned>(hexValue(text[pos + i]));
    return value;
}

}  // namespace

Scanner::Scanner(std::string_view text, std::size_t maxDepth) : text_(text), maxDepth_(maxDepth) {
    if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

Scanner::Token Scanner::next() {
    skipWhitespace();
    switch (expect_) {
    case Expect::Failed: return Token::Error;
    case Expect::Done: return pos_ == text_.size() ? Token::End : fail();
    case Expect::Value: return value();
    case Expect::FirstMemberOrEnd: return at('}') ? close() : key();
    case Expect::FirstElementOrEnd: return at(']') ? close() : value();
    case Expect::CommaOrEnd:
        if (at(open_.back() == '{' ? '}' : ']')) return close();
        if (!at(',')) return fail();
        ++pos_;
        skipWhitespace();
        return open_.back() == '{' ? key() : value();
    }
    return fail();
}

Scanner::Token Scanner::value() {
    if (pos_ == text_.size()) return fail();
    const std::size_t start = pos_;
    const auto literal = [&](std::string_view word, Token token) {
        if (text_.substr(pos_, word.size()) != word) return fail();
        pos_ += word.size();
        token_ = word;
        return finishValue(token);
    };
    switch (text_[pos_]) {
    case '{': return open('{');
    case '[': return open('[');
    case 't': return literal("true", Token::True);
    case 'f': return literal("false", Token::False);
    case 'n': return literal("null", Token::Null);
    case '"':
        if (!scanString()) return fail();
        token_ = text_.substr(start, pos_ - start);
        return finishValue(Token::String);
    default:
        if (!scanNumber()) return fail();
        token_ = text_.substr(start, pos_ - start);
        return finishValue(Token::Number);
    }
}

Scanner::Token Scanner::key() {
    const std::size_t start = pos_;
    if (!at('"') || !scanString()) return fail();
    token_ = text_.substr(start, pos_ - start);
    skipWhitespace();
    if (!at(':')) return fail();
    ++pos_;
    expect_ = Expect::Value;
    return Token::Key;
}

Scanner::Token Scanner::open(char bracket) {
    if (open_.size() >= maxDepth_) return fail();
    open_.push_back(bracket);
    token_ = text_.substr(pos_++, 1);
    expect_ = bracket == '{' ? Expect::FirstMemberOrEnd : Expect::FirstElementOrEnd;
    return bracket == '{' ? Token::BeginObject : Token::BeginArray;
}

Scanner::Token Scanner::close() {
    const bool object = open_.back() == '{';
    open_.pop_back();
    token_ = text_.substr(pos_++, 1);
    return finishValue(object ? Token::EndObject : Token::EndArray);
}

Scanner::Token Scanner::fail() {
    expect_ = Expect::Failed;
    token_ = {};
    return Token::Error;
}

Scanner::Token Scanner::finishValue(Token token) {
    expect_ = open_.empty() ? Expect::Done : Expect::CommaOrEnd;
    return token;
}

bool Scanner::scanString() {
    ++pos_;  // the opening quote
    while (pos_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (c < 0x20) return false;  // control characters, NUL included, must be escaped
        if (c == '\\') {
            if (!scanEscape()) return false;
        } else if (c < 0x80) {
            ++pos_;
        } else if (!scanUtf8Sequence()) {
            return false;
        }
    }
    return false;
}

bool Scanner::scanEscape() {
    ++pos_;  // the backslash
    if (pos_ == text_.size()) return false;
    const char c = text_[pos_++];
    if (c != 'u') return std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos;
    unsigned unit = 0;
    if (!scanHex4(unit)) return false;
    if (isLowSurrogate(unit)) return false;
    if (!isHighSurrogate(unit)) return true;
    // A high surrogate must be followed by the escaped low half of the pair.
    if (text_.substr(pos_, 2) != "\\u") return false;
    pos_ += 2;
    return scanHex4(unit) && isLowSurrogate(unit);
}

bool Scanner::scanHex4(unsigned& codeUnit) {
    if (text_.size() - pos_ < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (hexValue(text_[pos_ + i]) < 0) return false;
    codeUnit = hex4At(text_, pos_);
    pos_ += 4;
    return true;
}

bool Scanner::scanUtf8Sequence() {
    // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[pos_ + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xEE && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return false;
    if (text_.size() - pos_ < length) return false;
    if (byte(1) < low || byte(1) > high) return false;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    pos_ += length;
    return true;
}

bool Scanner::scanNumber() {
    if (at('-')) ++pos_;
    if (at('0')) {
        ++pos_;
    } else if (pos_ == text_.size() || !isDigit(text_[pos_]) || !scanDigits()) {
        return false;
    }
    if (at('.')) {
        ++pos_;
        if (!scanDigits()) return false;
    }
    if (at('e') || at('E')) {
        ++pos_;
        if (at('+') || at('-')) ++pos_;
        if (!scanDigits()) return false;
    }
    return true;
}

bool Scanner::scanDigits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
    return pos_ > start;
}

void Scanner::skipWhitespace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

std::string unquote(std::string_view quoted) {
    const std::string_view body = quoted.substr(1, quoted.size() - 2);
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            out += body[i];
            continue;
        }
        const char c = body[++i];
        switch (c) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            unsigned codePoint = hex4At(body, i + 1);
            i += 4;
            if (isHighSurrogate(codePoint)) {  // the scanner checked that the low half follows
                codePoint = Unicode::combineSurrogates(codePoint, hex4At(body, i + 3));
                i += 6;
            }
            Unicode::appendUtf8(out, codePoint);
            break;
        }
        default: out += c; break;  // " \ /
        }
    }
    return out;
}

}  // namespace platform::Json

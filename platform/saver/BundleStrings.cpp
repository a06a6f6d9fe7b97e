#include "platform/saver/BundleStrings.h"

#include "platform/core/Files.h"

#include <QString>
#include <QStringDecoder>

namespace platform::BundleStrings {

namespace {

// The text of the bytes, from the encoding their byte-order mark names (UTF-8 without one).
std::optional<QString> decode(std::string_view bytes) {
    const QByteArrayView data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QStringConverter::Encoding encoding = QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8);
    std::size_t unitSize = 1;
    if (encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE) unitSize = 2;
    if (encoding == QStringConverter::Utf32LE || encoding == QStringConverter::Utf32BE) unitSize = 4;
    if (bytes.size() % unitSize != 0) return std::nullopt;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);  // an initial byte-order mark is dropped
    if (decoder.hasError() || !QStringView(text).isValidUtf16()) return std::nullopt;
    return text;
}

bool isUnquotedCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           QStringView(u"_$+/:.-").contains(c);
}

bool isWhitespace(QChar c) { return QStringView(u" \t\n\r\f\v").contains(c); }

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(const QString& text) : text_(text) {}

    std::optional<Table> table() {
        Table result;
        while (skipSpaceAndComments() && pos_ < text_.size()) {
            auto key = string();
            if (!key || !skipSpaceAndComments()) return std::nullopt;
            std::optional<QString> value = key;
            if (at(u'=')) {
                ++pos_;
                if (!skipSpaceAndComments()) return std::nullopt;
                value = string();
                if (!value || !skipSpaceAndComments()) return std::nullopt;
            }
            if (!at(u';')) return std::nullopt;
            ++pos_;
            // A lone surrogate from an escape cannot be written as UTF-8.
            if (!QStringView(*key).isValidUtf16() || !QStringView(*value).isValidUtf16()) return std::nullopt;
            result.insert_or_assign(key->toStdString(), value->toStdString());
        }
        if (pos_ < text_.size()) return std::nullopt;  // an unterminated comment
        return result;
    }

private:
    bool at(char16_t c) const { return pos_ < text_.size() && text_[pos_] == c; }

    // Skips whitespace and comments; false inside a comment that never ends.
    bool skipSpaceAndComments() {
        while (pos_ < text_.size()) {
            if (isWhitespace(text_[pos_])) {
                ++pos_;
            } else if (QStringView(text_).sliced(pos_).startsWith(u"//")) {
                const qsizetype end = text_.indexOf(u'\n', pos_);
                pos_ = end < 0 ? text_.size() : end + 1;
            } else if (QStringView(text_).sliced(pos_).startsWith(u"/*")) {
                const qsizetype end = text_.indexOf(u"*/", pos_ + 2);
                if (end < 0) return false;
                pos_ = end + 2;
            } else {
                return true;
            }
        }
        return true;
    }

    std::optional<QString> string() {
        if (at(u'"')) return quoted();
        const qsizetype start = pos_;
        while (pos_ < text_.size() && isUnquotedCharacter(text_[pos_])) ++pos_;
        if (pos_ == start) return std::nullopt;
        return text_.sliced(start, pos_ - start);
    }

    std::optional<QString> quoted() {
        ++pos_;  // the opening quote
        QString out;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_++];
            if (c == u'"') return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (pos_ == text_.size()) return std::nullopt;
            const QChar escaped = text_[pos_++];
            switch (escaped.unicode()) {
            case u'a': out += u'\a'; break;
            case u'b': out += u'\b'; break;
            case u'f': out += u'\f'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'v': out += u'\v'; break;
            case u'U':
            case u'u': {
                char16_t unit = 0;
                for (int i = 0; i < 4; ++i, ++pos_) {
                    const int digit = pos_ < text_.size() ? hexValue(text_[pos_]) : -1;
                    if (digit < 0) return std::nullopt;
                    unit = static_cast<char16_t>(unit * 16 + digit);
                }
                out += QChar(unit);
                break;
            }
            default: out += escaped; break;  // " \ ' and any other character stand for themselves
            }
        }
        return std::nullopt;  // no closing quote
    }

    const QString& text_;
    qsizetype pos_ = 0;
};

}  // namespace

std::optional<Table> parse(std::string_view bytes) {
    auto text = decode(bytes);
    if (!text) return std::nullopt;
    return Parser(*text).table();
}

std::optional<Table> read(const std::string& path) {
    auto bytes = Files::readBounded(path, kMaxFileBytes);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

}  // namespace platform::BundleStrings

#include "app/shell/demo/DemoScript.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <QStringDecoder>

namespace DemoScript {

const std::string& Line::field(std::size_t index) const {
    static const std::string empty;
    return index < fields.size() ? fields[index] : empty;
}

std::optional<std::string> read(const std::string& path) {
    auto text = platform::Files::readBounded(path);
    if (!text) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(QByteArrayView(text->data(), static_cast<qsizetype>(text->size())));
    if (utf8.hasError()) return std::nullopt;
    return text;
}

namespace {

// The line's fields: two separated by spaces, then everything after the space that ends the second.
Line split(std::string_view text) {
    Line line;
    std::size_t at = 0;
    while (line.fields.size() < 2) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return line;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        line.fields.emplace_back(text.substr(at, end - at));
        if (end == text.size()) return line;
        at = end + 1;
    }
    if (at < text.size()) line.fields.emplace_back(text.substr(at));
    return line;
}

}  // namespace

std::vector<Line> parse(std::string_view text) {
    std::vector<Line> lines;
    for (const std::string_view written : platform::Text::lines(text)) {
        Line line = split(written);
        if (!line.fields.empty() && !line.command().starts_with("#")) lines.push_back(std::move(line));
    }
    return lines;
}

std::string unknownLine(const Line& line) { return "unknown: " + platform::Text::quotedList(line.fields); }

}  // namespace DemoScript

// clean() and scrub(): what keeps the report from showing the user's paths and free text.
#include "app/diagnostics/Diagnostics.h"
#include "app/diagnostics/DiagnosticsCharacters.h"
#include "app/diagnostics/DiagnosticsCleaner.h"

#include "platform/core/Paths.h"

#include <QRegularExpression>
#include <QString>
#include <QTextBoundaryFinder>

namespace Diagnostics {

namespace {

// Every occurrence of `from`, left to right. A search text that is empty or the root "/" would
// match everywhere, so it replaces nothing.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty() || from == "/") return;
    std::string result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size())
        result.append(text, start, found - start).append(to);
    result.append(text, start);
    text = std::move(result);
}

std::string homeWithoutTrailingSlash() {
    std::string home = platform::Paths::home();
    while (!home.empty() && home.back() == '/') home.pop_back();
    return home;
}

struct ScrubRule {
    QRegularExpression pattern;
    QString separator;
};

const std::vector<ScrubRule>& scrubRules() {
    static const std::vector<ScrubRule> rules = {
        {QRegularExpression(QStringLiteral("set \\w+=.*$"), QRegularExpression::UseUnicodePropertiesOption),
         QStringLiteral("=")},
        {QRegularExpression(QStringLiteral("get \\w+ -> .*$"), QRegularExpression::UseUnicodePropertiesOption),
         QStringLiteral("-> ")},
    };
    return rules;
}

bool isPlainValue(const QString& value) {
    static const QRegularExpression plain(QStringLiteral("^[\\w.#\\-]{0,40}$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return plain.match(value).hasMatch();
}

}  // namespace

qsizetype characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

PathCleaner::PathCleaner() {
    rules_.emplace_back(homeWithoutTrailingSlash(), "~");
    const std::string name = platform::Paths::loginName();
    if (!name.empty()) rules_.emplace_back("/Users/" + name + "/", "~/");
}

std::string PathCleaner::operator()(std::string_view text) const {
    std::string result(text);
    for (const auto& [from, to] : rules_) replaceAll(result, from, to);
    return result;
}

std::string clean(std::string_view text) { return PathCleaner()(text); }

std::string scrub(std::string_view line) {
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    for (const auto& rule : scrubRules()) {
        const auto match = rule.pattern.match(text);
        if (!match.hasMatch()) continue;
        const QString matched = match.captured(0);
        const qsizetype separator = matched.indexOf(rule.separator);
        if (separator < 0) continue;
        const qsizetype valueStart = match.capturedStart(0) + separator + rule.separator.size();
        const QString value = text.mid(valueStart, match.capturedEnd(0) - valueStart);
        if (isPlainValue(value)) return std::string(line);
        return (text.left(valueStart) + QStringLiteral("<text, %1 chars>").arg(characterCount(value)) +
                text.mid(match.capturedEnd(0)))
            .toStdString();
    }
    return std::string(line);
}

bool isTranslated() { return false; }

}  // namespace Diagnostics

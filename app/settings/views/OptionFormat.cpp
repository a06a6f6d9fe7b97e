#include "app/settings/views/OptionFormat.h"

#include "app/foundation/NorvaSettingsFileText.h"
#include "platform/core/Text.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace OptionFormat {

namespace {

// A whole floating number in plain digits, however large; never "-0".
std::string wholeNumber(double whole) {
    const double normalised = whole + 0.0;  // -0 becomes 0
    const int length = std::snprintf(nullptr, 0, "%.0f", normalised);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.0f", normalised);
    text.resize(static_cast<std::size_t>(length));
    return text;
}


}  // namespace

double shownValue(double stored, double def) { return std::isfinite(stored) ? stored : def; }

std::string pillText(double value, const std::optional<double>& step, const std::string& unit) {
    const double whole = step ? std::trunc(value) : std::round(value);
    return wholeNumber(whole) + unit;
}

std::string boundLabel(double bound) {
    if (!std::isfinite(bound)) return wholeNumber(bound);  // "inf", "-inf", "nan"
    if (bound == std::round(bound)) return wholeNumber(bound);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", bound);
    return text;
}

std::string fontSample(const std::string& sample) {
    std::string_view rest = sample;
    while (!rest.empty()) {
        const std::size_t end = std::min({rest.find('|'), rest.find('\n'), rest.size()});
        const std::string_view piece = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (piece.empty()) continue;
        const std::string_view trimmed = platform::Text::trimmed(piece);
        return trimmed.empty() ? std::string("Back in 5") : shownText(trimmed);
    }
    return "Back in 5";
}

std::string shownText(std::string_view stored) {
    return std::string(NorvaSettingsFile::leadingText(stored, kShownTextLength));
}

std::string currentFamily(const std::string& stored, const std::string& def) {
    const bool usable = !stored.empty() && NorvaSettingsFile::textLength(stored) <= kFamilyMaxLength;
    return usable ? stored : def;
}

FontSections fontSections(const std::string& current, std::vector<std::string> bundled,
                          const std::vector<std::string>& installed) {
    FontSections sections;
    std::sort(bundled.begin(), bundled.end());
    sections.bundled = std::move(bundled);
    const auto inBundled = [&](const std::string& family) {
        return std::binary_search(sections.bundled.begin(), sections.bundled.end(), family);
    };
    for (const std::string& family : installed)
        if (!inBundled(family)) sections.installed.push_back(family);
    const bool listed = inBundled(current) || std::find(sections.installed.begin(), sections.installed.end(),
                                                        current) != sections.installed.end();
    if (!listed) sections.installed.insert(sections.installed.begin(), current);
    return sections;
}

const std::vector<std::string>& installedFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> result;
        for (const QString& family : QFontDatabase::families())
            if (!family.startsWith('.')) result.push_back(family.toStdString());
        std::sort(result.begin(), result.end());
        return result;
    }();
    return families;
}

}  // namespace OptionFormat

#pragma once
// The texts an option row shows, as pure functions of the option and the stored value. Every
// number is formatted from the floating value itself, so no stored number, however large, goes
// through an integer.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OptionFormat {

// The value a slider shows: the stored number, or `def` when it is not finite.
double shownValue(double stored, double def);

// The value pill: a whole number, then the unit. Without a step the value rounded, halves away
// from zero; with a step the value with its fraction cut off. 50 and "%" give "50%".
std::string pillText(double value, const std::optional<double>& step, const std::string& unit);

// A slider's bound label: a whole number as an integer ("-5", "100"), else one decimal ("0.5").
std::string boundLabel(double bound);

// Stored texts are shown up to this many characters (UTF-16 code units, as text fields count them):
// laying out a longer text would hold the page for seconds. The file keeps the whole text until the
// user edits the field, which then writes what it holds.
constexpr std::size_t kShownTextLength = 4096;

// The stored text as a row shows it: its first kShownTextLength characters.
std::string shownText(std::string_view stored);

// The font sample: the first non-empty piece of `sample` cut at "|" and line feeds, trimmed of
// spaces and tabs and shown as shownText(); "Back in 5" when there is none.
std::string fontSample(const std::string& sample);

// Font family names are short; a longer stored name is no family, and is not laid out in the menu.
constexpr std::size_t kFamilyMaxLength = 256;

// The family a font row shows: the stored one when it is not empty and at most kFamilyMaxLength
// characters long, else `def`.
std::string currentFamily(const std::string& stored, const std::string& def);

struct FontSections {
    std::vector<std::string> bundled;    // the effects' families, sorted
    std::vector<std::string> installed;  // the rest, the current family first when it is in neither
};

// The font menu's two sections for the current family.
FontSections fontSections(const std::string& current, std::vector<std::string> bundled,
                          const std::vector<std::string>& installed);

// The system's font families without those beginning with ".", sorted by code point; computed on
// first use and kept for the life of the process.
const std::vector<std::string>& installedFamilies();

// Choices from this many on are offered as a menu instead of joined buttons.
constexpr std::size_t kMenuChoices = 9;

}  // namespace OptionFormat

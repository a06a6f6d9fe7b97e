#include "app/foundation/NorvaSettingsFileText.h"

namespace NorvaSettingsFile {

namespace {

// The UTF-16 code units of the character that this byte starts: none for a byte inside a
// character, two for the lead byte of a four-byte character (a surrogate pair), else one.
std::size_t unitsStartedBy(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value & 0xC0) == 0x80) return 0;
    return value >= 0xF0 ? 2 : 1;
}

}  // namespace

std::size_t textLength(std::string_view text) {
    std::size_t units = 0;
    for (const char byte : text) units += unitsStartedBy(byte);
    return units;
}

std::string_view leadingText(std::string_view text, std::size_t length) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += unitsStartedBy(text[i]);
        if (units > length) return text.substr(0, i);
    }
    return text;
}

}  // namespace NorvaSettingsFile

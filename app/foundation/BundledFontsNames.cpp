#include "app/foundation/BundledFontsNames.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace BundledFonts {

namespace {

constexpr std::uint32_t tag(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

constexpr std::uint32_t kCollectionTag = tag("ttcf");
constexpr std::uint32_t kNameTableTag = tag("name");
constexpr std::uint32_t kMaxFontsInCollection = 1024;

constexpr std::uint16_t kTypographicFamilyID = 16;
constexpr std::uint16_t kFamilyID = 1;

constexpr std::uint16_t kUnicodePlatform = 0;
constexpr std::uint16_t kMacPlatform = 1;
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kMacRomanEncoding = 0;
constexpr std::uint16_t kMacEnglish = 0;
constexpr std::uint16_t kWindowsEnglishUS = 0x0409;

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Big-endian reads that fail instead of leaving the bytes.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    std::optional<std::uint16_t> u16(std::size_t offset) const {
        if (!fits(offset, 2)) return std::nullopt;
        return std::uint16_t(byte(offset) << 8 | byte(offset + 1));
    }
    std::optional<std::uint32_t> u32(std::size_t offset) const {
        if (!fits(offset, 4)) return std::nullopt;
        return std::uint32_t(byte(offset)) << 24 | std::uint32_t(byte(offset + 1)) << 16 |
               std::uint32_t(byte(offset + 2)) << 8 | std::uint32_t(byte(offset + 3));
    }
    std::optional<std::string_view> slice(std::size_t offset, std::size_t length) const {
        if (!fits(offset, length)) return std::nullopt;
        return data_.substr(offset, length);
    }

private:
    bool fits(std::size_t offset, std::size_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    unsigned byte(std::size_t offset) const { return static_cast<unsigned char>(data_[offset]); }

    std::string_view data_;
};

struct NameRecord {
    std::uint16_t platform = 0;
    std::uint16_t encoding = 0;
    std::uint16_t language = 0;
    std::string_view bytes;
};

// Lower is better; nothing for records in an encoding this reader does not decode.
std::optional<int> preference(const NameRecord& record) {
    const bool windowsUnicode = record.platform == kWindowsPlatform &&
                                (record.encoding == 0 || record.encoding == 1 || record.encoding == 10);
    if (windowsUnicode && record.language == kWindowsEnglishUS) return 0;
    if (record.platform == kUnicodePlatform) return 1;
    if (windowsUnicode) return 2;
    if (record.platform == kMacPlatform && record.encoding == kMacRomanEncoding)
        return record.language == kMacEnglish ? 3 : 4;
    return std::nullopt;
}

std::string decoded(const NameRecord& record) {
    std::u16string text;
    if (record.platform == kMacPlatform) {
        text.reserve(record.bytes.size());
        for (unsigned char c : record.bytes) text.push_back(c < 0x80 ? char16_t(c) : kMacRomanHigh[c - 0x80]);
    } else {
        text.reserve(record.bytes.size() / 2);
        for (std::size_t i = 0; i + 1 < record.bytes.size(); i += 2) {
            text.push_back(char16_t(static_cast<unsigned char>(record.bytes[i]) << 8 |
                                    static_cast<unsigned char>(record.bytes[i + 1])));
        }
    }
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// The best non-empty name with the given id among a font's name records.
std::optional<std::string> bestName(const std::vector<std::pair<std::uint16_t, NameRecord>>& records, std::uint16_t id) {
    std::optional<std::string> best;
    int bestPreference = 0;
    for (const auto& [nameID, record] : records) {
        if (nameID != id) continue;
        const auto rank = preference(record);
        if (!rank || (best && *rank >= bestPreference)) continue;
        std::string text = decoded(record);
        if (text.empty()) continue;
        best = std::move(text);
        bestPreference = *rank;
    }
    return best;
}

std::optional<std::size_t> nameTableOffset(const Bytes& file, std::size_t fontOffset) {
    const auto tableCount = file.u16(fontOffset + 4);
    if (!tableCount) return std::nullopt;
    for (std::size_t i = 0; i < *tableCount; ++i) {
        const std::size_t entry = fontOffset + 12 + i * 16;
        const auto entryTag = file.u32(entry);
        if (!entryTag) return std::nullopt;
        if (*entryTag == kNameTableTag) {
            const auto offset = file.u32(entry + 8);
            return offset ? std::optional<std::size_t>(*offset) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> familyOfFont(const Bytes& file, std::size_t fontOffset) {
    const auto table = nameTableOffset(file, fontOffset);
    if (!table) return std::nullopt;
    const auto count = file.u16(*table + 2);
    const auto stringsOffset = file.u16(*table + 4);
    if (!count || !stringsOffset) return std::nullopt;

    std::vector<std::pair<std::uint16_t, NameRecord>> records;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t at = *table + 6 + i * 12;
        const auto platform = file.u16(at), encoding = file.u16(at + 2), language = file.u16(at + 4),
                   nameID = file.u16(at + 6), length = file.u16(at + 8), offset = file.u16(at + 10);
        if (!platform || !encoding || !language || !nameID || !length || !offset) break;
        if (*nameID != kFamilyID && *nameID != kTypographicFamilyID) continue;
        const auto bytes = file.slice(*table + *stringsOffset + *offset, *length);
        if (!bytes) continue;
        records.push_back({*nameID, NameRecord{*platform, *encoding, *language, *bytes}});
    }
    if (auto typographic = bestName(records, kTypographicFamilyID)) return typographic;
    return bestName(records, kFamilyID);
}

std::vector<std::size_t> fontOffsets(const Bytes& file) {
    const auto first = file.u32(0);
    if (!first) return {};
    if (*first != kCollectionTag) return {0};
    const auto count = file.u32(8);
    std::vector<std::size_t> offsets;
    for (std::uint32_t i = 0; count && i < *count && i < kMaxFontsInCollection; ++i) {
        const auto offset = file.u32(12 + std::size_t(i) * 4);
        if (!offset) break;
        offsets.push_back(*offset);
    }
    return offsets;
}

}  // namespace

std::vector<std::string> familyNames(std::string_view fontFile) {
    const Bytes file(fontFile);
    std::vector<std::string> names;
    for (std::size_t offset : fontOffsets(file)) {
        if (auto family = familyOfFont(file, offset)) names.push_back(std::move(*family));
    }
    return names;
}

}  // namespace BundledFonts

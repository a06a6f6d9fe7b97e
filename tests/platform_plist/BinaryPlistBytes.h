#pragma once
// Hand-made binary property lists for tests: big-endian numbers and files built from raw objects.
#include <cstdint>
#include <string>
#include <vector>

namespace plisttest {

// `value` as `width` big-endian bytes.
inline std::string bigEndian(std::uint64_t value, int width) {
    std::string bytes;
    for (int i = width - 1; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A reference to object number `object`, 4 bytes wide as binaryOf lays them out.
inline std::string ref(std::uint64_t object) { return bigEndian(object, 4); }

// A binary property list made of raw objects (offsets and references 4 bytes wide), the first one on top.
inline std::string binaryOf(const std::vector<std::string>& objects) {
    std::string bytes = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        table += bigEndian(bytes.size(), 4);
        bytes += object;
    }
    const std::uint64_t tableOffset = bytes.size();
    bytes += table;
    bytes += std::string(6, '\0') + '\x04' + '\x04';
    bytes += bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(tableOffset, 8);
    return bytes;
}

}  // namespace plisttest

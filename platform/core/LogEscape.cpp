#include "platform/core/LogEscape.h"

namespace platform {

namespace {

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

void appendEscapedLogText(std::string& out, std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    out.reserve(out.size() + text.size());
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (!isControl(value)) {
            out += byte;
            continue;
        }
        out += "\\x";
        out += kHexDigits[value >> 4];
        out += kHexDigits[value & 0x0F];
    }
}

}  // namespace platform

#pragma once
// How the log file shows characters that would act on a terminal or break a line apart: every C0
// control (0x00 to 0x1F, line feed, carriage return and tab among them) and DEL (0x7F) is written
// as "\x" and two upper-case hexadecimal digits ("\x1B" for ESC, "\x0A" for a line feed). Every
// other byte, UTF-8 sequences included, stays as it is; so a line of the file is always one message.
#include <string>
#include <string_view>

namespace platform {

// Appends `text` to `out` with every control escaped (above).
void appendEscapedLogText(std::string& out, std::string_view text);

}  // namespace platform

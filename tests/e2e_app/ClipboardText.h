#pragma once
// The text on an X display's clipboard, asked of the program that holds it as a paste asks: the
// CLIPBOARD selection converted to UTF8_STRING. Kept apart so no Xlib header meets Qt's.
#include <optional>
#include <string>

namespace e2eapp {

// Nothing when no program holds the clipboard, it has no text, it does not answer within the
// time, or it answers in pieces (INCR, for texts of hundreds of kilobytes).
std::optional<std::string> clipboardText(const std::string& displayName, int timeoutMilliseconds);

}  // namespace e2eapp

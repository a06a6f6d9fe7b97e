#pragma once
// The unified-log stand-in. Every line goes to "$HOME/Library/Logs/NorvaSavers/unified.log" as
// "<UTC ISO-8601 ms> <pid> <level> <subsystem>[<category>] <message>" (level "default" or "error"),
// one write() per line, and to every capture installed by a test. In the file, control characters
// of a message are written as escapes (platform/core/LogEscape.h), so a message is one line and
// never drives the terminal that shows it; captures get the message as logged.
//
// Messages are written with the system's format strings: "%{public}s" shows a text, "%{public}d" a
// whole number and "%{bool,public}d" a Boolean as true or false; "%%" is a percent sign. log() and
// error() check the format against their arguments at compile time (platform/core/LogFormat.h).
//
// Developer loggers write the same lines, but only while their category is switched on through the
// environment variable NORVA_DEBUG_LOG: a comma-separated list of category names
// ("effect-loading,prefs"), or "all" for every one. It is read at each line; unset or empty, every
// developer category is off. Product loggers always write.
#include "platform/core/LogFormat.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Default, Error };

enum class LogAudience { Product, Developer };

// The variable that switches developer categories on (above).
inline constexpr const char* kDeveloperLogVariable = "NORVA_DEBUG_LOG";

// Whether a developer category is switched on now.
bool developerCategoryEnabled(std::string_view category);

// "default" or "error", as the level shows in the log file.
std::string_view logLevelName(LogLevel level);

// Renders a format string with its arguments (see above). Missing arguments show as "<missing>".
std::string renderLogFormat(std::string_view format, std::initializer_list<LogArgument> arguments);

class Logger {
public:
    Logger(std::string subsystem, std::string category, LogAudience audience = LogAudience::Product);

    // At the default level.
    template <class... Args>
    void log(LogFormat<Args...> format, const Args&... arguments) const {
        write(renderLogFormat(format.text(), {logArgument(arguments)...}));
    }
    // At the error level: failures the user or a reader of the log should notice.
    template <class... Args>
    void error(LogFormat<Args...> format, const Args&... arguments) const {
        write(renderLogFormat(format.text(), {logArgument(arguments)...}), LogLevel::Error);
    }
    // The message as it stands, no format directives.
    void write(std::string_view message, LogLevel level = LogLevel::Default) const;

    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

private:
    std::string subsystem_;
    std::string category_;
    LogAudience audience_;
};

struct LogLine {
    std::string subsystem;
    std::string category;
    std::string message;
    LogLevel level = LogLevel::Default;
};

// Collects every line logged in the process while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> messages() const;  // messages only, in order
    bool contains(std::string_view message) const;
    void clear();

    void append(LogLine line);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

namespace LogFile {
// The log file's path (follows $HOME at each call).
std::string path();
// The file is rotated to "unified.log.1" when it grows beyond this many bytes. The process keeps the
// file open between lines and opens it anew when $HOME moves or the file is rotated or removed.
constexpr std::uint64_t kMaxBytes = 8u * 1024u * 1024u;
}  // namespace LogFile

}  // namespace platform

#include "platform/core/Log.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/LogEscape.h"
#include "platform/core/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

std::mutex& captureMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}

std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// The open log file, kept between lines: opening it for every line is most of a line's cost.
class OpenLogFile {
public:
    void append(const std::string& line) {
        std::lock_guard lock(mutex_);
        const std::string path = LogFile::path();
        struct stat info {};
        const bool present = ::stat(path.c_str(), &info) == 0;
        if (present && static_cast<std::uint64_t>(info.st_size) > LogFile::kMaxBytes) {
            Files::move(path, path + ".1");
            close();
        } else if (!present || path != path_ || info.st_dev != device_ || info.st_ino != inode_) {
            close();
        }
        if (fd_ < 0 && !open(path)) return;
        [[maybe_unused]] auto written = ::write(fd_, line.data(), line.size());
    }

private:
    bool open(const std::string& path) {
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            Files::createFolders(Paths::parent(path));
            fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        }
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            if (fd >= 0) ::close(fd);
            return false;
        }
        fd_ = fd;
        path_ = path;
        device_ = info.st_dev;
        inode_ = info.st_ino;
        return true;
    }

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    std::mutex mutex_;
    int fd_ = -1;
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

void appendToFile(const std::string& line) {
    static OpenLogFile* file = new OpenLogFile;  // outlives every static destructor that still logs
    file->append(line);
}

std::string renderArgument(const LogArgument& argument, bool asBool) {
    if (auto b = std::get_if<bool>(&argument)) return *b ? "true" : "false";
    if (auto i = std::get_if<std::int64_t>(&argument)) {
        if (asBool) return *i ? "true" : "false";
        return std::to_string(*i);
    }
    return std::string(std::get<std::string_view>(argument));
}

}  // namespace

std::string renderLogFormat(std::string_view format, std::initializer_list<LogArgument> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t cursor = i + 1;
        std::string_view modifiers;
        if (format[cursor] == '{') {
            auto close = format.find('}', cursor);
            if (close == std::string_view::npos) {
                out += c;
                continue;
            }
            modifiers = format.substr(cursor + 1, close - cursor - 1);
            cursor = close + 1;
        }
        while (cursor < format.size() && (format[cursor] == 'l' || format[cursor] == 'z')) ++cursor;
        if (cursor >= format.size()) {
            out.append(format.substr(i));
            break;
        }
        bool asBool = modifiers.find("bool") != std::string_view::npos;
        if (next == arguments.end()) out += "<missing>";
        else out += renderArgument(*next++, asBool);
        i = cursor;
    }
    return out;
}

bool developerCategoryEnabled(std::string_view category) {
    const std::optional<std::string> listed = Env::get(kDeveloperLogVariable);
    if (!listed) return false;
    std::string_view rest = *listed;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (name == "all" || name == category) return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

Logger::Logger(std::string subsystem, std::string category, LogAudience audience)
    : subsystem_(std::move(subsystem)), category_(std::move(category)), audience_(audience) {}

std::string_view logLevelName(LogLevel level) { return level == LogLevel::Error ? "error" : "default"; }

void Logger::write(std::string_view message, LogLevel level) const {
    if (audience_ == LogAudience::Developer && !developerCategoryEnabled(category_)) return;
    std::string line = timestamp() + " " + std::to_string(::getpid()) + " " + std::string(logLevelName(level)) + " " +
                       subsystem_ + "[" + category_ + "] ";
    appendEscapedLogText(line, message);
    line += '\n';
    appendToFile(line);
    std::lock_guard lock(captureMutex());
    for (auto* capture : captures()) capture->append({subsystem_, category_, std::string(message), level});
}

LogCapture::LogCapture() {
    std::lock_guard lock(captureMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(captureMutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LogCapture::append(LogLine line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& line : lines_) result.push_back(line.message);
    return result;
}

bool LogCapture::contains(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.message == message; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::string LogFile::path() { return Paths::inHome("Library/Logs/NorvaSavers/unified.log"); }

}  // namespace platform

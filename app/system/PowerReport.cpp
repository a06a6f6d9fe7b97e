#include "app/system/PowerReport.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QProcess>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>

namespace PowerReport {

namespace {

bool isUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<std::int64_t> decimal(std::string_view word) {
    const bool plus = !word.empty() && word.front() == '+';
    if (plus) word.remove_prefix(1);
    if (word.empty() || (plus && word.front() == '-')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string toolOutput(const std::string& tool) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QString::fromStdString(tool), {"-g", "custom"});
    if (!process.waitForStarted(-1)) return {};
    std::string output;
    auto take = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        const std::size_t room = kMaxBytes - std::min(kMaxBytes, output.size());
        output.append(chunk.constData(), std::min(room, static_cast<std::size_t>(chunk.size())));
    };
    while (process.waitForReadyRead(-1)) take();
    process.waitForFinished(-1);
    take();
    return output;
}

}  // namespace

std::string toolPath() { return platform::Paths::system("/usr/bin/pmset"); }

std::string read() {
    const std::string tool = toolPath();
    if (platform::Files::exists(tool)) return toolOutput(tool);
    return fromDpms(platform::DpmsTimeouts::read());
}

std::string fromDpms(const std::optional<platform::DpmsTimeouts>& timeouts) {
    if (!timeouts || !timeouts->enabled) return {};
    int smallest = 0;
    for (int seconds : {timeouts->standbySeconds, timeouts->suspendSeconds, timeouts->offSeconds}) {
        if (seconds > 0 && (smallest == 0 || seconds < smallest)) smallest = seconds;
    }
    if (smallest == 0) return {};
    return "displaysleep " + std::to_string((smallest + 59) / 60) + "\n";
}

std::vector<std::int64_t> displaySleepMinutes(std::string_view report) {
    std::vector<std::int64_t> minutes;
    if (!isUtf8(report)) return minutes;
    for (std::string_view line : split(report, "\n")) {
        const auto words = split(line, " \t");
        if (words.size() != 2 || words[0] != "displaysleep") continue;
        if (const auto value = decimal(words[1])) minutes.push_back(*value);
    }
    return minutes;
}

}  // namespace PowerReport

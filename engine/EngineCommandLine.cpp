#include "engine/EngineCommandLine.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxFrames = 100000;

// A whole number written with 1 to `maxDigits` decimal digits and nothing else.
std::optional<int> decimal(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<PixelSize> parseSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    const auto width = decimal(std::string_view(text).substr(0, cross), 5);
    const auto height = decimal(std::string_view(text).substr(cross + 1), 5);
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide) return std::nullopt;
    return PixelSize{*width, *height};
}

std::optional<int> parseFrameCount(const std::string& text) {
    const auto frames = decimal(text, 6);
    if (!frames || *frames < 1 || *frames > kMaxFrames) return std::nullopt;
    return frames;
}

// A descriptor number, optionally signed, as the supervisor writes it.
std::optional<int> parseDescriptor(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

CommandLineError error(const std::string& message) { return CommandLineError{message}; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The options as given, before the checks that look at several of them together.
struct Given {
    std::optional<std::string> saver;
    std::optional<PixelSize> preview;
    bool configure = false;
    std::optional<int> frames;
    std::optional<std::string> output;
    std::optional<PixelSize> size;
    std::optional<std::string> pacingReport;
    std::optional<int> hostSocket;
    bool daemon = false;
    bool daemonLock = false;
};

CommandLineResult combine(const Given& given) {
    const int modes = int(given.preview.has_value()) + int(given.configure) +
                      int(given.frames.has_value() || given.output.has_value()) + int(given.daemon) +
                      int(given.hostSocket.has_value());
    if (modes > 1) return error("--preview, --configure, --frames/--output and --daemon exclude each other");
    if (given.frames.has_value() != given.output.has_value())
        return error("--frames and --output go together");
    if (given.size && !given.frames) return error("--size needs --frames and --output");
    if (given.pacingReport && (given.configure || given.daemon))
        return error("--pacing-report does not go with --configure or --daemon");

    EngineOptions options;
    if (given.saver) options.saverPath = *given.saver;
    if (given.pacingReport) options.pacingReportPath = *given.pacingReport;
    if (given.preview) {
        options.mode = EngineMode::Preview;
        options.previewSize = *given.preview;
    } else if (given.configure) {
        options.mode = EngineMode::Configure;
    } else if (given.daemon) {
        options.mode = EngineMode::Daemon;
    } else if (given.hostSocket) {
        options.mode = EngineMode::Host;
        options.hostSocket = *given.hostSocket;
    } else if (given.frames) {
        options.mode = EngineMode::Headless;
        options.frames = *given.frames;
        options.outputDir = *given.output;
        if (given.size) options.frameSize = *given.size;
    }
    return options;
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& arguments) {
    Given given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") return HelpRequested{};

        const bool takesValue = argument == "--preview" || argument == "--frames" || argument == "--output" ||
                                argument == "--size" || argument == "--pacing-report" || argument == "--host";
        if (takesValue) {
            if (i + 1 >= arguments.size()) return error(argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "--preview") {
                if (given.preview) return error("--preview given twice");
                given.preview = parseSize(value);
                if (!given.preview) return error("--preview wants WxH (1 to 16384 each), not " + quoted(value));
            } else if (argument == "--size") {
                if (given.size) return error("--size given twice");
                given.size = parseSize(value);
                if (!given.size) return error("--size wants WxH (1 to 16384 each), not " + quoted(value));
            } else if (argument == "--frames") {
                if (given.frames) return error("--frames given twice");
                given.frames = parseFrameCount(value);
                if (!given.frames) return error("--frames wants a count from 1 to 100000, not " + quoted(value));
            } else if (argument == "--output") {
                if (given.output) return error("--output given twice");
                if (value.empty()) return error("--output wants a folder");
                given.output = value;
            } else if (argument == "--host") {
                const auto socket = parseDescriptor(value);
                if (given.hostSocket || !socket || *socket < 3) return error("--host wants a descriptor");
                given.hostSocket = socket;
            } else {
                if (given.pacingReport) return error("--pacing-report given twice");
                if (value.empty()) return error("--pacing-report wants a file");
                given.pacingReport = value;
            }
            continue;
        }
        if (argument == "--configure") {
            given.configure = true;
            continue;
        }
        if (argument == "--daemon") {
            given.daemon = true;
            continue;
        }
        if (argument == "--daemon-lock") {
            given.daemonLock = true;
            continue;
        }
        if (argument.starts_with('-')) return error("unknown option " + quoted(argument));
        if (given.saver) return error("more than one saver bundle given");
        if (argument.empty()) return error("the saver bundle path is empty");
        given.saver = argument;
    }
    if (given.daemonLock) {
        if (arguments.size() > 1) return error("--daemon-lock goes alone");
        return DaemonLockRequested{};
    }
    return combine(given);
}

std::vector<std::string> argumentsAfterProgram(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::string usageText() {
    return "usage: ScreenSaverEngine [<saver bundle>] [options]\n"
           "\n"
           "Runs a screen saver: one full-screen window per screen, ended by a key, a click or a\n"
           "mouse movement (or SIGTERM/SIGINT). With no saver bundle, runs the saver that the first\n"
           "screen-saver slot of the wallpaper store in the home folder names; for the system's\n"
           "default choice, or when the saver it names is gone or cannot be loaded, the system's\n"
           "default saver: every screen plain black.\n"
           "\n"
           "  --daemon               stay running: start the saver after the idle time (\"idleTime\" of\n"
           "                         com.apple.screensaver; none set: 1200 s; 0: never) and when the\n"
           "                         pointer enters a hot corner set to start it (one per display)\n"
           "  --daemon-lock          print the file the daemon of this display locks (in the user's\n"
           "                         runtime folder) and exit\n"
           "  --preview WxH          one window of that size, the saver's preview flag set\n"
           "  --configure            show the saver's configure sheet\n"
           "  --frames N --output D  render N frames per screen to D/<display id>-<frame>.png\n"
           "                         (frames count from 1) and exit; no display needed\n"
           "  --size WxH             with --frames: render at that size instead of each screen's\n"
           "  --pacing-report FILE   at the end, write the intervals between frames to FILE\n"
           "  --help                 this text\n"
           "\n"
           "Exit status: 0 done; 1 no saver is chosen, the saver could not be loaded, or frames or the\n"
           "report could not be written; 2 bad arguments; 3 the saver crashed or hung and its host was\n"
           "ended; 4 the daemon's lock cannot be had (no runtime folder of the user's own, or its lock file\n"
           "is not the user's). A full-screen run while another one goes, and a daemon while another one\n"
           "serves the display, start nothing and give 0.\n";
}

}  // namespace engine

#include "engine/EngineCommandLine.h"

#include <QRegularExpression>

#include <optional>

namespace engine {

namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxFrames = 100000;

std::optional<QSize> parseSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return QSize(width, height);
}

std::optional<int> parseFrameCount(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,6}$"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    const int frames = text.toInt();
    if (frames < 1 || frames > kMaxFrames) return std::nullopt;
    return frames;
}

CommandLineError error(const std::string& message) { return CommandLineError{message}; }

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

// The options as given, before the checks that look at several of them together.
struct Given {
    std::optional<QString> saver;
    std::optional<QSize> preview;
    bool configure = false;
    std::optional<int> frames;
    std::optional<QString> output;
    std::optional<QSize> size;
    std::optional<QString> pacingReport;
    std::optional<int> hostSocket;
    bool daemon = false;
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
    if (given.saver) options.saverPath = given.saver->toStdString();
    if (given.pacingReport) options.pacingReportPath = given.pacingReport->toStdString();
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
        options.outputDir = given.output->toStdString();
        if (given.size) options.frameSize = *given.size;
    }
    return options;
}

}  // namespace

CommandLineResult parseCommandLine(const QStringList& arguments) {
    Given given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) return HelpRequested{};

        const bool takesValue = argument == QLatin1String("--preview") || argument == QLatin1String("--frames") ||
                                argument == QLatin1String("--output") || argument == QLatin1String("--size") ||
                                argument == QLatin1String("--pacing-report") || argument == QLatin1String("--host");
        if (takesValue) {
            if (i + 1 >= arguments.size()) return error(argument.toStdString() + " needs a value");
            const QString& value = arguments[++i];
            if (argument == QLatin1String("--preview")) {
                if (given.preview) return error("--preview given twice");
                given.preview = parseSize(value);
                if (!given.preview) return error("--preview wants WxH (1 to 16384 each), not " + quoted(value));
            } else if (argument == QLatin1String("--size")) {
                if (given.size) return error("--size given twice");
                given.size = parseSize(value);
                if (!given.size) return error("--size wants WxH (1 to 16384 each), not " + quoted(value));
            } else if (argument == QLatin1String("--frames")) {
                if (given.frames) return error("--frames given twice");
                given.frames = parseFrameCount(value);
                if (!given.frames) return error("--frames wants a count from 1 to 100000, not " + quoted(value));
            } else if (argument == QLatin1String("--output")) {
                if (given.output) return error("--output given twice");
                if (value.isEmpty()) return error("--output wants a folder");
                given.output = value;
            } else if (argument == QLatin1String("--host")) {
                bool isNumber = false;
                const int socket = value.toInt(&isNumber);
                if (given.hostSocket || !isNumber || socket < 3) return error("--host wants a descriptor");
                given.hostSocket = socket;
            } else {
                if (given.pacingReport) return error("--pacing-report given twice");
                if (value.isEmpty()) return error("--pacing-report wants a file");
                given.pacingReport = value;
            }
            continue;
        }
        if (argument == QLatin1String("--configure")) {
            given.configure = true;
            continue;
        }
        if (argument == QLatin1String("--daemon")) {
            given.daemon = true;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-'))) return error("unknown option " + quoted(argument));
        if (given.saver) return error("more than one saver bundle given");
        if (argument.isEmpty()) return error("the saver bundle path is empty");
        given.saver = argument;
    }
    return combine(given);
}

std::string usageText() {
    return "usage: ScreenSaverEngine [<saver bundle>] [options]\n"
           "\n"
           "Runs a screen saver: one full-screen window per screen, ended by a key, a click or a\n"
           "mouse movement (or SIGTERM/SIGINT). With no saver bundle, runs the saver that the first\n"
           "screen-saver slot of the wallpaper store in the home folder names.\n"
           "\n"
           "  --daemon               stay running: start the saver after the idle time (\"idleTime\" of\n"
           "                         com.apple.screensaver; none set: 1200 s; 0: never) and when the\n"
           "                         pointer enters a hot corner set to start it (one per display)\n"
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
           "ended. A full-screen run while another one goes starts nothing and gives 0.\n";
}

}  // namespace engine

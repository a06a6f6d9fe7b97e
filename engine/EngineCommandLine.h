#pragma once
// The engine's command line:
//
//   ScreenSaverEngine [<saver bundle>] [--pacing-report <file>]
//   ScreenSaverEngine [<saver bundle>] --preview WxH [--pacing-report <file>]
//   ScreenSaverEngine [<saver bundle>] --configure
//   ScreenSaverEngine [<saver bundle>] --daemon
//   ScreenSaverEngine [<saver bundle>] --frames N --output <dir> [--size WxH] [--pacing-report <file>]
//   ScreenSaverEngine --daemon-lock
//   ScreenSaverEngine --help
//   ScreenSaverEngine [<saver bundle>] [--pacing-report <file>] --host <descriptor>  (started by the
//                                       supervisor of a full-screen run; not in the usage text)
//
// With no saver bundle, the saver chosen in the wallpaper store runs (ChosenSaver.h): for the
// store's default choice, and in place of a chosen bundle that is gone or cannot be loaded, the
// system's default saver (DefaultSaver.h).
#include "engine/EngineOptions.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

struct HelpRequested {};
// `--daemon-lock`: where the daemon of this display keeps its lock.
struct DaemonLockRequested {};
struct CommandLineError {
    std::string message;
};

using CommandLineResult = std::variant<EngineOptions, HelpRequested, DaemonLockRequested, CommandLineError>;

// `arguments` without the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);
// The arguments of main() after the program name.
std::vector<std::string> argumentsAfterProgram(int argc, char** argv);

std::string usageText();

}  // namespace engine

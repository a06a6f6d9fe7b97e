#pragma once
// Reading the app's command line: which mode runs, with which arguments. Flags are tested in a
// fixed order; a flag is found by exact equality with a whole argument (the program path at index 0
// is never one), at its first occurrence; a mode's arguments are the entries after its flag, and a
// mode with fewer of them than it needs is skipped for the next one. The modifiers "--force",
// "--no-install", "--uninstall" and "--dark" count wherever they stand. Pure functions.
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace ModeArguments {

enum class Mode {
    menuSelfTest,
    menuShot,
    previewSelfTest,
    snapshotInfo,
    helpShot,
    settingsShot,
    liveDemo,
    diagnostics,
    selectScreenSaver,
    setupSelfTest,
    aboutShot,
    setupShot,
};

struct ModeFlag {
    Mode mode;
    const char* flag;
    int argumentsNeeded;
};

// The flags in the order they are tested.
std::span<const ModeFlag> flagTable();

// The mode that runs and the arguments after its flag.
struct ModeCall {
    Mode mode;
    QStringList after;
};

// The first mode of the table that applies; nothing when none does (the normal start-up follows).
std::optional<ModeCall> findMode(const QStringList& arguments);

// Whether the modifier stands anywhere among the arguments.
bool hasModifier(const QStringList& arguments, const char* modifier);

// A finite floating-point number in decimal or exponent notation (an optional sign, no spaces);
// nothing for anything else, "inf" and "nan" included.
std::optional<double> number(const QString& text);

// "--preview-selftest" id seconds [png]: seconds 4 when not a number.
struct PreviewSelfTest {
    QString effectID;
    double seconds = 4;
    std::optional<QString> pngPath;
};
PreviewSelfTest previewSelfTest(const QStringList& after);

// "--help-shot" window-png [menu-png] [seconds]: the menu picture's path is the argument after the
// window's when it does not begin with "-" and holds a "."; the seconds are the last argument
// (window path included) that is a number, 2 when none is. "2.5" is thus taken as both.
struct HelpShot {
    QString windowPNG;
    std::optional<QString> menuPNG;
    double seconds = 2;
};
HelpShot helpShot(const QStringList& after);

// "--settings-shot" page png [seconds]: seconds 3 when absent or not a number.
struct SettingsShot {
    QString page;
    QString pngPath;
    double seconds = 3;
};
SettingsShot settingsShot(const QStringList& after);

}  // namespace ModeArguments

// Reading the command line: the flag order, skipped modes, modifiers and the modes' numbers.
#include "app/shell/modes/ModeArguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ModeArguments::Mode;

QStringList commandLine(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("/Applications/Lumora.app/Contents/MacOS/Lumora")};
    for (const char* argument : arguments) list.append(QString::fromUtf8(argument));
    return list;
}

TEST(ModeArguments, FlagsAreTestedInTheirFixedOrderWithTheArgumentsTheyNeed) {
    std::vector<std::pair<std::string, int>> table;
    for (const auto& entry : ModeArguments::flagTable()) table.emplace_back(entry.flag, entry.argumentsNeeded);
    EXPECT_EQ(table, (std::vector<std::pair<std::string, int>>{
                         {"--menu-selftest", 1}, {"--menu-shot", 1}, {"--preview-selftest", 2}, {"--snapshot-info", 0},
                         {"--help-shot", 1}, {"--settings-shot", 2}, {"--live-demo", 1}, {"--diagnostics", 0},
                         {"--select-screensaver", 0}, {"--setup-selftest", 0}, {"--about-shot", 1}, {"--setup-shot", 1}}));
}

TEST(ModeArguments, TheFirstModeWhoseArgumentsAreThereRuns) {
    struct Case {
        const char* what;
        QStringList arguments;
        std::optional<Mode> mode;
        QStringList after;
    };
    const std::vector<Case> cases{
        {"no arguments", commandLine({}), std::nullopt, {}},
        {"unknown arguments are ignored", commandLine({"--background", "x"}), std::nullopt, {}},
        {"the program path is never a flag", QStringList{"--diagnostics"}, std::nullopt, {}},
        {"a mode without its path is skipped", commandLine({"--menu-shot"}), std::nullopt, {}},
        {"an id without seconds is skipped", commandLine({"--preview-selftest", "pulse"}), std::nullopt, {}},
        {"a skipped mode lets a later one run", commandLine({"--diagnostics", "--settings-shot", "general"}),
         Mode::diagnostics, {"--settings-shot", "general"}},
        {"two flags: the earlier in the order wins", commandLine({"--diagnostics", "--menu-selftest", "Pulse"}),
         Mode::menuSelfTest, {"Pulse"}},
        {"arguments may be other flags", commandLine({"--preview-selftest", "pulse", "--menu-shot"}),
         Mode::previewSelfTest, {"pulse", "--menu-shot"}},
        {"the first occurrence counts", commandLine({"--live-demo", "a.txt", "--live-demo"}), Mode::liveDemo,
         {"a.txt", "--live-demo"}},
        {"the setup self-test comes before the later shots",
         commandLine({"--about-shot", "a.png", "--setup-shot", "s.png", "--setup-selftest"}), Mode::setupSelfTest, {}},
        {"the about shot before the setup shot", commandLine({"--setup-shot", "s.png", "--about-shot", "a.png"}),
         Mode::aboutShot, {"a.png"}},
        {"snapshot info needs nothing", commandLine({"--snapshot-info"}), Mode::snapshotInfo, {}},
        {"flags match whole arguments only", commandLine({"--diagnostics=1", "--select-screensaver"}),
         Mode::selectScreenSaver, {}},
    };
    for (const Case& c : cases) {
        const auto call = ModeArguments::findMode(c.arguments);
        ASSERT_EQ(call.has_value(), c.mode.has_value()) << c.what;
        if (!call) continue;
        EXPECT_EQ(call->mode, *c.mode) << c.what;
        EXPECT_EQ(call->after, c.after) << c.what;
    }
}

TEST(ModeArguments, ModifiersCountWhereverTheyStand) {
    const QStringList arguments = commandLine({"--force", "--select-screensaver", "--dark"});
    EXPECT_TRUE(ModeArguments::hasModifier(arguments, "--force"));
    EXPECT_TRUE(ModeArguments::hasModifier(arguments, "--dark"));
    EXPECT_FALSE(ModeArguments::hasModifier(arguments, "--uninstall"));
    EXPECT_FALSE(ModeArguments::hasModifier(commandLine({"--forced"}), "--force"));
}

TEST(ModeArguments, OnlyFiniteNumbersInDecimalOrExponentNotationCount) {
    const std::vector<std::pair<const char*, std::optional<double>>> cases{
        {"2", 2.0},     {"2.5", 2.5},          {"-1", -1.0},          {"+3", 3.0},          {".5", 0.5},
        {"1e1", 10.0},  {"2.5E-1", 0.25},      {"inf", std::nullopt}, {"-inf", std::nullopt}, {"nan", std::nullopt},
        {"infinity", std::nullopt}, {"1e999", std::nullopt}, {"", std::nullopt},  {" 2", std::nullopt},
        {"2 ", std::nullopt}, {"2s", std::nullopt}, {"0x10", std::nullopt}, {"+-2", std::nullopt}, {"x.png", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ModeArguments::number(QString::fromUtf8(text)), expected) << text;
}

TEST(ModeArguments, HelpShotTakesAMenuPathWithADotAndTheLastNumberAsSeconds) {
    struct Case {
        QStringList after;
        std::optional<QString> menu;
        double seconds;
    };
    const std::vector<Case> cases{
        {{"w.png"}, std::nullopt, 2},
        {{"w.png", "m.png", "5"}, QStringLiteral("m.png"), 5},
        {{"w.png", "3"}, std::nullopt, 3},
        {{"w.png", "2.5"}, QStringLiteral("2.5"), 2.5},
        {{"w.png", "-m.png", "4"}, std::nullopt, 4},
        {{"w.png", "m.png", "inf"}, QStringLiteral("m.png"), 2},
        {{"7", "m.png"}, QStringLiteral("m.png"), 7},
    };
    for (const Case& c : cases) {
        const auto call = ModeArguments::helpShot(c.after);
        EXPECT_EQ(call.windowPNG, c.after[0]) << c.after.join(' ').toStdString();
        EXPECT_EQ(call.menuPNG, c.menu) << c.after.join(' ').toStdString();
        EXPECT_EQ(call.seconds, c.seconds) << c.after.join(' ').toStdString();
    }
}

TEST(ModeArguments, ShotAndPreviewSecondsFallBackWhenNotANumber) {
    EXPECT_EQ(ModeArguments::settingsShot({"general", "s.png"}).seconds, 3);
    EXPECT_EQ(ModeArguments::settingsShot({"general", "s.png", "nan"}).seconds, 3);
    const auto shot = ModeArguments::settingsShot({"shuffle", "s.png", "1.5"});
    EXPECT_EQ(shot.page, QStringLiteral("shuffle"));
    EXPECT_EQ(shot.pngPath, QStringLiteral("s.png"));
    EXPECT_EQ(shot.seconds, 1.5);

    const auto preview = ModeArguments::previewSelfTest({"pulse", "soon"});
    EXPECT_EQ(preview.effectID, QStringLiteral("pulse"));
    EXPECT_EQ(preview.seconds, 4);
    EXPECT_EQ(preview.pngPath, std::nullopt);
    const auto withPicture = ModeArguments::previewSelfTest({"pulse", "-2", "p.png"});
    EXPECT_EQ(withPicture.seconds, -2);
    EXPECT_EQ(withPicture.pngPath, QStringLiteral("p.png"));
}

}  // namespace

// The report over a scratch home and system root, with display facts given as the GUI thread
// would gather them.
#include "app/diagnostics/Diagnostics.h"
#include "app/diagnostics/DiagnosticsSystem.h"
#include "app/diagnostics/DiagnosticsTime.h"

#include "app/system/InstallerDefaults.h"
#include "platform/core/Defaults.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/system/LoginItem.h"
#include "platform/system/MainBundle.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using Diagnostics::DisplayFact;
using Diagnostics::MainThreadFacts;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string infoPlist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

std::string jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

void setModified(const std::string& path, const QDateTime& time) {
    const struct timespec times[2] = {{time.toSecsSinceEpoch(), 0}, {time.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The two displays of most cases: a built-in main display that masters a mirror set, and one that
// mirrors it without a Qt screen.
MainThreadFacts twoDisplays() {
    DisplayFact panel;
    panel.id = 10;
    panel.screenName = "eDP-1";
    panel.scale = 2.0;
    panel.width = 1440;
    panel.height = 900;
    panel.pixelWidth = 2880;
    panel.pixelHeight = 1800;
    panel.isMain = true;
    panel.builtIn = true;
    panel.inMirrorSet = true;
    DisplayFact mirror;
    mirror.id = 11;
    mirror.x = 1440;
    mirror.y = -200;
    mirror.width = 1920;
    mirror.height = 1080;
    mirror.pixelWidth = 1920;
    mirror.pixelHeight = 1080;
    mirror.mirrors = 10;
    MainThreadFacts facts;
    facts.displays = {2, 3, 1, {panel, mirror}};
    facts.camera = platform::CameraAuthorization::denied;
    return facts;
}

// The name in this machine's own os-release, read here apart from the report's reader.
std::string runningSystemName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"})
        if (std::filesystem::exists(path)) return Diagnostics::operatingSystemName(testsupport::readFile(path));
    return "?";
}

class DiagnosticsReport : public ::testing::Test {
protected:
    DiagnosticsReport() {
        testsupport::writeFile(app + "/Contents/Info.plist",
                               infoPlist("<key>CFBundleShortVersionString</key><string>1.2.3</string>"
                                         "<key>CFBundleVersion</key><integer>7</integer>"));
        // Describes no machine: the report names the running system, not the suite's system root.
        testsupport::writeFile(scratch.systemRoot() + "/etc/os-release", "PRETTY_NAME=\"Under The System Root\"\n");
    }

    std::vector<std::string> report(const MainThreadFacts& facts = twoDisplays()) {
        return linesOf(Diagnostics::report(facts));
    }

    testsupport::ScratchEnvironment scratch;
    platform::Env::ScopedOverride config{"XDG_CONFIG_HOME", scratch.home() + "/.config"};
    platform::Env::ScopedOverride testHome{"LUMORA_TEST_HOME", std::nullopt};
    const std::string app = scratch.home() + "/Apps/Lumora.app";
    platform::MainBundle::ScopedOverride mainBundle{app};
    platform::CaptureAccess::ScopedAnswer capture{true};
    const std::string saver = scratch.home() + "/Library/Screen Savers/Lumora.saver";
};

TEST_F(DiagnosticsReport, WritesEverySectionInOrder) {
    const auto lines = report();
    ASSERT_GE(lines.size(), 20u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Lumora diagnostics — \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ")))
        << lines[0];
    EXPECT_EQ(lines[1], "App: 1.2.3 (build ?), running from ~/Apps/Lumora.app");
    EXPECT_EQ(lines[2], "macOS: " + runningSystemName() + ", " + Diagnostics::machineName());
    EXPECT_EQ(lines[3], "Displays have separate Spaces: yes (default)");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "Displays: 2 active, 3 online, 1 NSScreens");
    EXPECT_EQ(lines[6], "  [10] eDP-1 — 1440×900 pt at (0,0), 2880×1800 px, scale 2.0, main, built-in, mirror master");
    EXPECT_EQ(lines[7], "  [11] (no NSScreen) — 1920×1080 pt at (1440,-200), 1920×1080 px, scale ?, secondary, mirrors 10");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "Desktop snapshots (" + scratch.systemRoot() + "/Users/Shared/NorvaSavers/Snapshots): 0 file(s)");
    EXPECT_EQ(lines[10], "  (missing for display 10)");
    EXPECT_EQ(lines[11], "  (missing for display 11)");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "Screen Recording: allowed   Camera: denied");
    EXPECT_EQ(lines[14], "Open at login: off (switch on), setup done: false");
    EXPECT_EQ(lines[15], "Saver: NOT installed in ~/Library/Screen Savers");
    EXPECT_TRUE(lines[16].starts_with("Selected screen saver: ")) << lines[16];
    EXPECT_EQ(lines[17], "Current effect: shuffle (default)   generic desktop: false");
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "Log (subsystem com.norvaworks.savers, last 2 h, newest last):");
    EXPECT_EQ(lines[20], "  (no entries, or the log could not be read)");
    EXPECT_EQ(lines.size(), 21u);
}

TEST_F(DiagnosticsReport, SnapshotEntriesWithSizesAgesAndNotes) {
    const std::string folder = SharedFolder::snapshots();
    testsupport::writeFile(folder + "/10.jpg", jpeg(64, 48));
    testsupport::writeFile(folder + "/9.jpg", jpeg(8, 6));             // no display 9
    testsupport::writeFile(folder + "/.11.jpg.tmp", "partial");        // a leftover temporary file
    testsupport::writeFile(folder + "/notes", std::string(3000, 'n'));  // not a picture
    const QDateTime modified = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const char* name : {"/10.jpg", "/9.jpg", "/.11.jpg.tmp", "/notes"}) setModified(folder + name, modified);
    const std::string time = Diagnostics::internetTime(modified);

    const auto lines = report();
    const auto header = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Desktop"); });
    ASSERT_NE(header, lines.end());
    EXPECT_TRUE(header->ends_with("Snapshots): 4 file(s)")) << *header;
    const std::regex entry("  (\\S+): (\\d+)×(\\d+) px, (\\d+) KB, " + time + " \\((\\d+) s ago\\)(.*)");
    const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
        {".11.jpg.tmp", "0×0 px, 0 KB", " — no active display with this id"},
        {"10.jpg", "64×48 px", ""},  // "10" sorts before "9" as text
        {"9.jpg", "8×6 px", " — no active display with this id"},
        {"notes", "0×0 px, 2 KB", " — no active display with this id"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = *(header + 1 + static_cast<long>(i));
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
        EXPECT_EQ(match[1], std::get<0>(expected[i]));
        EXPECT_THAT(line, HasSubstr(std::get<1>(expected[i])));
        EXPECT_EQ(match[6], std::get<2>(expected[i])) << line;
        const int age = std::stoi(match[5]);
        EXPECT_GE(age, 3600);
        EXPECT_LE(age, 3660);
    }
    EXPECT_EQ(*(header + 5), "  (missing for display 11)");
    EXPECT_EQ(*(header + 6), "");
}

TEST_F(DiagnosticsReport, GenericDesktopAndTheEffectLine) {
    struct Case {
        std::string settings;
        bool headerNotesGeneric;
        std::string effectLine;
    };
    const Case cases[] = {
        {R"({"effect":"com.norvaworks.savers.effect.laser","genericDesktop":true})", true,
         "Current effect: com.norvaworks.savers.effect.laser   generic desktop: true"},
        {R"({"effect":7,"genericDesktop":"true"})", false, "Current effect: shuffle (default)   generic desktop: false"},
        {R"({"genericDesktop":1})", false, "Current effect: shuffle (default)   generic desktop: false"},
        {"not json", false, "Current effect: shuffle (default)   generic desktop: false"},
    };
    for (const auto& c : cases) {
        testsupport::writeFile(SharedFolder::settingsFile(), c.settings);
        const auto lines = report();
        EXPECT_THAT(lines, Contains(c.effectLine)) << c.settings;
        EXPECT_EQ(lines[9].ends_with("0 file(s) — Generic desktop is ON, so none are taken"), c.headerNotesGeneric)
            << lines[9];
        EXPECT_EQ(lines[10], "  (missing for display 10)");  // still listed when generic
    }
}

TEST_F(DiagnosticsReport, SpacesLoginItemAndSetupLines) {
    auto spaces = *platform::Defaults::suite("com.apple.spaces");
    const std::vector<std::pair<std::optional<platform::PlistNode>, std::string>> spacesCases = {
        {platform::PlistNode(true), "no (spans displays)"},
        {platform::PlistNode(false), "yes"},
        {platform::PlistNode(1), "yes (default)"},
        {platform::PlistNode("true"), "yes (default)"},
    };
    for (const auto& [value, answer] : spacesCases) {
        spaces.set("spans-displays", *value);
        EXPECT_EQ(report()[3], "Displays have separate Spaces: " + answer);
    }

    platform::Defaults::standard().set("openAtLogin", platform::PlistNode(false));
    Installer::setSetupDone(true);
    ASSERT_TRUE(platform::LoginItem::registerApp("/opt/lumora/Lumora").ok());
    EXPECT_EQ(report()[14], "Open at login: on (switch off), setup done: true");
    testsupport::writeFile(platform::LoginItem::entryPath(),
                           "[Desktop Entry]\nType=Application\nExec=/opt/lumora/Lumora --background\nHidden=true\n");
    EXPECT_EQ(report()[14], "Open at login: needs approval in Login Items (switch off), setup done: true");
}

TEST_F(DiagnosticsReport, InstalledSaverWithBuildSignatureAndEffects) {
    testsupport::writeFile(saver + "/Contents/Info.plist", infoPlist("<key>CFBundleVersion</key><string>42</string>"));
    for (const char* name : {"beta.effect/x", "alpha.effect/x", "gamma.effect.effect/x", "readme.txt"})
        testsupport::writeFile(saver + "/Contents/Resources/Effects/" + std::string(name), "");
    const auto lines = report();
    EXPECT_EQ(lines[15], "Saver: ~/Library/Screen Savers/Lumora.saver build 42 (noBundle vs this app), signature INVALID");
    EXPECT_EQ(lines[16], "  effects: alpha, beta, gamma");

    std::filesystem::remove_all(saver + "/Contents/Resources/Effects");
    testsupport::writeFile(saver + "/Contents/Info.plist", "broken");
    const auto bare = report();
    EXPECT_EQ(bare[15], "Saver: ~/Library/Screen Savers/Lumora.saver build ? (noBundle vs this app), signature INVALID");
    EXPECT_EQ(bare[16], "  effects: ");
}

TEST_F(DiagnosticsReport, ListsAtMost32Displays) {
    MainThreadFacts facts;
    facts.displays.activeCount = facts.displays.onlineCount = 40;
    for (std::uint32_t id = 1; id <= 40; ++id) {
        DisplayFact display;
        display.id = id;
        facts.displays.active.push_back(display);
    }
    const auto lines = report(facts);
    EXPECT_EQ(lines[5], "Displays: 40 active, 40 online, 0 NSScreens");
    EXPECT_TRUE(lines[5 + 32].starts_with("  [32] (no NSScreen)")) << lines[5 + 32];
    EXPECT_EQ(lines[5 + 33], "");
    EXPECT_THAT(lines, Contains("  (missing for display 32)"));
    EXPECT_THAT(lines, Not(Contains("  (missing for display 33)")));
}

TEST_F(DiagnosticsReport, LogSectionShowsTheCleanedMaskedLines) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    testsupport::writeFile(platform::LogFile::path(),
                           now.addSecs(-5).toString(Qt::ISODateWithMs).toStdString() +
                               " 1 default com.norvaworks.savers[helper] helper set laserMessage=Hello world\n");
    const auto lines = report();
    EXPECT_EQ(lines[20], "  " + now.addSecs(-5).toString(Qt::ISODateWithMs).toStdString() +
                             " 1 default com.norvaworks.savers[helper] helper set laserMessage=<text, 11 chars>");
    for (const auto& line : lines) EXPECT_THAT(line, Not(HasSubstr(scratch.home()))) << line;
}

// Outputs as RandR lists them become the display facts: active ones only, mirrors by shared CRTC,
// built-in panels by name.
TEST(DiagnosticsSystem, TheOperatingSystemNameFromOsReleaseText) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"NAME=Debian\n# comment\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Single Quoted'", "Single Quoted"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\o/\"\n", "Say \"hi\" \\o/"},
        {"PRETTY_NAME=\nNAME=Fedora Linux\nVERSION_ID=40\n", "Fedora Linux 40"},
        {"NAME=\"Arch Linux\"\n", "Arch Linux"},
        {"#PRETTY_NAME=Commented\nVERSION_ID=1\n", "?"},
        {"no equals sign here\n\n", "?"},
        {"", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Diagnostics::operatingSystemName(c.text), c.name);
    }
}

TEST(DiagnosticsDisplayFacts, FromListedDisplaysWithTheirOutputs) {
    using Output = platform::DisplayOutputs::Output;
    const std::vector<Output> outputs = {
        {70, "eDP-1", true, 1, 0, 0, 2880, 1800},
        {71, "HDMI-1", true, 1, 0, 0, 2880, 1800},    // same CRTC: mirrors eDP-1
        {72, "DP-1", true, 2, 2880, 0, 1920, 1080},
        {73, "DP-2", true, 0, 0, 0, 0, 0},             // connected, off
        {74, "DP-3", false, 0, 0, 0, 0, 0},            // nothing connected
        {75, "LVDS-1", false, 3, 0, 0, 0, 0},          // a CRTC without a mode
    };
    const std::vector<platform::ListedDisplay> displays = {
        {70, "eDP-1", 0, 0, 2880, 1800, {70, 71}},
        {72, "DP-1", 2880, 0, 1920, 1080, {72}},
    };
    const auto facts = Diagnostics::factsFromDisplays(displays, outputs, 72, 2, [](DisplayFact& fact) {
        if (fact.id != 72) return;
        fact.screenName = "DP-1";
        fact.scale = 1.0;
        fact.width = 1920;
        fact.height = 1080;
    });
    EXPECT_EQ(facts.activeCount, 3);
    EXPECT_EQ(facts.onlineCount, 4);
    EXPECT_EQ(facts.screenCount, 2);
    ASSERT_EQ(facts.active.size(), 3u);
    const auto& [panel, hdmi, dp] = std::tie(facts.active[0], facts.active[1], facts.active[2]);
    EXPECT_EQ(panel.id, 70u);
    EXPECT_TRUE(panel.builtIn);
    EXPECT_TRUE(panel.inMirrorSet);
    EXPECT_FALSE(panel.mirrors);
    EXPECT_FALSE(panel.isMain);
    EXPECT_FALSE(panel.screenName);
    EXPECT_EQ(hdmi.id, 71u);
    EXPECT_EQ(hdmi.mirrors, 70u);
    EXPECT_FALSE(hdmi.inMirrorSet);
    EXPECT_FALSE(hdmi.builtIn);
    EXPECT_TRUE(dp.isMain);
    EXPECT_EQ(dp.screenName, "DP-1");
    EXPECT_EQ(std::tie(dp.x, dp.y, dp.pixelWidth, dp.pixelHeight), std::make_tuple(2880, 0, 1920, 1080));
    EXPECT_FALSE(dp.mirrors || dp.inMirrorSet);
}

// One output split into two monitors: two active displays at their own places, neither a mirror,
// and the output counts once, through the display that shows it.
TEST(DiagnosticsDisplayFacts, ASplitOutputGivesOneFactPerMonitor) {
    const std::vector<platform::DisplayOutputs::Output> outputs = {{60, "eDP-1", true, 1, 0, 0, 2560, 1080}};
    const std::vector<platform::ListedDisplay> displays = {
        {60, "left", 0, 0, 1280, 1080, {60}},
        {0x40001234, "right", 1280, 0, 1280, 1080, {}},
    };
    const auto facts = Diagnostics::factsFromDisplays(displays, outputs, 60, 2, [](DisplayFact&) {});
    EXPECT_EQ(facts.activeCount, 2);
    EXPECT_EQ(facts.onlineCount, 2);
    ASSERT_EQ(facts.active.size(), 2u);
    const auto& [left, right] = std::tie(facts.active[0], facts.active[1]);
    EXPECT_EQ(std::tie(left.id, left.x, left.width, left.pixelWidth), std::make_tuple(60u, 0, 1280, 1280));
    EXPECT_EQ(std::tie(right.id, right.x, right.width, right.pixelWidth), std::make_tuple(0x40001234u, 1280, 1280, 1280));
    EXPECT_TRUE(left.isMain && left.builtIn);
    EXPECT_FALSE(right.isMain || right.builtIn);
    for (const DisplayFact& fact : facts.active) EXPECT_FALSE(fact.mirrors || fact.inMirrorSet);
}

}  // namespace

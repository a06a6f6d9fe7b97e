// The report's lines, in their order.
#include "app/diagnostics/Diagnostics.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "app/diagnostics/DiagnosticsSnapshots.h"
#include "app/diagnostics/DiagnosticsSystem.h"
#include "app/diagnostics/DiagnosticsTime.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerInstall.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSelection.h"
#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/system/LoginItem.h"
#include "platform/system/MainBundle.h"
#include "shared/SharedFolder.h"

#include <algorithm>

namespace Diagnostics {

namespace {

constexpr std::size_t kDisplaysListed = 32;

std::string textOrQuestionMark(const platform::PlistNode* node) {
    const auto text = node ? node->string() : std::nullopt;
    return text ? *text : "?";
}

std::string appLine() {
    const auto bundle = platform::MainBundle::bundle();
    const auto value = [&](std::string_view key) { return textOrQuestionMark(bundle ? bundle->object(key) : nullptr); };
    return "App: " + value("CFBundleShortVersionString") + " (build " + value("CFBundleVersion") +
           "), running from " + clean(platform::MainBundle::mainBundlePath());
}

std::string systemLine() {
    return "macOS: " + operatingSystemVersion() + ", " + machineName() +
           (isTranslated() ? " (app running under Rosetta)" : "");
}

std::string spacesLine() {
    std::string answer = "yes (default)";
    if (const auto suite = platform::Defaults::suite("com.apple.spaces")) {
        const auto node = suite->object("spans-displays");
        if (const auto spans = node ? node->boolean() : std::nullopt) answer = *spans ? "no (spans displays)" : "yes";
    }
    return "Displays have separate Spaces: " + answer;
}

std::string displayLine(const DisplayFact& display) {
    std::vector<std::string> tags = {display.isMain ? "main" : "secondary"};
    if (display.builtIn) tags.push_back("built-in");
    if (display.mirrors) tags.push_back("mirrors " + std::to_string(*display.mirrors));
    else if (display.inMirrorSet) tags.push_back("mirror master");
    std::string joined;
    for (const auto& tag : tags) joined += (joined.empty() ? "" : ", ") + tag;
    return "  [" + std::to_string(display.id) + "] " + display.screenName.value_or("(no NSScreen)") + " — " +
           std::to_string(display.width) + "×" + std::to_string(display.height) + " pt at (" +
           std::to_string(display.x) + "," + std::to_string(display.y) + "), " + std::to_string(display.pixelWidth) +
           "×" + std::to_string(display.pixelHeight) + " px, scale " +
           (display.scale ? platform::shortestDecimal(*display.scale) : "?") + ", " + joined;
}

std::string cameraText(platform::CameraAuthorization status) {
    switch (status) {
    case platform::CameraAuthorization::notDetermined: return "not asked yet";
    case platform::CameraAuthorization::restricted: return "restricted";
    case platform::CameraAuthorization::denied: return "denied";
    case platform::CameraAuthorization::authorized: return "allowed";
    }
    return "unknown";
}

std::string loginItemText(platform::LoginItem::Status status) {
    switch (status) {
    case platform::LoginItem::Status::NotRegistered: return "off";
    case platform::LoginItem::Status::Enabled: return "on";
    // The entry exists but the session skips it until the user switches it back on.
    case platform::LoginItem::Status::Disabled: return "needs approval in Login Items";
    }
    return "unknown";
}

std::string effectNames(const std::string& saver) {
    std::vector<std::string> names;
    for (const auto& name : platform::Files::listFolder(platform::Paths::join(saver, "Contents/Resources/Effects")))
        if (name.size() >= 7 && name.ends_with(".effect")) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::string joined;
    for (auto name : names) {
        for (std::size_t at; (at = name.find(".effect")) != std::string::npos;) name.erase(at, 7);
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

std::vector<std::string> saverLines() {
    const std::string saver = Installer::installedURL();
    if (!platform::Files::exists(saver)) return {"Saver: NOT installed in " + clean(Installer::saversDir())};
    const auto bundle = platform::Bundle::at(saver);
    return {"Saver: " + clean(saver) + " build " + textOrQuestionMark(bundle ? bundle->object("CFBundleVersion") : nullptr) +
                " (" + std::string(Installer::rawValue(Installer::saverState())) + " vs this app), signature " +
                (Installer::signatureValid(saver) ? "ok" : "INVALID"),
            "  effects: " + effectNames(saver)};
}

bool isTrue(const platform::Dictionary& settings, const std::string& key) {
    const auto found = settings.find(key);
    return found != settings.end() && found->second.boolValue().value_or(false);
}

std::string effectLine(const platform::Dictionary& settings) {
    const auto effect = settings.find("effect");
    const auto name = effect == settings.end() ? std::nullopt : effect->second.stringValue();
    return "Current effect: " + name.value_or("shuffle (default)") + "   generic desktop: " +
           platform::Text::trueOrFalse(isTrue(settings, "genericDesktop"));
}

}  // namespace

std::string report(const MainThreadFacts& facts) {
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const platform::Dictionary settings = NorvaSettingsFile::read();
    const DisplayFacts& displays = facts.displays;
    const std::size_t listed = std::min({kDisplaysListed, displays.active.size(),
                                         static_cast<std::size_t>(std::max(0, displays.activeCount))});
    std::vector<std::uint32_t> listedIDs;
    for (std::size_t i = 0; i < listed; ++i) listedIDs.push_back(displays.active[i].id);

    std::vector<std::string> lines = {"Lumora diagnostics — " + internetTime(start), appLine(), systemLine(),
                                      spacesLine(), ""};
    lines.push_back("Displays: " + std::to_string(displays.activeCount) + " active, " +
                    std::to_string(displays.onlineCount) + " online, " + std::to_string(displays.screenCount) +
                    " NSScreens");
    for (std::size_t i = 0; i < listed; ++i) lines.push_back(displayLine(displays.active[i]));
    lines.push_back("");
    for (auto& line : snapshotLines(SharedFolder::snapshots(), listedIDs, isTrue(settings, "genericDesktop"), start))
        lines.push_back(std::move(line));
    lines.push_back("");
    lines.push_back(std::string("Screen Recording: ") + (platform::CaptureAccess::preflight() ? "allowed" : "NOT allowed") +
                    "   Camera: " + cameraText(facts.camera));
    lines.push_back("Open at login: " + loginItemText(platform::LoginItem::status()) + " (switch " +
                    (Installer::opensAtLogin() ? "on" : "off") + "), setup done: " +
                    platform::Text::trueOrFalse(Installer::setupDone()));
    for (auto& line : saverLines()) lines.push_back(std::move(line));
    lines.push_back("Selected screen saver: " + Installer::currentSelection().text());
    lines.push_back(effectLine(settings));
    lines.push_back("");
    lines.push_back("Log (subsystem com.norvaworks.savers, last 2 h, newest last):");
    const auto log = recentLog();
    if (log.empty()) lines.push_back("  (no entries, or the log could not be read)");
    for (const auto& line : log) lines.push_back("  " + line);

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

std::string report() { return report(gatherMainThreadFacts()); }

}  // namespace Diagnostics

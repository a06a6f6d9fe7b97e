#pragma once
// What the app does with "norvasavers:" URLs, one after the other in the order given:
//   "diagnostics"  copies the diagnostics report;
//   "setup"        shows the setup window;
//   "set"          writes each query item as a setting, then re-reads the settings once;
//   any other host, or none ("settings" is the one in use): shows the settings window on the page
//                  named by the first item "show" (on the chosen effect's page without one).
// The host is compared exactly, letter case included.
//
// A "set" item writes:
//   "choice" with a value: "effect" := the first non-empty piece of the value cut at every "#", or
//                          the value itself when it has no such piece; "choice" itself is never stored;
//   any other name:        the Boolean true for "1" and "true", false for "0" and "false" (exact
//                          words), else the value as text (digits too);
//   no value:              nothing.
// Items outside the bounds below are skipped, each with one log line that never shows the value:
// a name of 1 to 64 ASCII letters and digits starting with a letter, a value of at most 1024
// characters, at most 64 items per URL.
#include "app/shell/url/UrlParts.h"
#include "platform/core/Value.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UrlSchemeHandler {

constexpr std::size_t kMaxNameCharacters = 64;
constexpr std::size_t kMaxValueCharacters = 1024;
constexpr std::size_t kMaxSetItems = 64;

// What the handler calls; the app's delegate supplies them.
struct Actions {
    std::function<void()> copyDiagnostics;
    std::function<void()> showSetup;
    std::function<void()> refreshValues;
    std::function<void(std::optional<std::string> page)> showSettings;
    // Writes one setting to the shared settings file (NorvaSettingsFile::set unless replaced).
    std::function<void(std::string_view key, const platform::Value& value)> writeSetting;

    Actions();
};

// Handles the URLs (as written, e.g. "norvasavers://set?dim=40") in order.
void open(const std::vector<std::string>& urls, const Actions& actions);

// The setting one "set" item writes, bounds aside; nothing when it writes nothing.
struct SettingWrite {
    std::string key;
    platform::Value value;
};
std::optional<SettingWrite> settingFor(const UrlParts::QueryItem& item);

}  // namespace UrlSchemeHandler

#include "tests/e2e_day/AutostartEntries.h"

#include "tests/support/DesktopEntryCommand.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/XdgFolders.h"

#include <glib.h>

namespace autostart {

namespace {

constexpr const char* kGroup = "Desktop Entry";

// Whether the entry is an application the session starts (its Exec aside).
bool startedBySession(const std::string& path) {
    GKeyFile* file = g_key_file_new();
    bool started = false;
    if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        gchar* type = g_key_file_get_string(file, kGroup, "Type", nullptr);
        const auto flag = [file](const char* key, bool absent) {
            GError* error = nullptr;
            const bool value = g_key_file_get_boolean(file, kGroup, key, &error);
            if (!error) return value;
            g_error_free(error);
            return absent;
        };
        started = type && std::string(type) == "Application" && !flag("Hidden", false) &&
                  flag("X-GNOME-Autostart-enabled", true);
        g_free(type);
    }
    g_key_file_free(file);
    return started;
}

}  // namespace

std::string folder() { return platform::Paths::join(platform::XdgFolders::configHome(), "autostart"); }

std::vector<Entry> sessionEntries(const std::string& autostartFolder) {
    std::vector<Entry> entries;
    for (const std::string& name : platform::Files::listFolder(autostartFolder)) {
        const std::string path = platform::Paths::join(autostartFolder, name);
        if (!name.ends_with(".desktop") || !startedBySession(path)) continue;
        std::vector<std::string> command = testsupport::execArguments(path);
        if (!command.empty()) entries.push_back({name, std::move(command)});
    }
    return entries;
}

}  // namespace autostart

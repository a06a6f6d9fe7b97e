#pragma once
// The folder that every user account can reach and that both deliverables meet in, and the entries
// it holds. Each function follows the system root at each call.
#include <cstddef>
#include <string>

namespace SharedFolder {

// "/Users/Shared/NorvaSavers" under the system root.
std::string path();

// The levels of path() that are the suite's own ("NorvaSavers"); every account can write in them,
// so writers open them without following a link (platform::FolderHandle::open).
inline constexpr int kOwnLevels = 1;

// "settings.json": the suite's settings, written whole by the app.
std::string settingsFile();

// A settings file is a few kilobytes; every reader treats one beyond this size as not ours.
inline constexpr std::size_t kSettingsFileReadCap = 4u * 1024u * 1024u;

// "Snapshots": the latest desktop picture of each display, "<display id>.jpg".
std::string snapshots();

// "custom-logo.png": the user's corner logo.
std::string customLogo();

// "Environment": the folder of the quicksilver effect's camera picture.
std::string environment();

// "Environment/camera.jpg": the camera picture itself.
std::string cameraPicture();

// "probe.txt": a diagnostic probe file that only the saver looks for.
std::string probe();

}  // namespace SharedFolder

#pragma once
// The installed effect plug-ins as the host sees them: ".effect" bundles directly inside the effect
// folders, the saver's own "Effects" resources folder first, then the user's. The first bundle with
// a given identifier wins; the list is sorted by name in code-point order. A bundle's name is its
// "CFBundleDisplayName" for the user's language (BundleLocalization), else its folder's name, then
// the override of EffectDisplayNames, without bidirectional controls. Nothing is cached and no
// effect code is loaded here.
#include <string>
#include <vector>

namespace EffectDiscovery {

struct Effect {
    std::string id;    // the bundle identifier
    std::string name;  // the display name after EffectDisplayNames
    std::string url;   // the ".effect" bundle folder
    bool operator==(const Effect&) const = default;
};

// The effect folders in search order: "Effects" in the resources of the bundle that holds the
// host's code (left out when the code lies in no bundle), then
// "$HOME/Library/Application Support/NorvaSavers/Effects".
std::vector<std::string> effectFolders();

// The effects found in the given folders, in that order of precedence, sorted by name (stable).
// Missing or unreadable folders count as empty; entries that are no bundle, have no identifier or
// repeat a taken identifier are skipped silently.
std::vector<Effect> scan(const std::vector<std::string>& folders);

// scan(effectFolders()).
std::vector<Effect> installedEffects();

}  // namespace EffectDiscovery

#pragma once
// The installed effects as the app shows them. The app never runs an effect's code to learn about
// it: it reads each bundle's Info.plist and resources and merges them with the catalog.
//
// Main thread only: discovery registers the effects' fonts (BundledFonts).
#include "app/foundation/EffectInfo.h"

#include <optional>
#include <string>
#include <vector>

// The installed saver bundle in "$HOME/Library/Screen Savers": SaverBundleNames::current when
// something exists at that path, else SaverBundleNames::older when something exists there; nothing
// otherwise.
std::optional<std::string> installedSaverURL();

// Every installed effect, sorted by name (plain code-point order, stable). Searched, in order: the
// "Contents/Resources/Effects" folder of the installed saver, then
// "$HOME/Library/Application Support/NorvaSavers/Effects"; the first bundle with a given identifier
// wins. A bundle whose Info.plist cannot be read or names no identifier is left out. Scans anew at
// every call.
std::vector<EffectInfo> installedEffectInfos();

#pragma once
// Where an effect's preview picture and preview clip are: in the effect bundle's own resources,
// else among the app's resources ("Previews/<name>.jpg", "PreviewClips/<name>.mp4", named by the
// last part of the effect identifier).
#include "platform/saver/Bundle.h"

#include <optional>
#include <string>

namespace EffectInfoDiscovery {

// The text after the last "." of an identifier, empty pieces ignored; the whole identifier when it
// has no such piece.
std::string lastIdentifierPart(const std::string& id);

// "preview.jpg", else "preview.png" in the bundle's resources, else the app's picture for the
// effect; nothing when none exists.
std::optional<std::string> previewLocation(const platform::Bundle& bundle, const std::string& id);

// "preview.mp4" in the bundle's resources, else the app's clip for the effect; nothing when none
// exists.
std::optional<std::string> clipLocation(const platform::Bundle& bundle, const std::string& id);

}  // namespace EffectInfoDiscovery

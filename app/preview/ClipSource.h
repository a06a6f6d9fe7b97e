#pragma once
// Which preview clip of an effect may be played: only a regular local file that lies, after every
// link is resolved, inside the effect's own bundle or inside the app's resources. Anything else
// (a missing file, a link leading out, a folder) gives nothing, and the poster shows alone.
#include "app/foundation/EffectInfo.h"

#include <optional>
#include <string>

namespace ClipSource {

// The resolved path of the effect's clip when it may be played; nothing otherwise. Logs nothing.
std::optional<std::string> playable(const EffectInfo& effect);

}  // namespace ClipSource

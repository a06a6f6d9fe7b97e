#pragma once
// Which installed effect a run shows: the wanted identifier (the run's kept effect, the
// NORVA_EFFECT environment variable, the "effect" setting, "shuffle"), an old identifier read as
// its successor, and a random installed effect when nothing installed matches.
#include "saver/host/EffectDiscovery.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace EffectChoice {

// The pseudo identifier that asks for a random effect.
inline const std::string shuffleID = "shuffle";

// The first of: `kept`, $NORVA_EFFECT, the "effect" setting (read only when needed, so its "get"
// line appears only then), shuffleID. The old mercury identifier comes back as quicksilver.
std::string wantedIdentifier(const std::optional<std::string>& kept);

// A uniformly random index below `count` (count > 0).
using RandomIndex = std::function<std::size_t(std::size_t count)>;

// The system's random number generator.
std::size_t systemRandomIndex(std::size_t count);

// The first installed effect with the wanted identifier; else one of all installed effects at
// random; nothing when none is installed.
std::optional<EffectDiscovery::Effect> choose(const std::vector<EffectDiscovery::Effect>& installed,
                                              const std::string& wanted,
                                              const RandomIndex& randomIndex = systemRandomIndex);

}  // namespace EffectChoice

#include "app/shell/modes/CommandLineModes.h"

namespace CommandLineModes {

std::optional<int> run(const QStringList&) { return std::nullopt; }

}  // namespace CommandLineModes

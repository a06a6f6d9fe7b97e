#pragma once
// Shows a selection as its text in test failures.
#include "app/system/InstallerSelection.h"

#include <ostream>

namespace Installer {

inline void PrintTo(const Selection& selection, std::ostream* out) { *out << selection.text(); }

}  // namespace Installer

// "--diagnostics": the diagnostics report on standard output.
#include "app/shell/modes/ModeRunners.h"

#include "app/diagnostics/Diagnostics.h"

#include <iostream>

namespace ModeRunners {

int diagnostics() {
    const std::string report = Diagnostics::report();
    std::cout << report;
    if (report.empty() || report.back() != '\n') std::cout << '\n';
    return finishedWith(0);
}

}  // namespace ModeRunners

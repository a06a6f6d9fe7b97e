#pragma once
// The desktop-snapshot section of the diagnostics report: the header line, one line per folder
// entry and one line per listed display without its "<id>.jpg".
#include <QDateTime>

#include <cstdint>
#include <string>
#include <vector>

namespace Diagnostics {

std::vector<std::string> snapshotLines(const std::string& folder, const std::vector<std::uint32_t>& displayIDs,
                                       bool genericDesktop, const QDateTime& reportStart);

}  // namespace Diagnostics

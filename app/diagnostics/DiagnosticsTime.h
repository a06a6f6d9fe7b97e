#pragma once
// The one time format of the diagnostics report: "2025-01-02T03:04:05Z", in UTC, whole seconds.
#include <QDateTime>

#include <string>

namespace Diagnostics {

std::string internetTime(const QDateTime& time);

}  // namespace Diagnostics

#include "app/diagnostics/DiagnosticsTime.h"

namespace Diagnostics {

std::string internetTime(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")).toStdString();
}

}  // namespace Diagnostics

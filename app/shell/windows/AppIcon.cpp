#include "app/shell/windows/AppIcon.h"

#include "app/foundation/AppResources.h"

#include <QPixmap>

namespace AppIcon {

QIcon icon() {
    const auto resources = AppResources::path();
    if (!resources) return {};
    const QPixmap picture(QString::fromStdString(*resources + "/AppIcon.png"));
    if (picture.isNull()) return {};
    return QIcon(picture);
}

}  // namespace AppIcon

#pragma once
// The app's icon: "AppIcon.png" among the app's resources. The program entry makes it the
// application's window icon.
#include <QIcon>

namespace AppIcon {

// The icon, as pixmaps of the sizes the windows use; an empty icon when the resources have no
// readable "AppIcon.png".
QIcon icon();

}  // namespace AppIcon

#pragma once
// The app's icon: "AppIcon.png" among the app's resources. The program entry makes it the
// application's window icon.
#include <QIcon>

namespace AppIcon {

// Starts reading the icon's picture on a thread of its own, so that the read (and the loading of
// the image readers it brings) overlaps the start-up; the next icon() takes the picture from it.
// Once the application object exists, once per process.
void startReading();
// Waits for a read that startReading() began and no icon() took; before the application object
// goes.
void finishReading();

// The icon, as pixmaps of the sizes the windows use; an empty icon when the resources have no
// readable "AppIcon.png". Main thread, once the application object exists.
QIcon icon();

}  // namespace AppIcon

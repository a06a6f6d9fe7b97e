#include "app/system/InstallerSelection.h"

#include "app/system/Installer.h"

#include <QThreadPool>

namespace Installer {

bool repairStaleSelection() {
    if (!setupDone() || !currentSelection().is(Selection::Case::stale)) return false;
    QThreadPool::globalInstance()->start([] { selectLumora(false); });
    return true;
}

}  // namespace Installer

#include "app/system/InstallerStaleRepair.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerSelection.h"

#include <QThreadPool>

namespace Installer {

bool repairStaleSelection() {
    if (!setupDone() || !currentSelection().is(Selection::Case::stale)) return false;
    QThreadPool::globalInstance()->start([] { selectLumora(false); });
    return true;
}

}  // namespace Installer

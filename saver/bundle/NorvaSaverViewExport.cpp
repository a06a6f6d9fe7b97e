// Makes NorvaSaverView, the principal class named in Lumora.saver's Info.plist, known to the
// engine that loads the bundle.
#include "saver/host/NorvaSaverView.h"

#include "platform/saver/ClassRegistry.h"

NORVA_EXPORT_CLASS(NorvaSaverView)

#pragma once
// Installing and updating Lumora.saver from the app, and the seal check it rests on.
#include "app/system/InstallerFailure.h"

#include <string>

namespace Installer {

// Whether the bundle's seal checks out: every file as sealed, nothing added, no link leaving it.
bool signatureValid(const std::string& bundleURL);

// Installs or updates Lumora.saver from the app: verified first, copied beside the installed one,
// then swapped in at once, so a failure leaves the installed bundle as it was. Throws Failure, or
// std::filesystem::filesystem_error for the file system's own errors (its what() is the sentence
// to show).
void installSaver();

}  // namespace Installer

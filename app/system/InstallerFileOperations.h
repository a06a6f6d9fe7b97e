#pragma once
// The file work of installing a bundle: copy it beside its destination, then put it in place in
// one step. Errors are the file system's own (std::filesystem::filesystem_error). And the test of
// whether a bundle is there.
#include <string>

namespace Installer::FileOperations {

// Copies the bundle folder with everything in it; symlinks are copied as links, never followed.
void copyBundle(const std::string& from, const std::string& to);

// Puts the prepared bundle at the destination. When something is there already, the two are
// swapped in one atomic rename and the old one is then removed, so a swap that fails leaves the
// destination as it was; otherwise the prepared bundle is renamed into place.
void putInPlace(const std::string& prepared, const std::string& destination);

// Whether a file or folder is at the path, following symlinks: a link to nothing is nothing.
bool isPresent(const std::string& path);

}  // namespace Installer::FileOperations

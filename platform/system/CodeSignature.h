#pragma once
// The seal of a bundle: "Contents/_CodeSignature/CodeResources", an XML property list written at
// build time that records the SHA-256 of every file in the bundle (nested bundles included, as
// plain files) and the text of every symlink:
//
//   format   "norva-seal 1"
//   files    { "<relative path>": <32 bytes of SHA-256>, ... }   sorted by path bytes
//   symlinks { "<relative path>": "<link text>", ... }
//
// A bundle checks out when it holds exactly the recorded files with the recorded contents and
// links, every link ends inside the bundle, and nothing else (no FIFO, socket or device) is there.
#include <string>

namespace platform::CodeSignature {

// "Contents/_CodeSignature/CodeResources"
extern const char* const kManifestPath;

struct Check {
    bool valid = false;
    std::string problem;  // why not, for the log: "file changed: Contents/Info.plist"
    explicit operator bool() const { return valid; }
};

// Writes the manifest for the bundle as it is now, replacing any earlier one. Refused (nothing
// written) when the bundle holds a special file or a symlink that leaves it.
Check seal(const std::string& bundlePath);

// Verifies the bundle against its manifest. Files are hashed in pieces, the manifest is read with
// a size cap, and no symlink is followed out of the bundle.
Check checkStatic(const std::string& bundlePath);

}  // namespace platform::CodeSignature

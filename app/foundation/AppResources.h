#pragma once
// The resources folder of the running app bundle ("Lumora.app/Contents/Resources"), where the app
// keeps its own pictures, clips and help pages.
#include <optional>
#include <string>

namespace AppResources {

// The folder named by LUMORA_APP_RESOURCES when that variable is set and not empty (tests and
// development runs from the build tree); else "Contents/Resources" of the main bundle
// (platform::MainBundle::path(), the bundle the app started from); nothing when there is no main
// bundle.
std::optional<std::string> path();

}  // namespace AppResources

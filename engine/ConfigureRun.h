#pragma once
// Shows the configure sheet of a preview instance of the saver, as a settings pane does, and waits
// until the sheet is closed. A saver without a sheet says so and ends.
#include "engine/SaverLoader.h"

namespace engine {

int runConfigure(const SaverClass& saver);

}  // namespace engine

#include "app/shell/windows/AboutWindowController.h"

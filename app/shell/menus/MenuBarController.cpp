#include "app/shell/menus/MenuBarController.h"

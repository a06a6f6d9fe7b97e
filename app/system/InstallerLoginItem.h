#pragma once
// Whether Lumora.app opens at login: the stored wish and the login item that carries it out.
#include "platform/core/Result.h"

namespace Installer {

// "openAtLogin" when it holds a Boolean; true otherwise.
bool opensAtLogin();
// Stores the wish and, outside test mode, registers or removes the login item; a failure there is
// logged and nothing else.
void setOpensAtLogin(bool on);
// Registers the login item again (the program start does so once setup is done and the wish is on);
// nothing in test mode. A failure is returned, not logged.
platform::Status renewLoginItem();

}  // namespace Installer

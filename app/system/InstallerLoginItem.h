#pragma once
// Whether Lumora.app opens at login: the stored wish and the login item that carries it out.
namespace Installer {

// "openAtLogin" when it holds a Boolean; true otherwise.
bool opensAtLogin();
// Stores the wish and, outside test mode, registers or removes the login item; a failure there is
// logged and nothing else.
void setOpensAtLogin(bool on);

}  // namespace Installer

#pragma once
// The running app's single-instance claim (platform::SingleInstance) as every copy of the app
// knows it: the name its one listening copy claims in the session, and the message that asks that
// copy to quit (sent by a copy that moves the app into Applications).
namespace AppInstance {

inline constexpr const char* kName = "com.norvaworks.savers.helper";
inline constexpr const char* kQuit = "quit";

}  // namespace AppInstance

#pragma once
// Where distributed notifications travel on the session bus: the signal Notify(name s, object s)
// of this interface at this path. Both bus clients (Qt's in DistributedNotificationCenter.h, the
// Qt-free one in platform/capture/SessionBus.h) use it.
namespace platform::DistributedNotificationAddress {

constexpr const char* kPath = "/com/norvaworks/savers/platform/Distributed";
constexpr const char* kInterface = "com.norvaworks.savers.platform.Distributed";
constexpr const char* kMember = "Notify";

}  // namespace platform::DistributedNotificationAddress

#pragma once
// The camera picture of the quicksilver effect: where it lives, the camera permission and the
// camera to use, taking a picture, and its automatic re-take. Main thread, except dir(), file()
// and quicksilverID, which any thread may read.
#include "app/capture/CameraServices.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <string>

namespace CameraEnv {

// The quicksilver effect's identifier; its settings page shows the camera card.
inline constexpr const char* quicksilverID = "com.norvaworks.savers.effect.quicksilver";

// The settings value of "mercuryEnv" that makes the effect mirror the camera picture.
inline constexpr const char* cameraEnvironment = "camera";

// The shared folder's "Environment" and its "camera.jpg".
std::string dir();
std::string file();

platform::CameraAuthorization status();
// Whether device() gives a camera.
bool hasCamera();
// The camera picture's modification date; nothing when it is missing or cannot be read.
std::optional<QDateTime> photoDate();
// The camera to use, or nothing.
std::optional<platform::CameraDevice> device();

using Done = std::function<void(std::optional<std::string> message)>;
// Takes one picture. `done` runs exactly once on the main thread, with nothing on success or a
// sentence for the user, possibly before this returns.
void takeSnapshot(Done done);
// Whether a take is in progress.
bool isTaking();

// Opens the camera page of the system's privacy settings (none exists here: logged, nothing opens).
void openCameraPrivacySettings();

// Starts the automatic re-take; called once by the program entry.
void startScheduler();

// The services in use: the real ones unless a ScopedServices lives.
const CameraServices& services();

// For tests: these services while the object lives; a take in progress is dropped.
class ScopedServices {
public:
    explicit ScopedServices(CameraServices services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

}  // namespace CameraEnv

#pragma once
// The sentences a camera picture's take ends with, shown by the camera card and logged by the
// re-take scheduler.
#include <string_view>

namespace CameraMessages {

inline constexpr std::string_view accessOff =
    "Camera access is off for Lumora. Turn it on in System Settings → Privacy & Security → Camera.";
inline constexpr std::string_view accessRefused = "Camera access was not allowed.";
inline constexpr std::string_view noCamera = "No camera found on this Mac.";
inline constexpr std::string_view alreadyTaking = "Already taking a snapshot.";
inline constexpr std::string_view cannotOpen = "Could not open the camera.";
inline constexpr std::string_view cannotRead = "Could not read the camera.";
inline constexpr std::string_view noPicture = "The camera did not deliver a picture.";
inline constexpr std::string_view cannotReadPicture = "Could not read the camera picture.";
inline constexpr std::string_view cannotSave = "Could not save the snapshot.";

}  // namespace CameraMessages

#include "app/capture/CameraDeviceChoice.h"
#include "app/capture/CameraMessages.h"
#include "platform/camera/CameraKind.h"
#include "platform/core/Env.h"
#include "tests/app_camera/FakeCamera.h"

#include <gmock/gmock.h>

using namespace cameratest;
using platform::CameraKind;
using ::testing::ElementsAre;

namespace {

TEST(CameraDeviceChoice, TheFirstBuiltInCameraElseTheFirstListedElseTheDefault) {
    struct Case {
        std::vector<platform::CameraDevice> list;
        std::optional<platform::CameraDevice> systemDefault;
        std::optional<std::string> chosen;
    };
    const Case cases[] = {
        {{device("usb", CameraKind::external), device("lid", CameraKind::builtIn)}, {}, "lid"},
        {{device("usb", CameraKind::external), device("phone", CameraKind::other)}, {}, "usb"},
        {{device("phone", CameraKind::other), device("usb", CameraKind::external)}, {}, "phone"},
        {{device("a", CameraKind::builtIn), device("b", CameraKind::builtIn)}, {}, "a"},
        {{}, device("default", CameraKind::other), "default"},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeCamera camera;
        camera.list = c.list;
        camera.systemDefault = c.systemDefault;
        const auto chosen = chooseCameraDevice(camera);
        EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, c.chosen);
    }
}

TEST(CameraKindFromSystem, RemovableAttributeFirstThenTheDescription) {
    struct Case {
        std::string description;
        std::string removable;
        CameraKind kind;
    };
    const Case cases[] = {
        {"HD Webcam", "fixed", CameraKind::builtIn},
        {"Integrated Camera", "removable", CameraKind::external},
        {"Integrated Camera: Integrated C", "", CameraKind::builtIn},
        {"Integrated Camera", "unknown", CameraKind::builtIn},
        {"Built-in iSight", "", CameraKind::builtIn},
        {"USB 2.0 Camera", "unknown", CameraKind::external},
        {"Dummy video device", "", CameraKind::other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description + " / " + c.removable);
        EXPECT_EQ(platform::cameraKind(c.description, c.removable), c.kind);
    }
}

// The real camera through the media module on a machine without a video device (the CI case).
TEST(RealCamera, WithoutADeviceATakeFindsNoCamera) {
    platform::Env::ScopedOverride backend("QT_MEDIA_BACKEND", "gstreamer");
    testsupport::ScratchEnvironment scratch;
    auto camera = std::make_shared<platform::Camera>();
    if (!camera->devices().empty()) GTEST_SKIP() << "this machine has a camera";
    EXPECT_EQ(camera->defaultDevice(), std::nullopt);
    EXPECT_EQ(camera->status(), platform::CameraAuthorization::authorized);
    EXPECT_TRUE(std::holds_alternative<platform::CameraSessionFailure>(camera->makeSession(device("/dev/video9", CameraKind::other))));

    CameraEnv::ScopedServices services({camera, std::make_shared<FakeEngine>()});
    std::vector<std::optional<std::string>> outcomes;
    CameraEnv::takeSnapshot([&](std::optional<std::string> message) { outcomes.push_back(message); });
    EXPECT_THAT(outcomes, ElementsAre(std::string(CameraMessages::noCamera)));
}

}  // namespace

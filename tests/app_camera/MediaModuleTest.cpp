// The media module: loaded only when first used, from the build tree for test programs; a missing
// or broken module is one log line and leaves the process without cameras, never a crash.
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/media/MediaModule.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>

#include <QtGlobal>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

using ::testing::HasSubstr;

namespace {

bool isMapped(const char* libraryName) {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void* name) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(name)) ? 1 : 0;
               },
               const_cast<char*>(libraryName)) != 0;
}

constexpr const char* kMediaLibrary = "libQt6Multimedia.so";
// Taken before any test runs, whatever order they run in.
const bool mediaLibraryMappedAtStart = isMapped(kMediaLibrary);

// "<x>/Contents" for an executable at "<x>/Contents/MacOS/<file>".
std::string executableFolderParent() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

std::string sharedObjectOf(const void* symbol) {
    Dl_info info{};
    return dladdr(symbol, &info) && info.dli_fname ? info.dli_fname : "";
}

TEST(MediaModule, TheMediaLibraryIsMappedOnlyOnceTheModuleLoads) {
    EXPECT_FALSE(mediaLibraryMappedAtStart) << "the program links the media library itself";
    platform::LogCapture log;
    ASSERT_NE(platform::MediaModule::services(), nullptr);
    EXPECT_TRUE(isMapped(kMediaLibrary));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_EQ(platform::MediaModule::services(), platform::MediaModule::services()) << "loaded once";
}

TEST(MediaModule, LooksInTheAppBundleFirstThenTheBuildTree) {
    const auto paths = platform::MediaModule::candidatePaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], executableFolderParent() + "/Frameworks/NorvaMedia.so");
    EXPECT_TRUE(std::filesystem::is_regular_file(paths[1])) << paths[1];
}

TEST(MediaModule, AMissingOrBrokenModuleIsOneLineAndNoServices) {
    testsupport::ScratchEnvironment scratch;
    const std::string missing = scratch.root() + "/Frameworks/NorvaMedia.so";
    const std::string notAModule = scratch.root() + "/text/NorvaMedia.so";
    testsupport::writeFile(notAModule, "not a shared object\n");
    const std::string withoutEntryPoint = sharedObjectOf(reinterpret_cast<const void*>(&qVersion));
    ASSERT_FALSE(withoutEntryPoint.empty());
    struct Case {
        std::vector<std::string> paths;
        std::string blamed;  // the path the line names
        std::string reason;  // a part of the reason it gives
    };
    const Case cases[] = {
        {{missing, missing + ".also"}, missing + ", " + missing + ".also", "exists"},
        {{missing, notAModule}, notAModule, "Could not load"},
        {{withoutEntryPoint}, withoutEntryPoint, "lacks norva_media_services"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blamed);
        platform::LogCapture log;
        EXPECT_EQ(platform::MediaModule::load(c.paths), nullptr);
        ASSERT_EQ(log.messages().size(), 1u);
        EXPECT_THAT(log.messages()[0], HasSubstr(c.blamed));
        EXPECT_THAT(log.messages()[0], HasSubstr(c.reason));
    }
}

TEST(MediaModule, WithoutItThereIsNoCamera) {
    platform::MediaModule::ScopedOverride noModule(nullptr);
    platform::Camera camera;
    EXPECT_TRUE(camera.devices().empty());
    EXPECT_EQ(camera.defaultDevice(), std::nullopt);
    EXPECT_EQ(camera.status(), platform::CameraAuthorization::authorized);
    const auto session = camera.makeSession({"/dev/video0", "Camera", platform::CameraKind::builtIn});
    ASSERT_TRUE(std::holds_alternative<platform::CameraSessionFailure>(session));
    EXPECT_EQ(std::get<platform::CameraSessionFailure>(session), platform::CameraSessionFailure::input);
}

}  // namespace

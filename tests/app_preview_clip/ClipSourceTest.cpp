// Which preview clips may be played: local regular files inside the effect's bundle or the app's
// resources, after links are resolved.
#include "app/preview/ClipSource.h"

#include "platform/core/Env.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ClipSource, AcceptsOnlyRegularFilesInsideTheBundleOrTheAppResources) {
    testsupport::ScratchEnvironment scratch;
    const std::string bundle = scratch.root() + "/Drift.effect";
    const std::string resources = scratch.root() + "/Lumora.app/Contents/Resources";
    const std::string elsewhere = scratch.root() + "/Downloads";
    platform::Env::ScopedOverride appResources("LUMORA_APP_RESOURCES", resources);
    testsupport::writeFile(bundle + "/Contents/Resources/preview.mp4", "clip");
    testsupport::writeFile(resources + "/PreviewClips/drift.mp4", "clip");
    testsupport::writeFile(elsewhere + "/other.mp4", "clip");
    fs::create_directories(bundle + "/Contents/Resources/folder.mp4");
    fs::create_symlink(elsewhere + "/other.mp4", bundle + "/Contents/Resources/leads-out.mp4");
    fs::create_symlink(bundle + "/Contents/Resources/preview.mp4", elsewhere + "/leads-in.mp4");
    // A sibling whose name starts like the bundle's is not inside it.
    testsupport::writeFile(bundle + "-copy/preview.mp4", "clip");

    const struct {
        const char* name;
        std::optional<std::string> clip;
        std::optional<std::string> expected;
    } cases[] = {
        {"in the bundle", bundle + "/Contents/Resources/preview.mp4", bundle + "/Contents/Resources/preview.mp4"},
        {"in the app resources", resources + "/PreviewClips/drift.mp4", resources + "/PreviewClips/drift.mp4"},
        {"a link into the bundle", elsewhere + "/leads-in.mp4", bundle + "/Contents/Resources/preview.mp4"},
        {"no clip", std::nullopt, std::nullopt},
        {"empty path", "", std::nullopt},
        {"missing file", bundle + "/Contents/Resources/gone.mp4", std::nullopt},
        {"a folder", bundle + "/Contents/Resources/folder.mp4", std::nullopt},
        {"a link leading out", bundle + "/Contents/Resources/leads-out.mp4", std::nullopt},
        {"outside both", elsewhere + "/other.mp4", std::nullopt},
        {"dot-dot out of the bundle", bundle + "/../Downloads/other.mp4", std::nullopt},
        {"a sibling folder", bundle + "-copy/preview.mp4", std::nullopt},
        {"a web address", "https://example.com/preview.mp4", std::nullopt},
    };
    for (const auto& c : cases) {
        EffectInfo effect;
        effect.id = "com.norvaworks.savers.effect.drift";
        effect.url = bundle;
        effect.clip = c.clip;
        EXPECT_EQ(ClipSource::playable(effect), c.expected) << c.name;
    }
}

}  // namespace

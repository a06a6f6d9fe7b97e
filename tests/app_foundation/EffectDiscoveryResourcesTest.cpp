// Preview pictures and clips: the bundle's own resources first, then the app's "Previews" and
// "PreviewClips" by the last part of the identifier; unreadable or oversized pictures give no
// preview.
#include "app/foundation/AppResources.h"
#include "app/foundation/EffectDiscovery.h"
#include "app/foundation/EffectDiscoveryResources.h"

#include "platform/core/Env.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(EffectDiscoveryResources, LastIdentifierPart) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"com.norvaworks.savers.effect.laser", "laser"}, {"solo", "solo"}, {"a..b", "b"}, {"a.b.", "b"},
        {".b", "b"}, {"...", "..."}, {"", ""},
    };
    for (const auto& [id, last] : cases) EXPECT_EQ(EffectInfoDiscovery::lastIdentifierPart(id), last) << id;
}

TEST(EffectDiscoveryResources, AppResourcesFromTheEnvironmentWhenNotEmpty) {
    {
        platform::Env::ScopedOverride set("LUMORA_APP_RESOURCES", "/somewhere/Resources");
        EXPECT_EQ(AppResources::path(), std::optional<std::string>("/somewhere/Resources"));
    }
    // The test program lies in no bundle.
    platform::Env::ScopedOverride empty("LUMORA_APP_RESOURCES", "");
    EXPECT_FALSE(AppResources::path().has_value());
}

// TooWide: a real picture 20000 pixels wide, beyond what any picture may be.
enum class Picture { None, Red, Green, Blue, Garbage, Fifo, TooWide };

struct PreviewCase {
    const char* what;
    Picture bundleJpg, bundlePng, appJpg;
    bool bundleClip, appClip;
    bool appResources;           // whether the app's resources folder is known
    std::optional<Qt::GlobalColor> preview;  // the colour of the loaded preview
    std::optional<std::string> clip;         // "bundle" or "app"
};

class EffectDiscoveryPreviews : public ::testing::Test {
protected:
    void SetUp() override {
        effects = platform::Paths::join(env.home(), "Library/Application Support/NorvaSavers/Effects");
        bundle = effects + "/Preview.effect";
        appResources = env.root() + "/Lumora.app/Contents/Resources";
        fs::create_directories(effects);
        fs::copy(fs::path(testsupport::sourceDir()) / "tests/fixtures/effect_infos/Preview.effect", bundle,
                 fs::copy_options::recursive);
    }

    static void put(Picture picture, const std::string& path, const char* format) {
        fs::create_directories(fs::path(path).parent_path());
        switch (picture) {
        case Picture::None: return;
        case Picture::Garbage: testsupport::writeFile(path, "not a picture"); return;
        case Picture::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); return;
        case Picture::TooWide: {
            QImage wide(20000, 2, QImage::Format_RGB32);
            wide.fill(Qt::red);
            ASSERT_TRUE(wide.save(QString::fromStdString(path), "PNG")) << path;
            return;
        }
        default: break;
        }
        const Qt::GlobalColor colour = picture == Picture::Red ? Qt::red : picture == Picture::Green ? Qt::green : Qt::blue;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), format)) << path;
    }

    // The strongest channel of a decoded picture, so that JPEG's small colour shifts do not matter.
    static Qt::GlobalColor dominant(const QImage& image) {
        const QColor c = image.pixelColor(4, 4);
        if (c.red() > c.green() && c.red() > c.blue()) return Qt::red;
        return c.green() > c.blue() ? Qt::green : Qt::blue;
    }

    testsupport::ScratchEnvironment env;
    std::string effects, bundle, appResources;
};

TEST_F(EffectDiscoveryPreviews, BundleFirstThenTheAppsResources) {
    const std::vector<PreviewCase> cases = {
        {"bundle jpg before png", Picture::Red, Picture::Green, Picture::Blue, false, false, true, Qt::red, std::nullopt},
        {"bundle png", Picture::None, Picture::Green, Picture::Blue, false, false, true, Qt::green, std::nullopt},
        {"app picture by last part", Picture::None, Picture::None, Picture::Blue, false, false, true, Qt::blue, std::nullopt},
        {"no picture anywhere", Picture::None, Picture::None, Picture::None, false, false, true, std::nullopt, std::nullopt},
        {"app resources unknown", Picture::None, Picture::None, Picture::Blue, false, true, false, std::nullopt, std::nullopt},
        {"unreadable jpg hides the png", Picture::Garbage, Picture::Green, Picture::Blue, false, false, true, std::nullopt, std::nullopt},
        {"a FIFO is not read", Picture::Fifo, Picture::Green, Picture::Blue, false, false, true, std::nullopt, std::nullopt},
        {"unreadable app picture", Picture::None, Picture::None, Picture::Garbage, false, false, true, std::nullopt, std::nullopt},
        {"a bundle picture too wide to decode", Picture::None, Picture::TooWide, Picture::Blue, false, false, true, std::nullopt, std::nullopt},
        {"bundle clip before app clip", Picture::None, Picture::None, Picture::None, true, true, true, std::nullopt, "bundle"},
        {"app clip by last part", Picture::None, Picture::None, Picture::None, false, true, true, std::nullopt, "app"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(bundle + "/Contents/Resources");
        fs::remove_all(appResources);
        put(c.bundleJpg, bundle + "/Contents/Resources/preview.jpg", "JPG");
        put(c.bundlePng, bundle + "/Contents/Resources/preview.png", "PNG");
        put(c.appJpg, appResources + "/Previews/glow.jpg", "JPG");
        if (c.bundleClip) testsupport::writeFile(bundle + "/Contents/Resources/preview.mp4", "movie");
        if (c.appClip) testsupport::writeFile(appResources + "/PreviewClips/glow.mp4", "movie");
        platform::Env::ScopedOverride resources("LUMORA_APP_RESOURCES",
                                                c.appResources ? std::optional<std::string>(appResources) : std::nullopt);

        const auto infos = installedEffectInfos();
        ASSERT_EQ(infos.size(), 1u);
        ASSERT_EQ(infos[0].preview.has_value(), c.preview.has_value());
        if (c.preview) {
            EXPECT_EQ(dominant(infos[0].preview.image().value()), *c.preview);
        }
        const std::optional<std::string> expectedClip =
            !c.clip ? std::nullopt
                    : std::optional<std::string>(*c.clip == "bundle" ? bundle + "/Contents/Resources/preview.mp4"
                                                                      : appResources + "/PreviewClips/glow.mp4");
        EXPECT_EQ(infos[0].clip, expectedClip);
    }
}

}  // namespace

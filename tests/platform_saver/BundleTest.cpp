#include "platform/saver/Bundle.h"

#include "tests/support/ScratchEnvironment.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using platform::Bundle;
namespace fs = std::filesystem;

// The bundles of tests/fixtures/saver_bundles, laid out in the build tree.
std::string fixturePath(const std::string& name) { return std::string(NORVA_SAVER_FIXTURES_DIR) + "/" + name; }

std::string realPath(const std::string& path) { return fs::canonical(path).string(); }

Bundle fixtureBundle(const std::string& name) {
    auto bundle = Bundle::at(fixturePath(name));
    if (!bundle) throw std::runtime_error("fixture bundle missing: " + fixturePath(name));
    return *bundle;
}

std::string infoPlistWith(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
           "</dict>\n</plist>\n";
}

TEST(Bundle, ReadsTheInfoDictionaryAndFindsItsFiles) {
    auto bundle = Bundle::at(fixturePath("Normal.effect") + "/");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->path(), fixturePath("Normal.effect"));
    EXPECT_EQ(bundle->identifier(), "com.norvaworks.savers.effect.fixture-normal");
    ASSERT_NE(bundle->object("CFBundleDisplayName"), nullptr);
    EXPECT_EQ(bundle->object("CFBundleDisplayName")->string(), "Normal Fixture");
    ASSERT_NE(bundle->object("NorvaFixtureNote"), nullptr);
    EXPECT_EQ(bundle->object("NorvaFixtureNote")->string(), "kept & escaped");
    EXPECT_EQ(bundle->object("NoSuchKey"), nullptr);
    EXPECT_EQ(bundle->infoDictionary().find("NSPrincipalClass")->string(), "FixtureEffect");
    EXPECT_EQ(bundle->resourcePath(), fixturePath("Normal.effect/Contents/Resources"));
    EXPECT_EQ(bundle->resource("fixture-resource", "txt"), fixturePath("Normal.effect/Contents/Resources/fixture-resource.txt"));
    EXPECT_EQ(bundle->resource("fixture-resource", "png"), std::nullopt);
    EXPECT_EQ(bundle->executablePath(), fixturePath("Normal.effect/Contents/MacOS/Normal"));
}

TEST(Bundle, IsNothingWithoutAReadableInfoDictionary) {
    testsupport::ScratchEnvironment scratch;
    const std::string root = scratch.root() + "/bundles";
    testsupport::writeFile(root + "/Array.effect/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    testsupport::writeFile(root + "/Garbage.effect/Contents/Info.plist", "not a property list");
    testsupport::writeFile(root + "/Huge.effect/Contents/Info.plist",
                           infoPlistWith("<key>Pad</key><string>" + std::string(Bundle::kMaxInfoPlistBytes, 'x') +
                                     "</string>\n"));
    fs::create_directories(root + "/Folder.effect/Contents/Info.plist");
    fs::create_directories(root + "/Fifo.effect/Contents");
    ASSERT_EQ(mkfifo((root + "/Fifo.effect/Contents/Info.plist").c_str(), 0600), 0);

    EXPECT_FALSE(Bundle::at(fixturePath("NoInfo.effect")));
    EXPECT_FALSE(Bundle::at(root + "/Missing.effect"));
    for (const char* name : {"Array", "Garbage", "Huge", "Folder", "Fifo"})
        EXPECT_FALSE(Bundle::at(root + "/" + name + ".effect")) << name;
}

TEST(Bundle, TheExecutableMustBeAPlainNameInsideTheBundle) {
    testsupport::ScratchEnvironment scratch;
    const std::string root = scratch.root();
    testsupport::writeFile(root + "/Escape.effect/Contents/Info.plist",
                           infoPlistWith("<key>CFBundleExecutable</key><string>../../../lib/evil.so</string>\n"));
    testsupport::writeFile(root + "/NoName.effect/Contents/Info.plist", infoPlistWith(""));
    testsupport::writeFile(root + "/Number.effect/Contents/Info.plist",
                           infoPlistWith("<key>CFBundleExecutable</key><integer>4</integer>\n"));
    for (const char* name : {"Escape", "NoName", "Number"}) {
        auto bundle = Bundle::at(root + "/" + name + ".effect");
        ASSERT_TRUE(bundle) << name;
        EXPECT_EQ(bundle->executablePath(), std::nullopt) << name;
        const platform::Status loaded = bundle->load();
        EXPECT_FALSE(loaded) << name;
        EXPECT_FALSE(loaded.error().empty()) << name;
        EXPECT_EQ(bundle->principalClass(), nullptr) << name;
    }
}

TEST(Bundle, LoadsItsCodeOncePerProcess) {
    testsupport::ScratchEnvironment scratch;
    Bundle bundle = fixtureBundle("Normal.effect");
    const platform::Status loaded = bundle.load();
    ASSERT_TRUE(loaded) << loaded.error();
    void* handle = bundle.nativeHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(bundle.load());
    EXPECT_EQ(bundle.nativeHandle(), handle);

    Bundle again = fixtureBundle("Normal.effect");
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(again.nativeHandle(), handle);

    // The same files reached through a link are the same code.
    fs::create_directory_symlink(fixturePath("Normal.effect"), scratch.root() + "/Linked.effect");
    auto linked = Bundle::at(scratch.root() + "/Linked.effect");
    ASSERT_TRUE(linked);
    ASSERT_TRUE(linked->load());
    EXPECT_EQ(linked->nativeHandle(), handle);
}

TEST(Bundle, ACorruptExecutableDoesNotLoadAndSaysWhy) {
    Bundle bundle = fixtureBundle("Corrupt.effect");
    const platform::Status loaded = bundle.load();
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("Corrupt"), std::string::npos) << loaded.error();
    EXPECT_FALSE(bundle.isLoaded());
    EXPECT_EQ(bundle.principalClass(), nullptr);
}

TEST(Bundle, AnExecutableThatIsNoRegularFileIsNotOpened) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.root() + "/Pipe.effect";
    testsupport::writeFile(path + "/Contents/Info.plist",
                           infoPlistWith("<key>CFBundleExecutable</key><string>Pipe</string>\n"));
    fs::create_directories(path + "/Contents/MacOS");
    ASSERT_EQ(mkfifo((path + "/Contents/MacOS/Pipe").c_str(), 0600), 0);
    auto bundle = Bundle::at(path);
    ASSERT_TRUE(bundle);
    const platform::Status loaded = bundle->load();  // returns at once instead of blocking on the pipe
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), "no executable file at " + path + "/Contents/MacOS/Pipe");
}

TEST(Bundle, PrincipalClassOfEachKindOfPlugIn) {
    {
        Bundle bundle = fixtureBundle("Normal.effect");
        const auto* principal = bundle.principalClass();
        ASSERT_NE(principal, nullptr);
        EXPECT_EQ(principal->name(), "FixtureEffect");
        EXPECT_TRUE(principal->isScreenSaverView());
        std::unique_ptr<platform::ScreenSaverView> view(principal->createScreenSaverView(QRectF(0, 0, 320, 180), true));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isPreview());
        EXPECT_EQ(view->frame(), QRectF(0, 0, 320, 180));
    }
    {
        Bundle bundle = fixtureBundle("PlainView.effect");
        const auto* principal = bundle.principalClass();
        ASSERT_NE(principal, nullptr);
        EXPECT_FALSE(principal->isScreenSaverView());
        EXPECT_EQ(principal->createScreenSaverView(QRectF(0, 0, 10, 10), false), nullptr);
    }
    {
        Bundle bundle = fixtureBundle("GivesNothing.effect");
        const auto* principal = bundle.principalClass();
        ASSERT_NE(principal, nullptr);
        EXPECT_TRUE(principal->isScreenSaverView());
        EXPECT_EQ(principal->createScreenSaverView(QRectF(0, 0, 10, 10), false), nullptr);
    }
    {
        Bundle bundle = fixtureBundle("MissingClass.effect");
        EXPECT_EQ(bundle.principalClass(), nullptr);
        EXPECT_TRUE(bundle.isLoaded());
        EXPECT_NE(bundle.classNamed("FixtureOtherClass"), nullptr);
    }
}

TEST(Bundle, TwoBundlesExportingTheSameClassNameStayApart) {
    Bundle normal = fixtureBundle("Normal.effect");
    Bundle twin = fixtureBundle("Twin.effect");
    const auto* normalClass = normal.principalClass();
    const auto* twinClass = twin.principalClass();
    ASSERT_NE(normalClass, nullptr);
    ASSERT_NE(twinClass, nullptr);
    EXPECT_NE(normalClass, twinClass);
    EXPECT_NE(normal.nativeHandle(), twin.nativeHandle());

    std::unique_ptr<platform::ScreenSaverView> fromNormal(normalClass->createScreenSaverView(QRectF(0, 0, 8, 8), false));
    std::unique_ptr<platform::ScreenSaverView> fromTwin(twinClass->createScreenSaverView(QRectF(0, 0, 8, 8), false));
    EXPECT_EQ(fromNormal->objectName(), "normal");
    EXPECT_EQ(fromTwin->objectName(), "twin");
}

TEST(Bundle, CodeInsideAPlugInFindsItsOwnBundle) {
    Bundle normal = fixtureBundle("Normal.effect");
    Bundle twin = fixtureBundle("Twin.effect");
    ASSERT_TRUE(normal.load());
    ASSERT_TRUE(twin.load());
    using PathFunction = const char* (*)();
    auto normalPath = reinterpret_cast<PathFunction>(dlsym(normal.nativeHandle(), "norva_fixture_bundle_path"));
    auto twinPath = reinterpret_cast<PathFunction>(dlsym(twin.nativeHandle(), "norva_fixture_bundle_path"));
    ASSERT_NE(normalPath, nullptr);
    ASSERT_NE(twinPath, nullptr);
    EXPECT_EQ(std::string(normalPath()), realPath(fixturePath("Normal.effect")));
    EXPECT_EQ(std::string(twinPath()), realPath(fixturePath("Twin.effect")));

    static const int inThisProgram = 0;
    EXPECT_FALSE(Bundle::containing(&inThisProgram)) << "the test program lies in no bundle";
}

TEST(Bundle, ALoadedBundleIsKnownForTheRestOfTheProcess) {
    // A copy of its own, so the fixture in the build tree stays as it is.
    testsupport::ScratchEnvironment scratch;
    const std::string copy = scratch.root() + "/Kept.effect";
    fs::copy(fixturePath("Normal.effect"), copy, fs::copy_options::recursive);
    Bundle bundle = *Bundle::at(copy);
    const platform::Status loaded = bundle.load();
    ASSERT_TRUE(loaded) << loaded.error();
    const void* inside = dlsym(bundle.nativeHandle(), "norva_fixture_bundle_path");
    ASSERT_NE(inside, nullptr);
    ASSERT_EQ(Bundle::containing(inside)->identifier(), "com.norvaworks.savers.effect.fixture-normal");

    // Rewritten and stripped on disk while its code runs: the code and its bundle stay what was loaded.
    testsupport::writeFile(copy + "/Contents/Info.plist",
                           infoPlistWith("<key>CFBundleIdentifier</key><string>rewritten</string>\n"
                                     "<key>CFBundleExecutable</key><string>Normal</string>\n"
                                     "<key>NSPrincipalClass</key><string>FixtureEffect</string>\n"));
    fs::remove(copy + "/Contents/MacOS/Normal");
    EXPECT_EQ(Bundle::containing(inside)->identifier(), "com.norvaworks.savers.effect.fixture-normal");
    Bundle reread = *Bundle::at(copy);
    EXPECT_EQ(reread.identifier(), "rewritten");
    EXPECT_EQ(reread.nativeHandle(), bundle.nativeHandle());
    EXPECT_NE(reread.principalClass(), nullptr);
}

}  // namespace

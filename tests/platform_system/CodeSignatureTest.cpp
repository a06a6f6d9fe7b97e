#include "platform/system/CodeSignature.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/core/Process.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using platform::CodeSignature::checkStatic;
using platform::CodeSignature::kManifestPath;
using platform::CodeSignature::seal;
using testsupport::writeFile;

namespace {

// A small saver-like bundle with a nested effect and a symlink that stays inside.
class SealedBundle : public ::testing::Test {
public:
    void SetUp() override {
        bundle = platform::Paths::join(scratch.root(), "Sample.saver");
        writeFile(in("Contents/Info.plist"), "<plist><dict/></plist>\n");
        writeFile(in("Contents/MacOS/Sample"), std::string(200000, '\x7f'));
        writeFile(in("Contents/Resources/a.txt"), "alpha\n");
        writeFile(in("Contents/Resources/empty"), "");
        writeFile(in("Contents/Effects/E.effect/Contents/Info.plist"), "<plist><dict/></plist>\n");
        writeFile(in("Contents/Effects/E.effect/Contents/MacOS/E"), "effect code");
        ASSERT_EQ(::symlink("a.txt", in("Contents/Resources/alias").c_str()), 0);
    }

    std::string in(const std::string& relative) const { return platform::Paths::join(bundle, relative); }

    testsupport::ScratchEnvironment scratch;
    std::string bundle;
};

}  // namespace

TEST_F(SealedBundle, SealThenCheckPasses) {
    auto sealed = seal(bundle);
    ASSERT_TRUE(sealed) << sealed.problem;
    auto checked = checkStatic(bundle);
    EXPECT_TRUE(checked) << checked.problem;

    auto manifest = platform::Plist::readFile(in(kManifestPath));
    ASSERT_TRUE(manifest && manifest->dict());
    const auto* files = manifest->dict()->find("files");
    ASSERT_TRUE(files && files->dict());
    std::vector<std::string> paths;
    for (const auto& [path, digest] : files->dict()->entries()) paths.push_back(path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Contents/Effects/E.effect/Contents/Info.plist",
                                               "Contents/Effects/E.effect/Contents/MacOS/E", "Contents/Info.plist",
                                               "Contents/MacOS/Sample", "Contents/Resources/a.txt",
                                               "Contents/Resources/empty"}));
    const auto* symlinks = manifest->dict()->find("symlinks");
    ASSERT_TRUE(symlinks && symlinks->dict());
    ASSERT_NE(symlinks->dict()->find("Contents/Resources/alias"), nullptr);
    EXPECT_EQ(symlinks->dict()->find("Contents/Resources/alias")->string(), "a.txt");

    // Sealing again over an existing seal gives the same result.
    ASSERT_TRUE(seal(bundle));
    EXPECT_TRUE(checkStatic(bundle));
}

TEST_F(SealedBundle, EveryChangeAfterSealingIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const SealedBundle&)> damage;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"one byte changed",
         [](const SealedBundle& b) {
             std::string code = testsupport::readFile(b.in("Contents/MacOS/Sample"));
             code[123456] = 'x';
             writeFile(b.in("Contents/MacOS/Sample"), code);
         },
         "file changed: Contents/MacOS/Sample"},
        {"nested file changed",
         [](const SealedBundle& b) { writeFile(b.in("Contents/Effects/E.effect/Contents/MacOS/E"), "effect codE"); },
         "file changed: Contents/Effects/E.effect/Contents/MacOS/E"},
        {"empty file filled", [](const SealedBundle& b) { writeFile(b.in("Contents/Resources/empty"), "x"); },
         "file changed: Contents/Resources/empty"},
        {"file added", [](const SealedBundle& b) { writeFile(b.in("Contents/Resources/extra.txt"), "more"); },
         "file added: Contents/Resources/extra.txt"},
        {"file added beside the seal",
         [](const SealedBundle& b) { writeFile(b.in("Contents/_CodeSignature/CodeResources.bak"), "x"); },
         "file added: Contents/_CodeSignature/CodeResources.bak"},
        {"file removed", [](const SealedBundle& b) { ::unlink(b.in("Contents/Resources/empty").c_str()); },
         "missing: Contents/Resources/empty"},
        {"linked file removed", [](const SealedBundle& b) { ::unlink(b.in("Contents/Resources/a.txt").c_str()); },
         "symlink leaves the bundle: Contents/Resources/alias"},
        {"symlink removed", [](const SealedBundle& b) { ::unlink(b.in("Contents/Resources/alias").c_str()); },
         "missing: Contents/Resources/alias"},
        {"symlink leaving by an absolute path",
         [](const SealedBundle& b) { ::symlink("/etc/hostname", b.in("Contents/Resources/out").c_str()); },
         "symlink leaves the bundle: Contents/Resources/out"},
        {"symlink leaving by ..",
         [](const SealedBundle& b) {
             writeFile(b.scratch.root() + "/outside.txt", "outside");
             ::symlink("../../../outside.txt", b.in("Contents/Resources/up").c_str());
         },
         "symlink leaves the bundle: Contents/Resources/up"},
        {"dangling symlink", [](const SealedBundle& b) { ::symlink("nowhere", b.in("Contents/Resources/gone").c_str()); },
         "symlink leaves the bundle: Contents/Resources/gone"},
        {"sealed symlink turned to another file inside",
         [](const SealedBundle& b) {
             ::unlink(b.in("Contents/Resources/alias").c_str());
             ::symlink("empty", b.in("Contents/Resources/alias").c_str());
         },
         "symlink changed: Contents/Resources/alias"},
        {"file replaced by a symlink to itself elsewhere",
         [](const SealedBundle& b) {
             ::unlink(b.in("Contents/Info.plist").c_str());
             ::symlink("Resources/a.txt", b.in("Contents/Info.plist").c_str());
         },
         "symlink added: Contents/Info.plist"},
        {"FIFO added", [](const SealedBundle& b) { ::mkfifo(b.in("Contents/Resources/pipe").c_str(), 0644); },
         "special file: Contents/Resources/pipe"},
        {"seal removed", [](const SealedBundle& b) { ::unlink(b.in(kManifestPath).c_str()); }, "not sealed"},
        {"seal garbled", [](const SealedBundle& b) { writeFile(b.in(kManifestPath), "<plist><dict><key>fo"); },
         "not sealed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::Files::removeAll(bundle));
        SetUp();
        ASSERT_TRUE(seal(bundle));
        c.damage(*this);
        auto checked = checkStatic(bundle);
        EXPECT_FALSE(checked);
        EXPECT_NE(checked.problem.find(c.problem), std::string::npos) << checked.problem;
    }
}

TEST_F(SealedBundle, ABundleWithALinkLeavingItIsNotSealed) {
    ASSERT_EQ(::symlink("/etc", in("Contents/Resources/etc").c_str()), 0);
    auto sealed = seal(bundle);
    EXPECT_FALSE(sealed);
    EXPECT_EQ(sealed.problem, "symlink leaves the bundle: Contents/Resources/etc");
    EXPECT_FALSE(platform::Files::exists(in(kManifestPath)));
    EXPECT_FALSE(checkStatic(bundle));
}

TEST_F(SealedBundle, NoBundleChecksOut) {
    EXPECT_FALSE(checkStatic(scratch.root() + "/Absent.saver"));
    EXPECT_FALSE(checkStatic(in("Contents/Info.plist")));  // a file, not a folder
}

TEST_F(SealedBundle, TheSealToolSealsAndReportsFailureByItsStatus) {
    EXPECT_EQ(platform::Process::run(NORVA_SEAL_TOOL, {bundle}), 0);
    EXPECT_TRUE(checkStatic(bundle));
    EXPECT_EQ(platform::Process::run(NORVA_SEAL_TOOL, {}), 2);
    EXPECT_EQ(platform::Process::run(NORVA_SEAL_TOOL, {scratch.root() + "/Absent.saver"}), 1);
}

TEST(CodeSignatureBuild, TheBuildSealsABundleAsItLaysItOutNestedBundlesIncluded) {
    auto checked = checkStatic(NORVA_SEALED_FIXTURE);
    EXPECT_TRUE(checked) << checked.problem;
    auto manifest = platform::Plist::readFile(platform::Paths::join(NORVA_SEALED_FIXTURE, kManifestPath));
    ASSERT_TRUE(manifest && manifest->dict() && manifest->dict()->find("files"));
    const auto* files = manifest->dict()->find("files")->dict();
    ASSERT_NE(files, nullptr);
    EXPECT_NE(files->find("Contents/MacOS/Sealed"), nullptr);
    EXPECT_NE(files->find("Contents/Effects/Nested.effect/Contents/MacOS/Nested"), nullptr);
    EXPECT_NE(files->find("Contents/Effects/Nested.effect/Contents/Resources/note.txt"), nullptr);
}

#include "platform/gui/Workspace.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>


#include <optional>

using platform::Paths::join;

namespace {

class WorkspaceTrash : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    platform::FakeClock clock;

    std::string trashed(const std::string& name) const { return join(scratch.home(), ".local/share/Trash/files/" + name); }

    std::optional<platform::Status> recycle(const std::string& path) {
        std::optional<platform::Status> outcome;
        platform::Workspace::recycle(path, [&](const platform::Status& status) { outcome = status; });
        EXPECT_FALSE(outcome) << "done runs on the main queue, after the call";
        clock.runDue();
        return outcome;
    }
};

}  // namespace

TEST_F(WorkspaceTrash, MovesAFolderWithItsContentIntoTheUsersTrash) {
    const std::string app = join(scratch.home(), "Applications/Lumora.app");
    testsupport::writeFile(join(app, "Contents/MacOS/Lumora"), "program");

    const auto outcome = recycle(app);

    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->ok()) << outcome->error();
    EXPECT_FALSE(platform::Files::exists(app));
    EXPECT_EQ(testsupport::readFile(join(trashed("Lumora.app"), "Contents/MacOS/Lumora")), "program");
    EXPECT_TRUE(platform::Files::isRegularFile(join(scratch.home(), ".local/share/Trash/info/Lumora.app.trashinfo")));
    EXPECT_FALSE(platform::Files::exists("files/Lumora.app")) << "nothing lands in the working folder";
}

TEST_F(WorkspaceTrash, FailuresNameThePathAndMoveNothing) {
    const std::string missing = join(scratch.home(), "gone.app");
    auto outcome = recycle(missing);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->ok());
    EXPECT_NE(outcome->error().find(missing), std::string::npos) << outcome->error();

    // A Trash that cannot be made (a file stands where its folder would be).
    const std::string app = join(scratch.home(), "Lumora.app");
    testsupport::writeFile(join(app, "Contents/Info.plist"), "plist");
    testsupport::writeFile(join(scratch.home(), ".local/share/Trash"), "not a folder");
    outcome = recycle(app);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->ok());
    EXPECT_NE(outcome->error().find(app), std::string::npos) << outcome->error();
    EXPECT_TRUE(platform::Files::exists(app));
    EXPECT_FALSE(platform::Files::exists("files/Lumora.app")) << "nothing lands in the working folder";
}

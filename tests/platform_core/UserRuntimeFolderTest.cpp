// The user's runtime folder found in scratch places: the folder $XDG_RUNTIME_DIR names when it is the
// user's own, else the user's session folder that the system made, else a folder of the user's own
// made in a temporary folder that every user may write in (mode 1777, as /tmp is), else, when
// another user took that name first, one made under the cache home; and one sentence with every
// reason when none can be had.
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/UserRuntimeFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace UserRuntimeFolder = platform::UserRuntimeFolder;

namespace {

constexpr uid_t kOtherUser = 65534;

const std::string kOwnName = "norva-" + std::to_string(::getuid());
// The longest path a socket address holds.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;

// Makes `folder` as another user's (root only); 0 when done.
int makeStrangersFolder(const char* folder) { return ::mkdir(folder, 0700) || ::chown(folder, kOtherUser, kOtherUser); }

class UserRuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        ASSERT_EQ(::mkdir(temporary().c_str(), 01777), 0);
        ASSERT_EQ(::chmod(temporary().c_str(), 01777), 0);
    }

    std::string inScratch(const std::string& name) const { return QFile::encodeName(scratch_.path()).toStdString() + "/" + name; }
    std::string temporary() const { return inScratch("tmp"); }
    std::string cacheHome() const { return inScratch("home/.cache"); }
    std::string sessionFolders() const { return inScratch("run-user"); }
    // The user's session folder, as the system makes it.
    std::string sessionFolder() const { return sessionFolders() + "/" + std::to_string(::getuid()); }
    // The user's folder in the temporary folder, where another user may take the name first.
    std::string inTemporary() const { return temporary() + "/" + kOwnName; }

    UserRuntimeFolder::Places withoutSession() const {
        return {.runtimeDir = std::nullopt,
                .sessionFolders = sessionFolders(),
                .temporaryFolder = temporary(),
                .cacheHome = cacheHome()};
    }

    // A real folder of this user's, with mode 0700.
    static void expectOwnFolder(const std::string& folder) {
        struct stat info {};
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(info.st_uid, ::getuid()) << folder;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }

    QTemporaryDir scratch_;
};

TEST_F(UserRuntimeFolderTest, TheSessionsFolderElseOneOfTheUsersOwnInTheTemporaryFolder) {
    const std::string session = inScratch("run");
    ASSERT_EQ(::mkdir(session.c_str(), 0700), 0);
    UserRuntimeFolder::Places named = withoutSession();
    named.runtimeDir = session;
    const auto inSession = UserRuntimeFolder::prepare(named);
    ASSERT_TRUE(inSession) << inSession.error();
    EXPECT_EQ(*inSession, session);
    EXPECT_FALSE(platform::Files::exists(inTemporary())) << "nothing is made while the session has a folder";

    for (const std::optional<std::string>& runtimeDir :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("run"),
          std::optional<std::string>(inScratch("missing"))}) {
        SCOPED_TRACE(runtimeDir.value_or("(unset)"));
        UserRuntimeFolder::Places places = withoutSession();
        places.runtimeDir = runtimeDir;
        const auto folder = UserRuntimeFolder::prepare(places);
        ASSERT_TRUE(folder) << folder.error();
        EXPECT_EQ(*folder, inTemporary());
        expectOwnFolder(inTemporary());
    }
    EXPECT_FALSE(platform::Files::exists(cacheHome()));
}

// The folder $XDG_RUNTIME_DIR names (after su, another user's; or one open to everyone) and the
// user's session folder are used only when they are the user's own; one that is not is said in one
// line of the log and the next place is used. With the variable unset or refused, the session
// folder serves, so a program started without the variable meets those of the user's session.
TEST_F(UserRuntimeFolderTest, TheNamedAndTheSessionFolderServeOnlyWhenTheUsersOwn) {
    const std::string own = inScratch("own");
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    struct Case {
        const char* what;
        bool needsRoot;
        std::function<int(const char* folder)> make;  // the folder in question, at `folder`
        bool used;
        std::string reason;  // logged when not used
    };
    const Case kinds[] = {
        {"the user's own", false, [](const char* folder) { return ::mkdir(folder, 0700); }, true, ""},
        {"another user's", true,
         makeStrangersFolder, false,
         "it belongs to user " + std::to_string(kOtherUser)},
        {"open to everyone", false, [](const char* folder) { return ::mkdir(folder, 0700) || ::chmod(folder, 01777); },
         false, "other users can write in it"},
        {"a link to the user's own", false, [&](const char* folder) { return ::symlink(own.c_str(), folder); }, false,
         "it is a symbolic link"},
    };
    ASSERT_TRUE(platform::Files::createFolders(sessionFolders()));
    for (const bool named : {true, false}) {
        for (const Case& kind : kinds) {
            SCOPED_TRACE(std::string(named ? "$XDG_RUNTIME_DIR names a folder " : "the session folder is ") +
                         kind.what);
            if (kind.needsRoot && ::getuid() != 0) continue;  // only root can act as another user here
            ASSERT_TRUE(platform::Files::removeAll(sessionFolder()));
            ASSERT_TRUE(platform::Files::removeAll(inScratch("named")));
            ASSERT_TRUE(platform::Files::removeAll(inTemporary()));
            UserRuntimeFolder::Places places = withoutSession();
            const std::string folder = named ? inScratch("named") : sessionFolder();
            ASSERT_EQ(kind.make(folder.c_str()), 0) << std::strerror(errno);
            if (named) {
                places.runtimeDir = folder;
                ASSERT_EQ(::mkdir(sessionFolder().c_str(), 0700), 0) << "the next place";
            }
            const platform::LogCapture log;

            const auto found = UserRuntimeFolder::prepare(places);
            ASSERT_TRUE(found) << found.error();
            EXPECT_EQ(*found, kind.used ? folder : named ? sessionFolder() : inTemporary());
            if (kind.used) {
                EXPECT_TRUE(log.messages().empty());
            } else {
                const std::string passedOver = std::string("runtime folder: passed over ") +
                                               (named ? "$XDG_RUNTIME_DIR: " : "") + "cannot use the folder " +
                                               folder + ": " + kind.reason;
                EXPECT_EQ(log.messages(), std::vector<std::string>{passedOver});
            }
        }
    }
}

TEST_F(UserRuntimeFolderTest, ANameTakenInTheTemporaryFolderLeadsToAFolderUnderTheCacheHome) {
    const std::string elsewhere = inScratch("elsewhere");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    const struct {
        const char* what;
        bool needsRoot;
        std::function<int(const char* folder)> take;
    } cases[] = {
        {"a link", false, [&](const char* folder) { return ::symlink(elsewhere.c_str(), folder); }},
        {"another user's folder", true,
         makeStrangersFolder},
        {"a folder open to others' writes", false,
         [](const char* folder) { return ::mkdir(folder, 0700) || ::chmod(folder, 0777); }},
    };
    for (const auto& taken : cases) {
        SCOPED_TRACE(taken.what);
        if (taken.needsRoot && ::getuid() != 0) continue;  // only root can act as another user here
        ASSERT_TRUE(platform::Files::removeAll(inTemporary()));
        ASSERT_TRUE(platform::Files::removeAll(inScratch("home")));
        ASSERT_EQ(taken.take(inTemporary().c_str()), 0) << std::strerror(errno);
        struct stat before {};
        ASSERT_EQ(::lstat(inTemporary().c_str(), &before), 0);

        const auto folder = UserRuntimeFolder::prepare(withoutSession());
        ASSERT_TRUE(folder) << folder.error();
        EXPECT_EQ(*folder, cacheHome() + "/" + kOwnName);
        expectOwnFolder(*folder);
        struct stat after {};
        ASSERT_EQ(::lstat(inTemporary().c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << "what took the name is left as it was";
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_TRUE(platform::Files::listFolder(elsewhere).empty());
    }
}

// The cache home's folder and a socket name of the longest size fill a socket address to its last
// byte, and one byte more is refused.
TEST_F(UserRuntimeFolderTest, TheFolderUnderTheCacheHomeLeavesRoomForASocketName) {
    const std::size_t longestFolder = kLongestSocketPath - 1 - UserRuntimeFolder::kMaxSocketNameBytes;
    const std::size_t around = inScratch("").size() + 1 + kOwnName.size();
    if (around >= longestFolder) GTEST_SKIP() << "the scratch folder's path is too long here";
    ASSERT_EQ(::symlink(inScratch("").c_str(), inTemporary().c_str()), 0);

    const std::string fitting = inScratch(std::string(longestFolder - around, 'c'));
    UserRuntimeFolder::Places places = withoutSession();
    places.cacheHome = fitting;
    const auto folder = UserRuntimeFolder::prepare(places);
    ASSERT_TRUE(folder) << folder.error();
    EXPECT_EQ(folder->size() + 1 + UserRuntimeFolder::kMaxSocketNameBytes, kLongestSocketPath);

    const std::string tooLong = fitting + "c";
    places.cacheHome = tooLong;
    const auto refused = UserRuntimeFolder::prepare(places);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "no runtime folder of this user's own: $XDG_RUNTIME_DIR is not set; there is no "
                               "folder " + sessionFolder() + "; cannot use the folder " + inTemporary() +
                                   ": it is a symbolic link; cannot use the folder " + tooLong + "/" + kOwnName +
                                   ": its path is too long for a socket address");
    EXPECT_FALSE(platform::Files::exists(tooLong)) << "nothing is made for a folder that cannot serve";
}

TEST_F(UserRuntimeFolderTest, WithoutAnyFolderOfItsOwnOneSentenceSaysWhyForEachPlace) {
    ASSERT_EQ(::mkdir(inTemporary().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(inTemporary().c_str(), 0777), 0);
    ASSERT_TRUE(platform::Files::createFolders(cacheHome()));
    ASSERT_EQ(::symlink(temporary().c_str(), (cacheHome() + "/" + kOwnName).c_str()), 0);

    UserRuntimeFolder::Places places = withoutSession();
    places.runtimeDir = "run";
    const auto folder = UserRuntimeFolder::prepare(places);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), "no runtime folder of this user's own: $XDG_RUNTIME_DIR (run): it is not an absolute "
                              "path; there is no folder " + sessionFolder() + "; cannot use the folder " +
                                  inTemporary() + ": other users can write in it; cannot use the folder " +
                                  cacheHome() + "/" + kOwnName + ": it is a symbolic link");
}

}  // namespace

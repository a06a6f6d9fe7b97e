#include "platform/system/UrlSchemeRegistration.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/system/DesktopEntryExec.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Registration = platform::UrlSchemeRegistration;

namespace {

const std::string kDefaultLine = "x-scheme-handler/norvasavers=com.norvaworks.savers.helper.desktop";

struct MergeCase {
    const char* name;
    std::string before;
    std::optional<std::string> after;  // nothing: left as it is
};

TEST(UrlSchemeRegistration, DefaultHandlerLineIsMergedKeepingEveryOtherLine) {
    const MergeCase cases[] = {
        {"empty file", "", "[Default Applications]\n" + kDefaultLine + "\n"},
        {"other groups only", "[Added Associations]\ntext/plain=editor.desktop;\n",
         "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n" + kDefaultLine + "\n"},
        {"group without the line: added at its end, before the blank line and the next group",
         "# mine\n[Default Applications]\ntext/html=browser.desktop\n\n[Removed Associations]\na/b=c.desktop\n",
         "# mine\n[Default Applications]\ntext/html=browser.desktop\n" + kDefaultLine +
             "\n\n[Removed Associations]\na/b=c.desktop\n"},
        {"another handler replaced in place, duplicates dropped",
         "[Default Applications]\ntext/html=browser.desktop\nx-scheme-handler/norvasavers = other.desktop\n"
         "image/png=viewer.desktop\nx-scheme-handler/norvasavers=third.desktop\n",
         "[Default Applications]\ntext/html=browser.desktop\n" + kDefaultLine + "\nimage/png=viewer.desktop\n"},
        {"the line in another group is not ours to change",
         "[Added Associations]\nx-scheme-handler/norvasavers=other.desktop;\n",
         "[Added Associations]\nx-scheme-handler/norvasavers=other.desktop;\n\n[Default Applications]\n" +
             kDefaultLine + "\n"},
        {"already the default", "[Default Applications]\n" + kDefaultLine + "\ntext/html=browser.desktop\n",
         std::nullopt},
        {"lines of blanks only are kept and are no group headers",
         "[Default Applications]\n   \ntext/html=browser.desktop\n \t\r\n",
         "[Default Applications]\n   \ntext/html=browser.desktop\n" + kDefaultLine + "\n \t\r\n"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Registration::withDefaultHandler(c.before), c.after);
    }
}

TEST(UrlSchemeRegistration, RemovingTheDefaultTakesOutOnlyTheEntrysName) {
    const MergeCase cases[] = {
        {"the line registration wrote is dropped, every other line kept",
         "# mine\n[Default Applications]\ntext/html=browser.desktop\n" + kDefaultLine +
             "\nimage/png=viewer.desktop\n\n[Added Associations]\ntext/plain=editor.desktop;\n",
         "# mine\n[Default Applications]\ntext/html=browser.desktop\nimage/png=viewer.desktop\n\n"
         "[Added Associations]\ntext/plain=editor.desktop;\n"},
        {"blanks and a closing semicolon around the name", "[Default Applications]\n x-scheme-handler/norvasavers = "
                                                         "com.norvaworks.savers.helper.desktop ; \n",
         "[Default Applications]\n"},
        {"other handlers on the line stay, in order",
         "[Default Applications]\nx-scheme-handler/norvasavers=a.desktop;com.norvaworks.savers.helper.desktop;b.desktop\n",
         "[Default Applications]\nx-scheme-handler/norvasavers=a.desktop;b.desktop;\n"},
        {"another handler as the default is not ours", "[Default Applications]\nx-scheme-handler/norvasavers=other.desktop\n",
         std::nullopt},
        {"a name that only begins like ours", "[Default Applications]\nx-scheme-handler/norvasavers="
                                              "com.norvaworks.savers.helper.desktop.old\n",
         std::nullopt},
        {"the line in another group is not ours to change",
         "[Added Associations]\n" + kDefaultLine + ";\n", std::nullopt},
        {"another type naming the entry", "[Default Applications]\ntext/html=com.norvaworks.savers.helper.desktop\n",
         std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Registration::withoutDefaultHandler(c.before), c.after);
    }
}

TEST(UrlSchemeRegistration, EntryStartsTheExecutableWithTheUrl) {
    const std::string executable = "/opt/My Apps/Lumora.app/Contents/MacOS/Lumora";
    EXPECT_EQ(Registration::entryText(executable),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Lumora\n"
              "Exec=" + platform::DesktopEntryExec::value({executable}) + " %u\n"
              "NoDisplay=true\n"
              "MimeType=x-scheme-handler/norvasavers;\n");
    EXPECT_EQ(platform::DesktopEntryExec::value({executable}), "\"/opt/My Apps/Lumora.app/Contents/MacOS/Lumora\"");
}

class UrlSchemeRegistrationFiles : public ::testing::Test {
protected:
    std::string folder(const char* name) { return platform::Paths::join(scratch.root(), name); }
    static ino_t inode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    testsupport::ScratchEnvironment scratch;
    platform::Env::ScopedOverride data{"XDG_DATA_HOME", folder("data")};
    platform::Env::ScopedOverride config{"XDG_CONFIG_HOME", folder("config")};
    const std::string executable = "/opt/Lumora.app/Contents/MacOS/Lumora";
};

TEST_F(UrlSchemeRegistrationFiles, WritesBothFilesOnceAndRewritesOnlyWhatChanged) {
    testsupport::writeFile(folder("config") + "/mimeapps.list", "[Default Applications]\ntext/html=browser.desktop\n");
    ASSERT_TRUE(Registration::ensureRegistered(executable));
    EXPECT_EQ(Registration::entryPath(), folder("data") + "/applications/com.norvaworks.savers.helper.desktop");
    EXPECT_EQ(testsupport::readFile(Registration::entryPath()), Registration::entryText(executable));
    EXPECT_EQ(testsupport::readFile(folder("config") + "/mimeapps.list"),
              "[Default Applications]\ntext/html=browser.desktop\n" + kDefaultLine + "\n");

    const ino_t entryBefore = inode(Registration::entryPath());
    const ino_t listBefore = inode(Registration::defaultsListPath());
    ASSERT_TRUE(Registration::ensureRegistered(executable));
    EXPECT_EQ(inode(Registration::entryPath()), entryBefore);
    EXPECT_EQ(inode(Registration::defaultsListPath()), listBefore);

    ASSERT_TRUE(Registration::ensureRegistered("/moved/Lumora.app/Contents/MacOS/Lumora"));
    EXPECT_NE(inode(Registration::entryPath()), entryBefore);
    EXPECT_EQ(inode(Registration::defaultsListPath()), listBefore);
}

TEST_F(UrlSchemeRegistrationFiles, LinkedListStaysLinked) {
    const std::string target = folder("dotfiles") + "/mimeapps.list";
    testsupport::writeFile(target, "[Added Associations]\n");
    platform::Files::createFolders(folder("config"));
    ASSERT_EQ(::symlink(target.c_str(), Registration::defaultsListPath().c_str()), 0);

    ASSERT_TRUE(Registration::ensureRegistered(executable));
    struct stat info {};
    ASSERT_EQ(::lstat(Registration::defaultsListPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(testsupport::readFile(target), "[Added Associations]\n\n[Default Applications]\n" + kDefaultLine + "\n");
}

TEST_F(UrlSchemeRegistrationFiles, ListKeepsItsPermissionBitsWhenRegisteredAndTakenBack) {
    struct ModeCase {
        unsigned mode;
        bool linked;  // the list is a link to a file elsewhere, whose bits count
    };
    const ModeCase cases[] = {{0600, false}, {0640, false}, {0444, false}, {0666, false}, {0600, true}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << (c.linked ? " linked" : ""));
        const std::string list = Registration::defaultsListPath();
        const std::string file = c.linked ? folder("dotfiles") + "/mimeapps.list" : list;
        ::unlink(list.c_str());
        testsupport::writeFile(file, "[Default Applications]\ntext/html=browser.desktop\n");
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.linked) {
            ASSERT_EQ(::symlink(file.c_str(), list.c_str()), 0);
        }

        ASSERT_TRUE(Registration::ensureRegistered(executable));
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_NE(testsupport::readFile(file).find(kDefaultLine), std::string::npos);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "after registering";

        ASSERT_TRUE(Registration::removeRegistration());
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(testsupport::readFile(file).find(kDefaultLine), std::string::npos);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << "after taking back";
    }
}

TEST_F(UrlSchemeRegistrationFiles, RemovalTakesBackWhatRegistrationWroteAndNothingElse) {
    const std::string others = "[Default Applications]\ntext/html=browser.desktop\n";
    const std::string linkedList = folder("dotfiles") + "/mimeapps.list";
    testsupport::writeFile(linkedList, others);
    platform::Files::createFolders(folder("config"));
    ASSERT_EQ(::symlink(linkedList.c_str(), Registration::defaultsListPath().c_str()), 0);
    const std::string otherEntry = folder("data") + "/applications/browser.desktop";
    testsupport::writeFile(otherEntry, "[Desktop Entry]\n");
    ASSERT_TRUE(Registration::ensureRegistered(executable));

    ASSERT_TRUE(Registration::removeRegistration());
    EXPECT_FALSE(platform::Files::exists(Registration::entryPath()));
    EXPECT_TRUE(platform::Files::isRegularFile(otherEntry));
    EXPECT_EQ(testsupport::readFile(linkedList), others);
    struct stat info {};
    ASSERT_EQ(::lstat(Registration::defaultsListPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    EXPECT_TRUE(Registration::removeRegistration()) << "what is gone already is no failure";
    ::unlink(Registration::defaultsListPath().c_str());
    EXPECT_TRUE(Registration::removeRegistration()) << "no mimeapps.list at all";
    EXPECT_FALSE(platform::Files::exists(Registration::defaultsListPath()));
}

TEST_F(UrlSchemeRegistrationFiles, RemovalLeavesWhatALinkedEntryPointsAt) {
    const std::string target = folder("dotfiles") + "/lumora.desktop";
    testsupport::writeFile(target, "[Desktop Entry]\n");
    platform::Files::createFolders(platform::Paths::parent(Registration::entryPath()));
    ASSERT_EQ(::symlink(target.c_str(), Registration::entryPath().c_str()), 0);

    ASSERT_TRUE(Registration::removeRegistration());
    EXPECT_FALSE(platform::Files::exists(Registration::entryPath()));
    EXPECT_EQ(testsupport::readFile(target), "[Desktop Entry]\n");
}

TEST_F(UrlSchemeRegistrationFiles, WritesThroughEveryLinkToItsTargetMadeOrNot) {
    struct Link {
        std::string path;    // under the scratch folder
        std::string target;  // as the link holds it
    };
    struct LinkCase {
        const char* name;
        std::vector<Link> links;  // the first is mimeapps.list
        std::optional<std::string> before;  // the target's text; nothing: not made yet
    };
    const std::string target = folder("dotfiles") + "/mimeapps.list";
    const LinkCase cases[] = {
        {"a link to a file not made yet", {{"config/mimeapps.list", target}}, std::nullopt},
        {"a relative link, taken against the link's folder",
         {{"config/mimeapps.list", "../dotfiles/mimeapps.list"}}, std::nullopt},
        {"a chain of relative links, each taken against its own folder",
         {{"config/mimeapps.list", "../dotfiles/links/current"}, {"dotfiles/links/current", "../mimeapps.list"}},
         std::nullopt},
        {"a chain of links to a file made", {{"config/mimeapps.list", "../dotfiles/links/current"},
                                             {"dotfiles/links/current", target}},
         "[Added Associations]\n"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::Files::removeAll(folder("dotfiles")));
        ASSERT_TRUE(platform::Files::removeAll(Registration::defaultsListPath()));
        ASSERT_TRUE(platform::Files::createFolders(folder("dotfiles")));
        if (c.before) testsupport::writeFile(target, *c.before);
        for (const Link& link : c.links) {
            ASSERT_TRUE(platform::Files::createFolders(platform::Paths::parent(folder(link.path.c_str()))));
            ASSERT_EQ(::symlink(link.target.c_str(), folder(link.path.c_str()).c_str()), 0);
        }
        const auto linksAreKept = [&] {
            for (const Link& link : c.links) {
                char held[PATH_MAX] = {};
                EXPECT_EQ(::readlink(folder(link.path.c_str()).c_str(), held, sizeof held - 1),
                          static_cast<ssize_t>(link.target.size())) << link.path << " is still a link";
                EXPECT_EQ(std::string(held), link.target);
            }
        };
        const std::string group = c.before ? *c.before + "\n[Default Applications]\n" : "[Default Applications]\n";

        ASSERT_TRUE(Registration::ensureRegistered(executable));
        linksAreKept();
        struct stat info {};
        ASSERT_EQ(::lstat(target.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0644u);
        EXPECT_EQ(testsupport::readFile(target), group + kDefaultLine + "\n");

        ASSERT_TRUE(Registration::removeRegistration());
        linksAreKept();
        EXPECT_EQ(testsupport::readFile(target), group);
    }
}

TEST_F(UrlSchemeRegistrationFiles, LinkIntoAMissingFolderOrALoopIsRefusedAndKept) {
    const std::string list = Registration::defaultsListPath();
    const std::string absent = folder("dotfiles") + "/absent";
    platform::Files::createFolders(folder("dotfiles"));
    platform::Files::createFolders(folder("config"));
    ASSERT_EQ(::symlink((absent + "/mimeapps.list").c_str(), list.c_str()), 0);

    const platform::Status status = Registration::ensureRegistered(executable);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), "cannot write " + list + ": it links to " + absent + "/mimeapps.list, whose folder " +
                                  absent + " does not exist");
    EXPECT_FALSE(platform::Files::exists(absent));
    EXPECT_TRUE(Registration::removeRegistration()) << "a list not made yet holds nothing to take back";
    EXPECT_FALSE(platform::Files::exists(absent));

    ASSERT_EQ(::unlink(list.c_str()), 0);
    ASSERT_EQ(::symlink("../dotfiles/loop", list.c_str()), 0);
    ASSERT_EQ(::symlink("../config/mimeapps.list", folder("dotfiles/loop").c_str()), 0);
    for (const platform::Status& loop : {Registration::ensureRegistered(executable), Registration::removeRegistration()}) {
        ASSERT_FALSE(loop);
        EXPECT_NE(loop.error().find(list), std::string::npos) << loop.error();
    }
    struct stat info {};
    ASSERT_EQ(::lstat(list.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(UrlSchemeRegistrationFiles, RefusesWhatItCannotWriteSoundly) {
    EXPECT_FALSE(Registration::ensureRegistered("Lumora"));
    EXPECT_FALSE(platform::Files::exists(Registration::entryPath()));

    platform::Files::createFolders(Registration::defaultsListPath());  // a folder in the file's place
    const platform::Status status = Registration::ensureRegistered(executable);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find(Registration::defaultsListPath()), std::string::npos);
    EXPECT_TRUE(platform::Files::isFolder(Registration::defaultsListPath()));

    const platform::Status removal = Registration::removeRegistration();
    EXPECT_FALSE(removal);
    EXPECT_NE(removal.error().find(Registration::defaultsListPath()), std::string::npos);
    EXPECT_TRUE(platform::Files::isFolder(Registration::defaultsListPath()));
}

}  // namespace

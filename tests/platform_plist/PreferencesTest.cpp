#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "tests/platform_plist/PlistPrinting.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <regex>

using namespace platform;
using Preferences::Host;

namespace {

constexpr const char* kDomain = "com.example.prefs";

class PreferencesTest : public ::testing::Test {
protected:
    std::string preferencesFolder() const { return scratch.home() + "/Library/Preferences"; }
    std::string managedFolder() const { return scratch.systemRoot() + "/Library/Managed Preferences"; }
    static std::string userName() { return getpwuid(getuid())->pw_name; }

    static void writePlist(const std::string& path, PlistDict values) {
        Files::createFolders(Paths::parent(path));
        ASSERT_TRUE(Plist::writeFile(path, PlistNode(std::move(values)), Plist::Format::Xml));
    }
    static PlistDict dictOf(std::initializer_list<std::pair<std::string, PlistNode>> entries) {
        PlistDict dict;
        for (const auto& [key, value] : entries) dict.set(key, value);
        return dict;
    }
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> found;
        for (const std::string& name : Files::listFolder(preferencesFolder()))
            if (name.starts_with(std::string(kDomain) + ".plist.corrupt-")) found.push_back(name);
        return found;
    }

    testsupport::ScratchEnvironment scratch;
};

}  // namespace

TEST_F(PreferencesTest, FileLayoutPerHost) {
    const std::string uuid = Preferences::hostUUID();
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        << uuid;
    if (auto machineId = Files::readBounded("/etc/machine-id", 256); machineId && machineId->size() >= 32) {
        std::string hex = machineId->substr(0, 32);
        for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(uuid, hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
                            hex.substr(16, 4) + "-" + hex.substr(20, 12));
    }
    EXPECT_EQ(Preferences::domainPath(kDomain, Host::Any), preferencesFolder() + "/com.example.prefs.plist");
    EXPECT_EQ(Preferences::domainPath(kDomain, Host::Current),
              preferencesFolder() + "/ByHost/com.example.prefs." + uuid + ".plist");
}

TEST_F(PreferencesTest, HostsAreSeparateBinaryFilesThatKeepOtherKeys) {
    ASSERT_TRUE(Preferences::setValue("shared", PlistNode("any"), kDomain, Host::Any));
    ASSERT_TRUE(Preferences::setValue("keep", PlistNode(7), kDomain, Host::Any));
    ASSERT_TRUE(Preferences::setValue("shared", PlistNode("current"), kDomain, Host::Current));
    EXPECT_EQ(Preferences::value("shared", kDomain, Host::Any), PlistNode("any"));
    EXPECT_EQ(Preferences::value("shared", kDomain, Host::Current), PlistNode("current"));
    EXPECT_EQ(Preferences::value("keep", kDomain, Host::Current), std::nullopt);

    for (const Host host : {Host::Any, Host::Current})
        EXPECT_TRUE(testsupport::readFile(Preferences::domainPath(kDomain, host)).starts_with("bplist00"));

    ASSERT_TRUE(Preferences::setValue("shared", std::nullopt, kDomain, Host::Any));
    EXPECT_EQ(Preferences::value("shared", kDomain, Host::Any), std::nullopt);
    EXPECT_EQ(Preferences::value("keep", kDomain, Host::Any), PlistNode(7));
    EXPECT_EQ(Preferences::value("shared", kDomain, Host::Current), PlistNode("current"));
}

TEST_F(PreferencesTest, RemovingFromAMissingDomainWritesNothing) {
    EXPECT_TRUE(Preferences::setValue("absent", std::nullopt, kDomain, Host::Any));
    EXPECT_FALSE(Files::exists(Preferences::domainPath(kDomain, Host::Any)));
}

TEST_F(PreferencesTest, DomainsThatAreNotOneFileNameHoldNothing) {
    for (const std::string domain : {"", ".", "..", "../escape", "a/b"}) {
        EXPECT_EQ(Preferences::domainPath(domain, Host::Any), "") << domain;
        EXPECT_FALSE(Preferences::setValue("k", PlistNode(1), domain, Host::Any)) << domain;
        EXPECT_EQ(Preferences::value("k", domain, Host::Any), std::nullopt) << domain;
        EXPECT_EQ(Preferences::valueInForce("k", domain), std::nullopt) << domain;
    }
    EXPECT_FALSE(Files::exists(scratch.home() + "/Library/escape.plist"));
}

TEST_F(PreferencesTest, ForcedValuesWinThenCurrentHostThenAnyHost) {
    const std::string userForced = managedFolder() + "/" + userName() + "/" + kDomain + ".plist";
    const std::string globalForced = managedFolder() + "/" + kDomain + ".plist";

    EXPECT_EQ(Preferences::valueInForce("idle", kDomain), std::nullopt);
    ASSERT_TRUE(Preferences::setValue("idle", PlistNode(100), kDomain, Host::Any));
    EXPECT_EQ(Preferences::valueInForce("idle", kDomain), PlistNode(100));
    ASSERT_TRUE(Preferences::setValue("idle", PlistNode(200), kDomain, Host::Current));
    EXPECT_EQ(Preferences::valueInForce("idle", kDomain), PlistNode(200));
    EXPECT_FALSE(Preferences::isForced("idle", kDomain));

    writePlist(globalForced, dictOf({{"idle", PlistNode(300)}}));
    EXPECT_EQ(Preferences::valueInForce("idle", kDomain), PlistNode(300));
    EXPECT_TRUE(Preferences::isForced("idle", kDomain));

    writePlist(userForced, dictOf({{"idle", PlistNode(400)}, {"corner", PlistNode(5)}}));
    EXPECT_EQ(Preferences::valueInForce("idle", kDomain), PlistNode(400));
    EXPECT_TRUE(Preferences::isForced("corner", kDomain));
    EXPECT_FALSE(Preferences::isForced("other", kDomain));
    EXPECT_EQ(Preferences::value("idle", kDomain, Host::Current), PlistNode(200)) << "forced values are not the user's";
}

TEST_F(PreferencesTest, CorruptDomainReadsEmptyAndIsMovedAsideOnWrite) {
    const std::string path = Preferences::domainPath(kDomain, Host::Any);
    testsupport::writeFile(path, "not a property list");
    EXPECT_EQ(Preferences::value("anything", kDomain, Host::Any), std::nullopt);
    EXPECT_TRUE(Preferences::setValue("absent", std::nullopt, kDomain, Host::Any));
    EXPECT_TRUE(corruptCopies().empty()) << "a removal that changes nothing leaves the file alone";

    ASSERT_TRUE(Preferences::setValue("fresh", PlistNode(true), kDomain, Host::Any));
    EXPECT_EQ(Preferences::value("fresh", kDomain, Host::Any), PlistNode(true));
    auto copies = corruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(testsupport::readFile(preferencesFolder() + "/" + copies[0]), "not a property list");

    // A valid property list whose top is not a dictionary is no domain either; a second move in the
    // same second gets a name of its own.
    ASSERT_TRUE(Plist::writeFile(path, PlistArray{PlistNode(1)}, Plist::Format::Binary));
    ASSERT_TRUE(Preferences::setValue("again", PlistNode(2), kDomain, Host::Any));
    EXPECT_EQ(corruptCopies().size(), 2u);
    EXPECT_EQ(Preferences::value("fresh", kDomain, Host::Any), std::nullopt);
    EXPECT_EQ(Preferences::value("again", kDomain, Host::Any), PlistNode(2));
}

TEST_F(PreferencesTest, DomainPathThatIsAFolderIsLeftAlone) {
    const std::string path = Preferences::domainPath(kDomain, Host::Any);
    ASSERT_TRUE(Files::createFolders(path));
    EXPECT_FALSE(Preferences::setValue("k", PlistNode(1), kDomain, Host::Any));
    EXPECT_TRUE(Files::isFolder(path));
    EXPECT_TRUE(corruptCopies().empty());
}

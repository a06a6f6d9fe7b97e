#include "app/system/HotCorners.h"
#include "platform/core/Defaults.h"
#include "platform/system/SystemAgents.h"
#include "tests/app_system/StartSettingsFixture.h"

#include <gmock/gmock.h>

#include <QProcess>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using platform::PlistDict;
using platform::PlistNode;
using platform::Preferences::Host;
using startsettingstests::StartSettingsTest;

namespace {

std::optional<PlistNode> dock(const std::string& key) {
    return platform::Preferences::value(key, HotCorners::domain, Host::Any);
}

void setDock(const std::string& key, std::optional<PlistNode> value) {
    ASSERT_TRUE(platform::Preferences::setValue(key, std::move(value), HotCorners::domain, Host::Any));
}

void storeOriginals(PlistNode originals) { platform::Defaults::standard().set(HotCorners::originalsKey, std::move(originals)); }

PlistDict entry(std::optional<std::int64_t> corner, std::optional<std::int64_t> modifier) {
    PlistDict dict;
    if (corner) dict.set("corner", *corner);
    if (modifier) dict.set("modifier", *modifier);
    return dict;
}

// A process registered as the "Dock" stand-in; tells whether a restart ended it.
class FakeDock {
public:
    FakeDock() {
        process_.start("/bin/sleep", {"60"});
        process_.waitForStarted();
        platform::SystemAgents::registerProcess("Dock", static_cast<pid_t>(process_.processId()));
    }
    ~FakeDock() {
        process_.kill();
        process_.waitForFinished();
    }
    // A restart signals the process before it returns, so the wait is short when it happened.
    bool wasRestarted() { return process_.waitForFinished(5000) && process_.exitStatus() == QProcess::CrashExit; }
    bool stillRuns() { return !process_.waitForFinished(50); }

private:
    QProcess process_;
};

}  // namespace

TEST(HotCornerNames, ActionNamesAndCornerKeys) {
    const std::vector<std::pair<std::int64_t, std::string>> table = {
        {0, "No action"},           {1, "No action"},
        {2, "Mission Control"},     {3, "Application Windows"},
        {4, "Show Desktop"},        {5, "Start screen saver"},
        {6, "Disable screen saver"}, {7, "Dashboard"},
        {10, "Put Display to Sleep"}, {11, "Launchpad"},
        {12, "Notification Center"}, {13, "Lock Screen"},
        {14, "Quick Note"},         {8, "Another action (8)"},
        {9, "Another action (9)"},  {15, "Another action (15)"},
        {-1, "Another action (-1)"},
    };
    for (const auto& [number, name] : table) EXPECT_EQ(HotCorners::actionName(number), name) << number;

    EXPECT_EQ(HotCornerInfo::cornerKey(HotCorner::bl), "wvous-bl-corner");
    EXPECT_EQ(HotCornerInfo::modifierKey(HotCorner::tr), "wvous-tr-modifier");
    EXPECT_EQ(HotCornerInfo::fromRaw("br"), HotCorner::br);
    EXPECT_EQ(HotCornerInfo::fromRaw("BR"), std::nullopt);
    EXPECT_EQ(HotCornerInfo::title(HotCorner::tl), "Top left");
}

TEST_F(StartSettingsTest, CurrentCountsZeroTextAndNothingAsNoAction) {
    const std::vector<std::pair<std::optional<PlistNode>, std::int64_t>> table = {
        {std::nullopt, 1}, {PlistNode(0), 1}, {PlistNode("5"), 1}, {PlistNode(5), 5}, {PlistNode(12), 12},
    };
    for (const auto& [stored, action] : table) {
        setDock("wvous-tl-corner", stored);
        EXPECT_EQ(HotCorners::current(HotCorner::tl), action);
    }
    force(HotCorners::domain, "wvous-tl-corner", PlistNode(6));
    EXPECT_EQ(HotCorners::current(HotCorner::tl), 6);
    EXPECT_TRUE(HotCorners::isManaged(HotCorner::tl));
    force(HotCorners::domain, "wvous-tr-modifier", PlistNode(0));  // only the corner key counts
    EXPECT_FALSE(HotCorners::isManaged(HotCorner::tr));
}

TEST_F(StartSettingsTest, OriginalsAreTakenWholeOrNotAtAll) {
    PlistDict good;
    good.set("tl", entry(5, 0));
    good.set("br", entry(std::nullopt, std::nullopt));
    PlistDict notADictionary = good;
    notADictionary.set("tr", PlistNode(3));
    PlistDict notAnInteger = good;
    notAnInteger.set("bl", [] { PlistDict d; d.set("corner", PlistNode("2")); return d; }());

    storeOriginals(good);
    EXPECT_EQ(HotCorners::originals(), (HotCorners::Originals{{"tl", {{"corner", 5}, {"modifier", 0}}}, {"br", {}}}));
    for (const PlistNode& broken : {PlistNode(notADictionary), PlistNode(notAnInteger), PlistNode("tl")}) {
        storeOriginals(broken);
        EXPECT_THAT(HotCorners::originals(), IsEmpty());
        EXPECT_THAT(HotCorners::restorable(), IsEmpty());
    }
}

TEST_F(StartSettingsTest, RestorableListsRememberedCornersInCornerOrder) {
    PlistDict stored;
    stored.set("br", entry(0, std::nullopt));
    stored.set("tr", entry(2, 1));
    stored.set("tl", entry(std::nullopt, 4));
    storeOriginals(stored);
    EXPECT_THAT(HotCorners::restorable(),
                ElementsAre(HotCorners::RestorableCorner{HotCorner::tl, 1}, HotCorners::RestorableCorner{HotCorner::tr, 2},
                            HotCorners::RestorableCorner{HotCorner::br, 1}));
}

TEST_F(StartSettingsTest, ApplyWritesOnlyCornersThatDifferAndRemembersThemOnce) {
    struct Case {
        const char* name;
        std::optional<PlistNode> corner, modifier;
        std::int64_t action;
        bool written;
        HotCorners::Originals remembered;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"already no action", std::nullopt, std::nullopt, 1, false, {}, {}},
        {"already 5, modifier 0", PlistNode(5), PlistNode(0), 5, false, {}, {}},
        {"no corner, a modifier", std::nullopt, PlistNode(1048576), 1, true, {{"tl", {{"modifier", 1048576}}}},
         {"hot corner tl: (none) -> 1"}},
        {"5 to 1", PlistNode(5), std::nullopt, 1, true, {{"tl", {{"corner", 5}}}}, {"hot corner tl: 5 -> 1"}},
        {"text counts as none", PlistNode("x"), PlistNode(0), 6, true, {{"tl", {{"modifier", 0}}}},
         {"hot corner tl: (none) -> 6"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        platform::Defaults::standard().remove(HotCorners::originalsKey);
        setDock("wvous-tl-corner", each.corner);
        setDock("wvous-tl-modifier", each.modifier);

        EXPECT_FALSE(HotCorners::apply({{HotCorner::tl, each.action}}, false));

        EXPECT_EQ(dock("wvous-tl-corner"), each.written ? std::optional(PlistNode(each.action)) : each.corner);
        EXPECT_EQ(dock("wvous-tl-modifier"), each.written ? std::optional(PlistNode(0)) : each.modifier);
        EXPECT_EQ(HotCorners::originals(), each.remembered);
        EXPECT_TRUE(platform::Defaults::standard().object(HotCorners::originalsKey).has_value());  // stored each call
        EXPECT_EQ(lines(), each.lines);
    }

    EXPECT_FALSE(HotCorners::apply({{HotCorner::tl, 5}}, false));  // a second change keeps the first original
    EXPECT_EQ(HotCorners::originals(), (HotCorners::Originals{{"tl", {{"modifier", 0}}}}));
}

TEST_F(StartSettingsTest, ApplySkipsForcedCornersAndRestartsTheDockOnce) {
    FakeDock fakeDock;
    force(HotCorners::domain, "wvous-tr-corner", PlistNode(2));
    setDock("wvous-tr-corner", PlistNode(3));

    EXPECT_TRUE(HotCorners::apply({{HotCorner::tl, 5}, {HotCorner::tr, 5}, {HotCorner::br, 6}}));

    EXPECT_TRUE(fakeDock.wasRestarted());
    EXPECT_EQ(dock("wvous-tr-corner"), PlistNode(3));
    EXPECT_THAT(HotCorners::originals(), (HotCorners::Originals{{"tl", {}}, {"br", {}}}));
    EXPECT_THAT(lines(), ElementsAre("hot corner tl: (none) -> 5", "hot corner br: (none) -> 6", "killall Dock exit=0"));

    EXPECT_FALSE(HotCorners::apply({{HotCorner::tr, 1}}));  // only a forced corner: nothing to restart
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(StartSettingsTest, WithNoDockRegisteredTheRestartLogsAFailureStatus) {
    EXPECT_TRUE(HotCorners::apply({{HotCorner::bl, 5}}));
    EXPECT_THAT(lines(), ElementsAre("hot corner bl: (none) -> 5", "killall Dock exit=1"));
}

TEST_F(StartSettingsTest, RestoreOriginalsWritesEveryEntryBackAndForgetsThem) {
    PlistDict stored;
    stored.set("tl", entry(std::nullopt, std::nullopt));
    stored.set("br", entry(5, 0));
    storeOriginals(stored);
    setDock("wvous-tl-corner", PlistNode(6));
    setDock("wvous-tl-modifier", PlistNode(0));
    setDock("wvous-br-corner", PlistNode(5));
    setDock("wvous-br-modifier", PlistNode(0));

    EXPECT_TRUE(HotCorners::restoreOriginals(false));

    EXPECT_EQ(dock("wvous-tl-corner"), std::nullopt);
    EXPECT_EQ(dock("wvous-tl-modifier"), std::nullopt);
    EXPECT_EQ(dock("wvous-br-corner"), PlistNode(5));
    EXPECT_FALSE(platform::Defaults::standard().object(HotCorners::originalsKey).has_value());
    EXPECT_THAT(lines(), ElementsAre("hot corner tl: restored (none)", "hot corner br: restored 5"));

    EXPECT_FALSE(HotCorners::restoreOriginals());  // nothing remembered
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(StartSettingsTest, RestoreOriginalsThatAlreadyStandRestartsNothing) {
    FakeDock fakeDock;
    PlistDict stored;
    stored.set("tr", entry(2, std::nullopt));
    storeOriginals(stored);
    setDock("wvous-tr-corner", PlistNode(2));

    EXPECT_FALSE(HotCorners::restoreOriginals(true));

    EXPECT_FALSE(platform::Defaults::standard().object(HotCorners::originalsKey).has_value());
    EXPECT_THAT(lines(), ElementsAre("hot corner tr: restored 2"));
    EXPECT_TRUE(fakeDock.stillRuns());
}

TEST_F(StartSettingsTest, AFailedRestoreKeepsTheOriginalsForAnotherTry) {
    setDock("wvous-tl-corner", PlistNode(3));
    ASSERT_FALSE(HotCorners::apply({{HotCorner::tl, 5}}, false));
    refuseWrites(HotCorners::domain, Host::Any);

    HotCorners::restoreOriginals(false);

    EXPECT_EQ(HotCorners::originals(), (HotCorners::Originals{{"tl", {{"corner", 3}}}}));
}

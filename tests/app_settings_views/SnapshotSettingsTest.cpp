#include "app/settings/views/SnapshotSettings.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/Switch.h"
#include "platform/gui/AppState.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// The keyboard-watching access with a journal of the calls made.
struct FakeAccess {
    bool granted = false;
    std::vector<std::string> journal;

    SnapshotSettings::InputMonitoring functions() {
        return {[this] { return granted; },
                [this] {
                    journal.push_back("request");
                    return granted;
                },
                [this] {
                    journal.push_back("open settings");
                    return false;
                }};
    }
};

class SnapshotSettingsTest : public ::testing::Test {
protected:
    ~SnapshotSettingsTest() override { platform::AppState::shared().setActiveForTesting(std::nullopt); }

    std::unique_ptr<SnapshotSettings> makeBox(const std::string& settings) {
        testsupport::writeFile(SharedFolder::settingsFile(), settings);
        model.refreshValues();
        auto box = std::make_unique<SnapshotSettings>(model, access.functions());
        box->resize(560, 300);
        box->show();
        return box;
    }

    std::string settingsFile() const { return testsupport::readFile(SharedFolder::settingsFile()); }

    testsupport::ScratchEnvironment scratch;
    SettingsModel model;
    FakeAccess access;
};

TEST_F(SnapshotSettingsTest, ThePermissionRowShowsWhileEitherOptionIsOn) {
    struct Case {
        const char* settings;
        bool picture, stl, row;
    };
    const Case cases[] = {
        {R"({})", false, false, false},
        {R"({"snapshotOnLeftShift":true})", true, false, true},
        {R"({"snapshotPotterySTL":true})", false, true, true},
        {R"({"snapshotOnLeftShift":1,"snapshotPotterySTL":"true"})", false, false, false},  // Booleans only
    };
    for (const Case& c : cases) {
        auto box = makeBox(c.settings);
        EXPECT_EQ(box->pictureSwitch()->isChecked(), c.picture) << c.settings;
        EXPECT_EQ(box->stlSwitch()->isChecked(), c.stl) << c.settings;
        EXPECT_EQ(box->permissionRow()->isVisible(), c.row) << c.settings;
        EXPECT_EQ(settingsFile(), c.settings) << "showing the box writes nothing";
    }
    EXPECT_TRUE(access.journal.empty()) << "showing the box never asks";
}

TEST_F(SnapshotSettingsTest, SwitchingOnAsksForTheAccessSwitchingOffNever) {
    int changes = 0;
    model.onChange = [&changes] { ++changes; };
    auto box = makeBox(R"({})");

    box->pictureSwitch()->click();
    EXPECT_EQ(model.values().at("snapshotOnLeftShift"), platform::Value(true));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(access.journal, std::vector<std::string>{"request"});
    EXPECT_TRUE(box->permissionRow()->isVisible());
    EXPECT_EQ(box->permissionText()->text().toStdString(),
              "Needs Input Monitoring: System Settings \u2192 Privacy & Security \u2192 Input Monitoring \u2192 "
              "turn on Lumora.");
    EXPECT_TRUE(box->openSettingsButton()->isVisible());

    box->stlSwitch()->click();
    box->pictureSwitch()->click();  // off: no request
    EXPECT_EQ(access.journal, (std::vector<std::string>{"request", "request"}));
    EXPECT_TRUE(box->permissionRow()->isVisible()) << "the STL option is still on";

    access.journal.clear();
    box->openSettingsButton()->click();
    EXPECT_EQ(access.journal, (std::vector<std::string>{"request", "open settings"}));

    box->stlSwitch()->click();
    EXPECT_FALSE(box->permissionRow()->isVisible());
    EXPECT_EQ(model.values(), (platform::Dictionary{{"snapshotOnLeftShift", false}, {"snapshotPotterySTL", false}}));
}

TEST_F(SnapshotSettingsTest, AccessGrantedElsewhereShowsAfterTheAppBecomesActive) {
    auto& state = platform::AppState::shared();
    state.setActiveForTesting(false);
    auto box = makeBox(R"({"snapshotOnLeftShift":true})");
    ASSERT_FALSE(box->permitted());

    access.granted = true;
    EXPECT_FALSE(box->permitted()) << "not polled";
    state.setActiveForTesting(true);

    EXPECT_TRUE(box->permitted());
    EXPECT_EQ(box->permissionText()->text(), "Input Monitoring permission granted.");
    EXPECT_FALSE(box->openSettingsButton()->isVisible());
    EXPECT_TRUE(access.journal.empty());

    box->stlSwitch()->click();
    access.granted = false;
    state.setActiveForTesting(false);
    state.setActiveForTesting(true);
    box->resize(560, box->heightForWidth(560) > 0 ? box->heightForWidth(560) : box->sizeHint().height());
    QDir().mkpath(QString::fromStdString(testsupport::buildDir() + "/test-pictures"));
    EXPECT_TRUE(box->grab().save(QString::fromStdString(testsupport::buildDir() + "/test-pictures/snapshot-box.png")));
}

}  // namespace

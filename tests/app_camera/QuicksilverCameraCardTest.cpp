#include "app/capture/CameraGrabber.h"
#include "app/capture/CameraMessages.h"
#include "app/capture/views/CameraThumbnail.h"
#include "app/capture/views/QuicksilverCameraCard.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/capture/views/CameraStatusLine.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/app_camera/FakeCamera.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QPushButton>

#include <unistd.h>

using namespace cameratest;
using platform::CameraAuthorization;

namespace {

class CameraCard : public CameraTest, public ::testing::Test {
protected:
    // A card on a fresh model, shown (which reads the permission and the picture).
    std::unique_ptr<QuicksilverCameraCard> showCard() {
        model = std::make_unique<SettingsModel>();
        auto card = std::make_unique<QuicksilverCameraCard>(model.get());
        card->show();
        return card;
    }
    std::optional<platform::Value> stored(const std::string& key) {
        const platform::Dictionary values = NorvaSettingsFile::read();
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void placePicture() { ASSERT_TRUE(testPicture(64, 40).save(QString::fromStdString(CameraEnv::file()), "JPG")); }

    std::unique_ptr<SettingsModel> model;
};

TEST(CameraCardStatus, TheLineFollowsTheCameraThenThePermission) {
    struct Case {
        bool hasCamera;
        CameraAuthorization authorization;
        const char* text;
        const char* symbol;
        bool settingsButton;
    };
    const Case cases[] = {
        {false, CameraAuthorization::authorized, "No camera found on this Mac.", "checkmark.seal.fill", false},
        {false, CameraAuthorization::denied, "No camera found on this Mac.", "exclamationmark.triangle.fill", true},
        {true, CameraAuthorization::authorized,
         "Camera permission granted. The camera is only on for about a second per snapshot.", "checkmark.seal.fill",
         false},
        {true, CameraAuthorization::denied,
         "Camera permission denied. Turn it on for Lumora in System Settings → Privacy & Security → Camera.",
         "exclamationmark.triangle.fill", true},
        {true, CameraAuthorization::notDetermined,
         "Camera permission not asked yet. It is requested when you take a snapshot.", "exclamationmark.triangle.fill",
         false},
        {true, CameraAuthorization::restricted, "Camera access is restricted on this Mac.",
         "exclamationmark.triangle.fill", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CameraTest fixture;
        if (!c.hasCamera) fixture.camera->list.clear();
        fixture.camera->authorization = c.authorization;
        SettingsModel model;
        QuicksilverCameraCard card(&model);
        card.show();
        EXPECT_EQ(card.statusLine()->text().toStdString(), c.text);
        EXPECT_EQ(card.statusLine()->symbol(), c.symbol);
        EXPECT_EQ(card.statusLine()->symbolColor(), c.authorization == CameraAuthorization::authorized
                                                       ? ui::ColorRole::green
                                                       : ui::ColorRole::orange);
        EXPECT_EQ(card.settingsButton()->isVisible(), c.settingsButton);
        EXPECT_EQ(card.takeButton()->isEnabled(), c.hasCamera);
        EXPECT_EQ(card.dateText().toStdString(), "No snapshot yet: Quicksilver uses the built-in studio.");
        EXPECT_FALSE(card.deleteButton()->isVisible());
    }
}

TEST_F(CameraCard, ATakeShowsTakingThenThePictureAndChoosesTheCamera) {
    ASSERT_TRUE(NorvaSettingsFile::write({{"mercuryEnv", "studio"}}));
    auto card = showCard();
    EXPECT_THAT(card->footnoteText().toStdString(), ::testing::StartsWith("Used when Environment"));

    card->takeButton()->click();
    EXPECT_EQ(card->takeButton()->text(), QStringLiteral("Taking…"));
    EXPECT_FALSE(card->takeButton()->isEnabled());
    clock.advance(CameraGrabber::kWarmUpSeconds + 0.1);
    camera->deliver(FakeFrame(testPicture(64, 40)));
    clock.runDue();

    EXPECT_EQ(card->takeButton()->text(), QStringLiteral("Take Snapshot"));
    EXPECT_TRUE(card->takeButton()->isEnabled());
    EXPECT_TRUE(card->thumbnail()->hasPhoto());
    EXPECT_EQ(card->dateText(), QuicksilverCameraCard::dateLine(CameraEnv::photoDate()));
    EXPECT_THAT(card->dateText().toStdString(), ::testing::StartsWith("Current snapshot: "));
    EXPECT_TRUE(card->messageText().isEmpty());
    EXPECT_TRUE(card->deleteButton()->isVisible());
    EXPECT_EQ(stored("mercuryEnv"), platform::Value("camera"));
    EXPECT_EQ(model->text("mercuryEnv"), "camera");
    EXPECT_THAT(card->footnoteText().toStdString(), ::testing::StartsWith("The snapshot is the picture"));

    // The thumbnail shows the picture the right way round: red on the left, blue on the right.
    const QImage thumbnail = const_cast<CameraThumbnail*>(card->thumbnail())->grab().toImage();
    EXPECT_GT(qRed(thumbnail.pixel(20, 40)), 180);
    EXPECT_GT(qBlue(thumbnail.pixel(100, 40)), 180);
    const std::string pictures = platform::Paths::join(testsupport::buildDir(), "test-pictures");
    ASSERT_TRUE(platform::Files::createFolders(pictures));
    card->resize(460, card->heightForWidth(460) > 0 ? card->heightForWidth(460) : card->sizeHint().height());
    EXPECT_TRUE(card->grab().save(QString::fromStdString(platform::Paths::join(pictures, "camera-card.png"))));
}

TEST_F(CameraCard, AFailedTakeShowsItsSentenceAndWritesNothing) {
    camera->authorization = CameraAuthorization::denied;
    auto card = showCard();
    EXPECT_TRUE(card->settingsButton()->isVisible());
    card->takeButton()->click();
    EXPECT_EQ(card->messageText().toStdString(), CameraMessages::accessOff);
    EXPECT_EQ(card->takeButton()->text(), QStringLiteral("Take Snapshot"));
    EXPECT_EQ(stored("mercuryEnv"), std::nullopt);
}

TEST_F(CameraCard, DeleteShowsThePlaceholderAndLeavesTheEnvironment) {
    ASSERT_TRUE(NorvaSettingsFile::write({{"mercuryEnv", "camera"}}));
    platform::Files::createFolders(CameraEnv::dir());
    placePicture();
    auto card = showCard();
    ASSERT_TRUE(card->thumbnail()->hasPhoto());

    card->deleteButton()->click();
    EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
    EXPECT_FALSE(card->thumbnail()->hasPhoto());
    EXPECT_EQ(card->dateText().toStdString(), "No snapshot yet: Quicksilver uses the built-in studio.");
    EXPECT_FALSE(card->deleteButton()->isVisible());
    EXPECT_EQ(stored("mercuryEnv"), platform::Value("camera"));
}

TEST_F(CameraCard, DeleteRemovesALinkNeverItsTarget) {
    const std::string target = platform::Paths::join(scratch.root(), "picture.jpg");
    ASSERT_TRUE(testPicture(64, 40).save(QString::fromStdString(target), "JPG"));
    platform::Files::createFolders(CameraEnv::dir());
    ASSERT_EQ(::symlink(target.c_str(), CameraEnv::file().c_str()), 0);
    auto card = showCard();
    ASSERT_TRUE(card->deleteButton()->isVisible());

    card->deleteButton()->click();
    EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
    EXPECT_TRUE(platform::Files::isRegularFile(target));
}

TEST_F(CameraCard, AFileThatIsNotAPictureKeepsItsDate) {
    testsupport::writeFile(CameraEnv::file(), "not a picture");
    auto card = showCard();
    EXPECT_FALSE(card->thumbnail()->hasPhoto());
    EXPECT_THAT(card->dateText().toStdString(), ::testing::StartsWith("Current snapshot: "));
}

TEST_F(CameraCard, ThePickerShowsWholeMinutesOfTheChoicesAndStoresANumber) {
    struct Case {
        platform::Value stored;
        int index;
    };
    const Case cases[] = {{10, -1}, {15.0, 2}, {15.7, 2}, {60, 3}, {"15", 0}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.description());
        ASSERT_TRUE(NorvaSettingsFile::write({{"mercuryCamRetake", c.stored}}));
        auto card = showCard();
        EXPECT_EQ(card->retakePicker()->currentIndex(), c.index);
    }

    auto card = showCard();
    card->retakePicker()->setCurrentIndex(3);
    emit card->retakePicker()->activated(3);
    const auto value = stored("mercuryCamRetake");
    ASSERT_TRUE(value && value->isNumber());
    EXPECT_EQ(value->numberValue(), 60.0);
    EXPECT_EQ(card->retakePicker()->currentText(), QStringLiteral("Every hour"));
}

}  // namespace

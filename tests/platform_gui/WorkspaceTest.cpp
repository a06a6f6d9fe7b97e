#include "platform/gui/Workspace.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/gui/Screens.h"
#include "tests/platform_gui/QtPrinters.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using platform::Workspace::desktopImageURL;
using platform::Workspace::openURL;
using platform::Workspace::ScopedOpener;
using platform::Workspace::setDesktopImageURL;

TEST(Workspace, OpenURLGoesToTheInstalledOpenerAndGivesItsAnswer) {
    std::vector<QUrl> opened;
    {
        ScopedOpener outer([&](const QUrl& url) { opened.push_back(url); return true; });
        EXPECT_TRUE(openURL(QUrl("norvasavers://settings")));
        {
            ScopedOpener inner([](const QUrl&) { return false; });
            EXPECT_FALSE(openURL(QUrl("norvasavers://setup")));
        }
        EXPECT_TRUE(openURL(QUrl("https://example.invalid/")));  // the outer opener is back
    }
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("norvasavers://settings"), QUrl("https://example.invalid/")}));
}

TEST(Workspace, SystemSettingsPanesDoNotExistHere) {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    int calls = 0;
    ScopedOpener opener([&](const QUrl&) { ++calls; return true; });
    const QUrl pane("x-apple.systempreferences:com.apple.preference.security?Privacy_ListenEvent");
    EXPECT_FALSE(openURL(pane));
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].category, "workspace");
    EXPECT_NE(log.lines()[0].message.find(pane.toString().toStdString()), std::string::npos);
}

TEST(Workspace, DesktopPictureComesFromTheScreensEntryElseTheDefault) {
    testsupport::ScratchEnvironment scratch;
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QUrl own = QUrl::fromLocalFile("/pictures/own.jpg");
    const QUrl fallback = QUrl::fromLocalFile("/pictures/default.jpg");

    EXPECT_TRUE(desktopImageURL(screen).isEmpty());
    EXPECT_TRUE(desktopImageURL(nullptr).isEmpty());

    ASSERT_TRUE(setDesktopImageURL(nullptr, fallback));
    EXPECT_EQ(desktopImageURL(screen), fallback);
    ASSERT_TRUE(setDesktopImageURL(screen, own));
    EXPECT_EQ(desktopImageURL(screen), own);
    EXPECT_TRUE(desktopImageURL(nullptr).isEmpty());  // no screen, no picture

    // The store is a plain preference file that other tools can write.
    const std::string path = platform::Paths::inHome("Library/Preferences/com.norvaworks.savers.platform.desktop.plist");
    auto stored = platform::Plist::readFile(path);
    ASSERT_TRUE(stored && stored->dict());
    const auto* entry = stored->dict()->find(std::to_string(platform::Screens::displayID(screen)));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->string(), "/pictures/own.jpg");

    ASSERT_TRUE(setDesktopImageURL(screen, QUrl()));  // removes the screen's entry
    EXPECT_EQ(desktopImageURL(screen), fallback);
}

TEST(Workspace, DesktopPictureEntriesMustBeAbsolutePaths) {
    testsupport::ScratchEnvironment scratch;
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_FALSE(setDesktopImageURL(screen, QUrl("https://example.invalid/a.jpg")));
    EXPECT_FALSE(setDesktopImageURL(screen, QUrl::fromLocalFile("relative/a.jpg")));

    platform::PlistDict entries;
    entries.set("default", platform::PlistNode("relative/b.jpg"));
    entries.set(std::to_string(platform::Screens::displayID(screen)), platform::PlistNode(std::int64_t{7}));
    ASSERT_TRUE(platform::Files::createFolders(platform::Paths::inHome("Library/Preferences")));
    ASSERT_TRUE(platform::Plist::writeFile(
        platform::Paths::inHome("Library/Preferences/com.norvaworks.savers.platform.desktop.plist"),
        platform::PlistNode(entries), platform::Plist::Format::Xml));
    EXPECT_TRUE(desktopImageURL(screen).isEmpty());
}

TEST(Workspace, OpenURLRefusesSystemSettingsPanes) {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    std::vector<QUrl> opened;
    ScopedOpener opener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const QUrl pane("x-apple.systempreferences:com.apple.Wallpaper-Settings.extension");
    EXPECT_FALSE(openURL(pane));
    EXPECT_TRUE(openURL(QUrl("norvasavers://settings?show=shuffle")));
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("norvasavers://settings?show=shuffle")}));
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"open x-apple.systempreferences:com.apple.Wallpaper-Settings.extension -> "
                                        "no System Settings pane here"}));
}

#include "app/shell/windows/AboutCredit.h"
#include "app/shell/windows/AboutLinks.h"
#include "app/shell/windows/AboutView.h"
#include "app/shell/windows/AboutWindowController.h"
#include "app/shell/windows/AppIcon.h"
#include "platform/core/Clock.h"
#include "platform/core/AppExit.h"
#include "platform/gui/AppState.h"
#include "platform/gui/Workspace.h"
#include "tests/app_shell_windows/WindowsFixture.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>

namespace {

using Policy = platform::AppState::ActivationPolicy;

class AboutWindowTest : public WindowsFixture {};

TEST_F(AboutWindowTest, VersionLineFollowsTheBundlesEntries) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        QString line;
    };
    const Case cases[] = {
        {{{"CFBundleShortVersionString", "1.4"}, {"CFBundleVersion", "27"}}, "Version 1.4 (27)"},
        {{{"CFBundleShortVersionString", "1.4"}}, "Version 1.4"},
        {{{"CFBundleVersion", "27"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        useMainBundle(c.entries);
        AboutView view;
        EXPECT_EQ(view.versionLabel()->text(), c.line) << c.line.toStdString();
    }
}

TEST_F(AboutWindowTest, EntriesThatAreNotStringsGiveEmptyTexts) {
    const std::string app = scratch.root() + "/Odd.app";
    testsupport::writeFile(app + "/Contents/Info.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleShortVersionString</key><integer>2</integer>"
                           "<key>NSHumanReadableCopyright</key><array/></dict></plist>\n");
    platform::MainBundle::ScopedOverride odd(app);
    const AboutInfo info = AboutInfo::fromMainBundle();
    EXPECT_EQ(info.version, "");
    EXPECT_EQ(info.copyright, "");
    platform::MainBundle::ScopedOverride none(std::nullopt);
    EXPECT_EQ(AboutInfo::fromMainBundle().build, "");
}

TEST_F(AboutWindowTest, WithoutCopyrightTheWindowIsShorterAndFixed) {
    useMainBundle({{"CFBundleShortVersionString", "1.4"}, {"NSHumanReadableCopyright", "© 2026 Norva Works"}});
    AboutWindowController withCopyright;
    withCopyright.show();
    const QSize tall = withCopyright.window()->size();

    useMainBundle({{"CFBundleShortVersionString", "1.4"}});
    AboutWindowController without;
    without.show();
    const QSize shortWindow = without.window()->size();
    EXPECT_EQ(without.window()->findChild<AboutView*>()->copyrightLabel(), nullptr);

    EXPECT_LT(shortWindow.height(), tall.height() - 18);
    EXPECT_EQ(shortWindow.width(), tall.width());
    EXPECT_EQ(shortWindow.width(), AboutView::kColumnWidth + 2 * 28);
    EXPECT_EQ(without.window()->minimumSize(), without.window()->maximumSize());
    EXPECT_EQ(without.window()->windowTitle(), "About Lumora");
}

TEST_F(AboutWindowTest, ShowingTwiceKeepsOneWindowAndMakesTheAppRegular) {
    AboutWindowController controller;
    EXPECT_FALSE(controller.windowNumber());
    controller.show();
    QWidget* first = controller.window();
    first->close();
    controller.show();
    EXPECT_EQ(controller.window(), first);
    EXPECT_TRUE(controller.windowNumber());
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), Policy::regular);
}

TEST_F(AboutWindowTest, ClosingMakesTheAppAnAccessoryUnlessAnotherWindowCanBeMain) {
    struct Case {
        const char* name;
        std::optional<Qt::WindowType> other;  // another window, shown
        Policy after;
    };
    const Case cases[] = {
        {"alone", std::nullopt, Policy::accessory},
        {"with a settings window", Qt::Window, Policy::regular},
        {"with a tool window only", Qt::Tool, Policy::accessory},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> other;
        if (c.other) {
            other = std::make_unique<QWidget>(nullptr, *c.other);
            other->show();
        }
        AboutWindowController controller;
        controller.show();
        controller.window()->close();
        EXPECT_EQ(platform::AppState::shared().activationPolicy(), c.after) << c.name;
    }
}

TEST_F(AboutWindowTest, CreditTooltipFallsBackToHostThenWholeAddress) {
    struct Case {
        QString url, help, tooltip;
    };
    const Case cases[] = {
        {"https://www.zindle.app/about", "Zindle", "Zindle"},
        {"https://www.zindle.app/about", "", "www.zindle.app"},
        {"mailto:hello@norvaworks.com", "", "mailto:hello@norvaworks.com"},
    };
    for (const Case& c : cases) EXPECT_EQ(AboutCredit::tooltip(QUrl(c.url), c.help), c.tooltip) << c.url.toStdString();

    AboutView view;
    EXPECT_EQ(view.brandCredit()->toolTip(), AboutLinks::zindle.host());
    EXPECT_EQ(view.makerCredit()->toolTip(), AboutLinks::norvaWorks.host());
}

TEST_F(AboutWindowTest, HoverTurnsTheLinkAccentAndUnderlinedWithoutTouchingTheCursorStack) {
    AboutView view;
    AboutCredit* credit = view.makerCredit();
    auto* label = credit->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    const QColor accent = credit->palette().color(QPalette::Highlight);
    const QColor primary = credit->palette().color(QPalette::WindowText);
    ASSERT_NE(accent, primary);
    EXPECT_EQ(credit->cursor().shape(), Qt::PointingHandCursor);

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(credit, &enter);
    EXPECT_TRUE(credit->isHovering());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), accent);
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(credit, &leave);
    EXPECT_FALSE(credit->isHovering());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), primary);
    EXPECT_FALSE(label->font().underline());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AboutWindowTest, ClickingACreditOpensItsSite) {
    std::vector<QUrl> opened;
    platform::Workspace::ScopedOpener opener([&](const QUrl& url) {
        opened.push_back(url);
        return false;  // a URL nobody opens is ignored
    });
    AboutView view;
    view.brandCredit()->click();
    view.makerCredit()->click();
    EXPECT_EQ(opened, (std::vector<QUrl>{AboutLinks::zindle, AboutLinks::norvaWorks}));
}

TEST_F(AboutWindowTest, BrandCreditShowsTheColourLogoWhenTheResourcesHaveIt) {
    useResources(testsupport::sourceDir() + "/resources");
    AboutView withLogo;
    EXPECT_EQ(withLogo.brandCredit()->findChildren<QLabel*>().size(), 2);
    useResources(scratch.root() + "/empty");
    AboutView textOnly;
    EXPECT_EQ(textOnly.brandCredit()->findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(AppIcon::icon().isNull());
}

TEST_F(AboutWindowTest, TheAppIconHoldsOnlyTheSizesTheWindowsUse) {
    useResources(testsupport::sourceDir() + "/resources");
    const QIcon icon = AppIcon::icon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{128, 128}, {64, 64}, {32, 32}, {16, 16}}));
    EXPECT_EQ(icon.pixmap(QSize(80, 80)).size(), QSize(80, 80));
}

// The pictures a reader looks at: the light and dark windows, through the screenshot mode.
TEST_F(AboutWindowTest, ScreenshotWritesTheWindowInEachLookAndEndsTheProcess) {
    useResources(testsupport::sourceDir() + "/resources");
    useMainBundle({{"CFBundleShortVersionString", "1.4"},
                   {"CFBundleVersion", "27"},
                   {"NSHumanReadableCopyright", "© 2026 Norva Works. All rights reserved."}});
    const QIcon previousIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(AppIcon::icon());
    for (const bool dark : {false, true}) {
        platform::AppExit::resetForTesting();
        const std::string path = picturePath(dark ? "about-dark.png" : "about-light.png");
        std::remove(path.c_str());
        platform::FakeClock clock;
        AboutWindowController::screenshot(path, dark);
        clock.advance(1.1);
        EXPECT_FALSE(platform::AppExit::requested());
        clock.advance(0.2);
        ASSERT_TRUE(platform::AppExit::requested());
        EXPECT_EQ(platform::AppExit::requestedCode(), 0);

        QWidget* window = nullptr;
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && candidate->windowTitle() == "About Lumora") window = candidate;
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QImage picture(QString::fromStdString(path));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), window->size() * window->devicePixelRatio());
        const int lightness = picture.pixelColor(4, picture.height() / 2).lightness();
        if (dark) EXPECT_LT(lightness, 80);
        else EXPECT_GT(lightness, 200);
        window->hide();
    }
    QApplication::setWindowIcon(previousIcon);
}

TEST_F(AboutWindowTest, ScreenshotThatCannotBeWrittenEndsWithTheFailureLine) {
    const std::string path = scratch.root() + "/no/such/folder/about.png";
    platform::FakeClock clock;
    testing::internal::CaptureStderr();
    AboutWindowController::screenshot(path, false);
    clock.advance(1.2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::AppExit::requestedCode(), 1);
    EXPECT_NE(errors.find("FAIL: screenshot not written: " + path), std::string::npos) << errors;
}

}  // namespace

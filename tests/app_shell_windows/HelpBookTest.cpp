#include "app/shell/windows/HelpBook.h"
#include "app/shell/windows/HelpBrowser.h"
#include "platform/core/Clock.h"
#include "platform/core/AppExit.h"
#include "platform/gui/AppState.h"
#include "platform/gui/Workspace.h"
#include "tests/app_shell_windows/WindowsFixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace {

class HelpBookTest : public WindowsFixture {
protected:
    HelpBookTest() {
        help = scratch.root() + "/Resources/Help";
        testsupport::writeFile(help + "/index.html",
                               "<html><body><h1>Welcome</h1><a href='next.html'>next</a></body></html>");
        testsupport::writeFile(help + "/next.html", "<html><body><p>Second page</p></body></html>");
        testsupport::writeFile(scratch.root() + "/Resources/outside.html", "<p>Outside</p>");
        useResources(scratch.root() + "/Resources");
    }
    ~HelpBookTest() override { HelpBook::resetForTesting(); }

    static HelpBrowser* browser() { return HelpBook::window()->findChild<HelpBrowser*>(); }
    QUrl file(const std::string& path) const { return QUrl::fromLocalFile(QString::fromStdString(path)); }

    std::string help;
};

TEST_F(HelpBookTest, ShowsTheEntryPageInOneWindowKeptAtThePageLastShown) {
    QWidget* window = HelpBook::show();
    EXPECT_EQ(window->windowTitle(), "Lumora Help");
    EXPECT_EQ(window->size(), QSize(860, 680));
    EXPECT_EQ(window->minimumSize(), QSize(560, 400));
    EXPECT_EQ(browser()->source(), file(help + "/index.html"));
    EXPECT_TRUE(browser()->toPlainText().contains("Welcome"));

    browser()->setSource(file(help + "/next.html"));
    window->close();
    EXPECT_EQ(HelpBook::show(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(browser()->source(), file(help + "/next.html"));
}

TEST_F(HelpBookTest, WithoutHelpPagesTheWindowSaysSo) {
    useResources(scratch.root() + "/empty");
    EXPECT_FALSE(HelpBook::documentURL());
    HelpBook::show();
    EXPECT_EQ(browser()->toPlainText(), "Lumora Help could not be found in this copy of the app.");
}

TEST_F(HelpBookTest, LinksOutOfTheHelpFolderAreNotLoadedInTheWindow) {
    std::filesystem::create_symlink("../outside.html", help + "/escape.html");
    std::vector<QUrl> opened;
    platform::Workspace::ScopedOpener opener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    HelpBook::show();
    struct Case {
        const char* name;
        QUrl link;
    };
    const Case cases[] = {
        {"a file elsewhere", file(scratch.root() + "/Resources/outside.html")},
        {"a ../ escape", QUrl("../outside.html")},
        {"a symbolic link out", file(help + "/escape.html")},
        {"another scheme", QUrl("ftp://example.com/index.html")},
        {"a web page", QUrl("https://www.norvaworks.com/")},
    };
    for (const Case& c : cases) {
        browser()->setSource(c.link);
        EXPECT_EQ(browser()->source(), file(help + "/index.html")) << c.name;
        EXPECT_FALSE(browser()->toPlainText().contains("Outside")) << c.name;
    }
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://www.norvaworks.com/")});
    EXPECT_TRUE(browser()->loadResource(QTextDocument::HtmlResource, QUrl("../outside.html")).toByteArray().isEmpty());

    browser()->setSource(QUrl("next.html"));
    EXPECT_EQ(browser()->source(), file(help + "/next.html"));
}

TEST_F(HelpBookTest, HelpMenuItemSendsItsActionToTheTarget) {
    QMenuBar bar;
    HelpBook::addHelpMenu(bar, HelpMenuTarget::shared());
    ASSERT_EQ(bar.actions().size(), 1);
    QMenu* menu = bar.actions().front()->menu();
    EXPECT_EQ(menu->title(), "Help");
    QAction* item = menu->actions().front();
    EXPECT_EQ(item->text(), "Lumora Help");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Question));
    item->trigger();
    ASSERT_NE(HelpBook::window(), nullptr);
    EXPECT_TRUE(HelpBook::window()->isVisible());
    HelpBook::window()->close();
}

TEST_F(HelpBookTest, ShotWithoutMenuPathWritesTheWindowAfterTheDelay) {
    useResources(testsupport::sourceDir() + "/resources");
    const std::string path = picturePath("help-window.png");
    std::remove(path.c_str());
    platform::FakeClock clock;
    HelpBook::runShotHook(path, std::nullopt, 2.0);
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), platform::AppState::ActivationPolicy::regular);
    clock.advance(1.9);
    EXPECT_FALSE(platform::AppExit::requested());
    clock.advance(0.1);
    EXPECT_EQ(platform::AppExit::requestedCode(), 0);
    const QImage picture(QString::fromStdString(path));
    EXPECT_EQ(picture.size(), HelpBook::window()->size() * HelpBook::window()->devicePixelRatio());
}

TEST_F(HelpBookTest, ShotWithMenuPathWritesTheMenu1_2SecondsLater) {
    const std::string windowPath = scratch.root() + "/window.png";
    const std::string menuPath = picturePath("help-menu.png");
    std::remove(menuPath.c_str());
    platform::FakeClock clock;
    HelpBook::runShotHook(windowPath, menuPath, 0.5);
    clock.advance(0.5);
    EXPECT_TRUE(std::filesystem::exists(windowPath));
    EXPECT_FALSE(platform::AppExit::requested());
    clock.advance(1.2);
    EXPECT_EQ(platform::AppExit::requestedCode(), 0);
    const QImage menu(QString::fromStdString(menuPath));
    EXPECT_FALSE(menu.isNull());
    EXPECT_LT(menu.width(), 400);
}

TEST_F(HelpBookTest, AMenuClosedBeforeItsPictureEndsTheShotWithStatus1) {
    const std::string menuPath = scratch.root() + "/menu.png";
    platform::FakeClock clock;
    testing::internal::CaptureStderr();
    HelpBook::runShotHook(scratch.root() + "/window.png", menuPath, 0.5);
    clock.advance(0.5);
    // Another app takes the focus: the open menu closes before its picture is due.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    popup->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.advance(1.2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::AppExit::requestedCode(), 1);
    EXPECT_NE(errors.find("FAIL: screenshot not written: " + menuPath), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(menuPath));
}

TEST_F(HelpBookTest, ShotWhosePictureCannotBeWrittenEndsWithStatus1) {
    const std::string path = scratch.root() + "/no/such/folder/help.png";
    platform::FakeClock clock;
    testing::internal::CaptureStderr();
    HelpBook::runShotHook(path, scratch.root() + "/menu.png", 0.5);
    clock.advance(2);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(platform::AppExit::requestedCode(), 1);
    EXPECT_NE(errors.find("FAIL: screenshot not written: " + path), std::string::npos) << errors;
}

}  // namespace

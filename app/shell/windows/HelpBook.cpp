#include "app/shell/windows/HelpBook.h"

#include "app/foundation/AppResources.h"
#include "app/foundation/Catalog.h"
#include "app/settings/views/WindowFrameAutosave.h"
#include "app/shell/ShotExit.h"
#include "app/shell/windows/HelpBrowser.h"
#include "app/ui/BringForward.h"
#include "app/ui/WindowPlacement.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowShots.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace HelpBook {

namespace {

constexpr QSize kContentSize(860, 680);
constexpr QSize kMinimumSize(560, 400);
constexpr double kMenuShotDelaySeconds = 1.2;
constexpr QPoint kMenuPopUpPoint(200, 720);

QPointer<QWidget>& helpWindow() {
    static QPointer<QWidget> window;
    return window;
}

QString productName() { return QString::fromStdString(Catalog::productName); }

QString helpItemTitle() { return productName() + QStringLiteral(" Help"); }

QString notFoundHTML() {
    return QStringLiteral("<p style='font:16px sans-serif;padding:2em'>") + productName() +
           QStringLiteral(" Help could not be found in this copy of the app.</p>");
}

std::optional<std::string> helpFolder() {
    const auto resources = AppResources::path();
    if (!resources) return std::nullopt;
    return *resources + "/Help";
}

QWidget* makeWindow() {
    auto* window = new QWidget;
    window->setWindowTitle(helpItemTitle());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setMinimumSize(kMinimumSize);
    window->resize(kContentSize);
    ui::centreOnPrimaryScreen(*window);
    auto* autosave = new WindowFrameAutosave(window, kFrameAutosaveName);
    autosave->restore();

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new HelpBrowser(helpFolder().value_or(std::string()));
    layout->addWidget(browser);
    if (const auto url = documentURL()) {
        browser->setSource(QUrl(QString::fromStdString(*url)));
    } else {
        browser->setHtml(notFoundHTML());
    }
    return window;
}

QKeySequence helpShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_Question); }

}  // namespace

std::optional<std::string> documentURL() {
    const auto folder = helpFolder();
    if (!folder) return std::nullopt;
    const std::string entry = *folder + "/index.html";
    if (!platform::Files::isRegularFile(entry)) return std::nullopt;
    return QUrl::fromLocalFile(QString::fromStdString(entry)).toString().toStdString();
}

QWidget* show() {
    QPointer<QWidget>& window = helpWindow();
    if (!window) window = makeWindow();
    ui::bringForward(*window);
    return window;
}

QWidget* window() { return helpWindow(); }

void resetForTesting() { delete helpWindow().data(); }

void addHelpMenu(QMenuBar& menuBar, QObject& target) {
    QMenu* menu = menuBar.addMenu(QStringLiteral("Help"));
    QAction* item = menu->addAction(helpItemTitle());
    item->setShortcut(helpShortcut());
    QObject::connect(item, &QAction::triggered, &target,
                     [&target] { QMetaObject::invokeMethod(&target, "showHelpBook"); });
}

void runShotHook(const std::string& windowPNG, const std::optional<std::string>& menuPNG, double seconds) {
    platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::regular);
    QWidget* window = show();
    platform::MainQueue::after(seconds, window, [window, windowPNG, menuPNG] {
        const bool windowWritten = platform::WindowShots::capture(window->winId(), windowPNG);
        if (!menuPNG) {
            ShotExit::finish(windowWritten, windowPNG);
            return;
        }
        window->hide();
        auto* menu = new QMenu(QStringLiteral("Help"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* item = menu->addAction(helpItemTitle());
        item->setShortcut(helpShortcut());
        item->setEnabled(true);
        platform::AppState::shared().activate();
        menu->popup(kMenuPopUpPoint);
        // Held by the help window, which lives for the process: a menu that closed early (another
        // app took the focus) ends the mode without a picture instead of leaving it waiting.
        platform::MainQueue::after(kMenuShotDelaySeconds, window, [menu = QPointer<QMenu>(menu), windowPNG, windowWritten, menuPNG] {
            bool menuWritten = false;
            for (const platform::WindowShots::OnScreenWindow& shown : platform::WindowShots::onScreen()) {
                if (!menu || shown.layer <= platform::WindowShots::kNormalLayer) continue;
                menuWritten = platform::WindowShots::capture(shown.number, *menuPNG);
                break;
            }
            if (menu) menu->close();
            if (!windowWritten) ShotExit::finish(false, windowPNG);
            else ShotExit::finish(menuWritten, *menuPNG);
        });
    });
}

}  // namespace HelpBook

HelpMenuTarget& HelpMenuTarget::shared() {
    // Made on first use and kept for the life of the process.
    static auto* target = new HelpMenuTarget;
    return *target;
}

void HelpMenuTarget::showHelpBook() { HelpBook::show(); }

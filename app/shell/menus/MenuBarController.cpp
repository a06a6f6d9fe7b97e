#include "app/shell/menus/MenuBarController.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/HelperLog.h"
#include "app/foundation/SettingsKeys.h"
#include "app/foundation/SettingsModel.h"
#include "app/diagnostics/Diagnostics.h"
#include "app/system/StartScreenSaver.h"
#include "platform/core/Clock.h"
#include "platform/gui/StatusItem.h"
#include "platform/gui/Termination.h"
#include "platform/symbols/Symbols.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// The item's position on screen is logged this long after it appears, once the tray host placed it.
constexpr double kStatusItemLogDelaySeconds = 1.0;

const std::string kGenericDesktopKey(SettingsKeys::genericDesktop);

// A title as the menu shows it: "&" stands for itself, not for a keyboard mnemonic.
QString menuText(const std::string& title) { return QString::fromStdString(title).replace('&', "&&"); }

// The title the menu shows for the action.
QString plainTitle(const QAction& action) { return action.text().replace("&&", "&"); }

// The symbol's icon; no icon when the symbol table lacks it.
void setSymbol(QAction& action, const std::string& symbol) { action.setIcon(platform::Symbols::icon(symbol)); }

// The effect identifier an entry carries, when it carries one.
std::optional<std::string> effectID(const QAction& action) {
    if (action.data().typeId() != QMetaType::QString) return std::nullopt;
    return action.data().toString().toStdString();
}

// "bar: Lumora | ✓Shuffle All | ..." without the "bar: ": the top-level titles, a tick before each
// ticked one, separators left out.
std::string menuSummary(const QMenu& menu) {
    QStringList titles;
    for (const QAction* action : menu.actions()) {
        const QString title = plainTitle(*action);
        if (title.isEmpty()) continue;
        titles << (action->isChecked() ? QStringLiteral("✓") + title : title);
    }
    return titles.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

struct MenuBarController::Private {
    SettingsModel& model;
    OpenSettings openSettings;
    PreviewEffect previewEffect;
    // Shared with the delayed log line, which reports on the item even after it was removed.
    std::shared_ptr<platform::StatusItem> item;

    // The menu items' actions.
    void choose(const QAction& item) {
        if (const auto id = effectID(item)) model.choose(*id);
    }
    // A checkable item has flipped its tick before its action runs: the new tick is the opposite
    // of the stored setting the menu was built from.
    void toggleGeneric(const QAction& item) { model.setBool(kGenericDesktopKey, item.isChecked()); }
    void start() { startScreenSaver(); }
    void preview(const QAction& item) { previewEffect(effectID(item)); }
    void settings() { openSettings(); }
    void diagnostics() { Diagnostics::copyToClipboard(); }
    void quit() { platform::Termination::terminate(platform::Termination::Request::completely); }
};

MenuBarController::MenuBarController(SettingsModel& model, OpenSettings openSettings, PreviewEffect previewEffect,
                                     QObject* parent)
    : QObject(parent), d_(new Private{model, std::move(openSettings), std::move(previewEffect), nullptr}) {}

MenuBarController::~MenuBarController() = default;

void MenuBarController::sync() {
    const bool shown = d_->model.showsMenuBarIcon();
    if (shown && !d_->item) {
        // A template image: the item draws it in the colour that reads on the panel.
        const std::string symbol = Catalog::symbol("sparkles.tv", "display");
        d_->item = std::make_shared<platform::StatusItem>(platform::Symbols::icon(symbol),
                                                          QString::fromStdString(Catalog::productName));
        QMenu& menu = d_->item->menu();
        connect(&menu, &QMenu::aboutToShow, this, [this, &menu] { fill(menu, false); });
        std::shared_ptr<const platform::StatusItem> item = d_->item;
        platform::MainQueue::after(kStatusItemLogDelaySeconds, this, [item] {
            // The frame's lower-left corner (its left edge, its bottom edge), then its size.
            const QRect frame = item->geometry();
            helperLog().log(
                "helper menu bar icon at %{public}ld,%{public}ld %{public}ldx%{public}ld visible=%{bool,public}d "
                "onScreen=%{bool,public}d",
                frame.x(), frame.y() + frame.height(), frame.width(), frame.height(), item->isVisible(),
                item->isOnScreen());
        });
    } else if (!shown && d_->item) {
        d_->item->hide();
        d_->item.reset();
    }
}

bool MenuBarController::hasStatusItem() const { return d_->item != nullptr; }

QMenu* MenuBarController::statusMenu() const { return d_->item ? &d_->item->menu() : nullptr; }

const platform::StatusItem* MenuBarController::statusItem() const { return d_->item.get(); }

void MenuBarController::fill(QMenu& menu, bool forDock) {
    SettingsModel& model = d_->model;
    model.reload();

    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu(); submenu && submenu->parent() == &menu) delete submenu;
    menu.clear();
    menu.setToolTipsVisible(true);

    Private* const d = d_.get();
    // An item whose action runs while this controller lives.
    auto addItem = [this](QMenu& into, const std::string& title, std::function<void(const QAction&)> perform) {
        QAction* action = into.addAction(menuText(title));
        if (perform) connect(action, &QAction::triggered, this, [action, perform] { perform(*action); });
        return action;
    };

    if (!forDock) {
        addItem(menu, Catalog::productName, nullptr)->setEnabled(false);
        menu.addSeparator();
    }

    struct Entry {
        std::string title, id, symbol;
    };
    std::vector<Entry> entries{{"Shuffle All", Catalog::shuffleID, "shuffle"}};
    for (const EffectInfo& effect : model.effects()) entries.push_back({effect.name, effect.id, effect.icon});
    const std::string active = model.active();
    for (const Entry& entry : entries) {
        QAction* action = addItem(menu, entry.title, [d](const QAction& item) { d->choose(item); });
        setSymbol(*action, entry.symbol);
        action->setData(QString::fromStdString(entry.id));
        action->setCheckable(true);
        action->setChecked(entry.id == active);
    }
    menu.addSeparator();

    QAction* generic = addItem(menu, "Use Generic Desktop", [d](const QAction& item) { d->toggleGeneric(item); });
    generic->setCheckable(true);
    generic->setChecked(model.boolValue(kGenericDesktopKey));
    menu.addSeparator();

    setSymbol(*addItem(menu, "Start Screen Saver", [d](const QAction&) { d->start(); }), "play.fill");

    auto* previews = new QMenu(menuText("Preview"), &menu);
    QAction* preview = menu.addMenu(previews);
    setSymbol(*preview, "eye");
    preview->setToolTip(QStringLiteral("Run an effect full screen without changing your choice"));
    std::vector<Entry> previewEntries{{"Random", Catalog::shuffleID, {}}};
    for (const EffectInfo& effect : model.effects()) previewEntries.push_back({effect.name, effect.id, {}});
    for (const Entry& entry : previewEntries)
        addItem(*previews, entry.title, [d](const QAction& item) { d->preview(item); })
            ->setData(QString::fromStdString(entry.id));

    if (!forDock) {
        addItem(menu, "Settings…", [d](const QAction&) { d->settings(); })
            ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        setSymbol(*addItem(menu, "Copy Diagnostics", [d](const QAction&) { d->diagnostics(); }),
                  "stethoscope");
        menu.addSeparator();
        QAction* quit = addItem(menu, "Quit " + Catalog::productName, [d](const QAction&) { d->quit(); });
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        quit->setToolTip(QStringLiteral("Also stops the desktop snapshots until the next login or launch."));
    }

    helperLog().log("helper menu %{public}s: %{public}s", forDock ? "dock" : "bar", menuSummary(menu));
}

std::unique_ptr<QMenu> MenuBarController::dockMenu() {
    auto menu = std::make_unique<QMenu>();
    fill(*menu, true);
    return menu;
}

bool MenuBarController::selfTest(const std::string& title) {
    QMenu menu;
    fill(menu, false);
    const QString wanted = QString::fromStdString(title);
    QAction* found = nullptr;
    for (QAction* action : menu.actions()) {
        if (plainTitle(*action) == wanted) {
            found = action;
            break;
        }
    }
    if (found) found->trigger();
    fill(menu, false);
    return found != nullptr;
}

#pragma once
// The settings window's content: the sidebar, a divider and a scrolling detail column on the
// window background holding the selected page, padded 28 left and right, 30 above and 24 below,
// in a frame at most 680 pixels wide aligned to the leading edge; 780 x 520 at least.
//
// The page follows the model's selection: "general" the General page; the id of an installed
// effect (the first with it) that effect's page; anything else, or none, the Shuffle page. The
// view never writes the selection. A page is built again only when what it shows changes: another
// page, or another description of its effect after a reload; a page updated in place keeps its
// scroll offset. Main thread only.
#include "app/foundation/EffectInfo.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QScrollArea;
class SettingsModel;
class Sidebar;

class SettingsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPageFrameWidth = 680;

    struct Actions {
        std::function<void()> startSaver;
        // A full-screen preview of the effect with that id, or of a random one.
        std::function<void(std::optional<std::string>)> preview;
        // "Run Setup Again…" on the General page; when empty the page opens the setup URL.
        std::function<void()> showSetup;
    };

    SettingsView(SettingsModel& model, Actions actions, QWidget* parent = nullptr);

    Sidebar* sidebar() const { return sidebar_; }
    QScrollArea* detail() const { return detail_; }
    // The page shown now (a GeneralPage, EffectPage or ShufflePage).
    QWidget* page() const { return page_; }
    // The padded frame around the page.
    QWidget* pageFrame() const { return frame_; }

private:
    struct PageIdentity {
        enum class Kind { general, effect, shuffle } kind;
        std::optional<EffectInfo> effect;
        bool operator==(const PageIdentity&) const = default;
    };
    PageIdentity wantedPage() const;
    void route();

    SettingsModel& model_;
    Actions actions_;
    Sidebar* sidebar_;
    QScrollArea* detail_;
    QWidget* frame_;
    QWidget* page_ = nullptr;
    std::optional<PageIdentity> shown_;
};

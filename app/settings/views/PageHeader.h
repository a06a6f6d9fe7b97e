#pragma once
// The top of an effect page and of the Shuffle page: the system-saver banner, then the framed hero
// picture beside the page title, "Current screen saver" with "Start Saver" while the page's item is
// chosen and Lumora.saver is the system's screen saver, else "Use This Screensaver", and "Preview".
//
// The header owns one SaverChoiceModel, made with the header and refreshed while the header is
// shown (whether the banner shows or not), stopped when it is hidden or gone. The page updates the
// header in place with setActive(); a page of another item makes a new header.
#include "app/system/SaverChoiceModel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class Hero;
class QPushButton;
class SystemSaverBanner;
namespace ui {
class IconLabel;
}

class PageHeader : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> use;         // makes the page's item the chosen one
        std::function<void()> startSaver;  // starts the real screen saver now
        std::function<void()> preview;     // full-screen preview of the page's item
    };

    static constexpr const char* kPreviewTooltip =
        "Run it full screen without changing your choice. Any key or mouse movement ends it.";
    static constexpr const char* kStartTooltip = "Start the real screen saver now";

    // Takes `thumb`, the hero picture. `icon` is a symbol name shown with the title.
    PageHeader(QWidget* thumb, const QString& title, const std::string& icon, bool active, Actions actions,
               QWidget* parent = nullptr);
    ~PageHeader() override;

    // Replaces the hero picture (the old one is deleted); takes `thumb`.
    void setThumb(QWidget* thumb);
    QWidget* thumb() const;

    // Whether the page's item is the chosen one.
    void setActive(bool active);
    bool isActive() const { return active_; }

    SaverChoiceModel& choice() const { return *sys_; }
    SystemSaverBanner* banner() const { return banner_; }
    QPushButton* useButton() const { return useButton_; }
    QPushButton* previewButton() const { return previewButton_; }
    QPushButton* startButton() const { return startButton_; }
    ui::IconLabel* currentLabel() const { return currentLabel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void apply();

    std::shared_ptr<SaverChoiceModel> sys_;
    bool active_;
    Actions actions_;
    SystemSaverBanner* banner_;
    Hero* hero_;
    ui::IconLabel* currentLabel_;
    QPushButton* useButton_;
    QPushButton* previewButton_;
    QPushButton* startButton_;
};

#pragma once
// The settings window's sidebar, 240 pixels wide: under a clear 22-pixel strip, the section
// "Screen Savers" with "Shuffle all" (the count of installed effects and their collage) and one
// row per installed effect in the model's order, then the section named after the product with
// the General row. Each row carries its page id as its tag: picking a row writes that id to the
// model's selection; a changed selection highlights the row with that tag, or none (then no row
// keeps a current-item tint either). When the effects change, the rows follow in place: a row
// whose effect is unchanged keeps its widget, a changed effect's row is made anew, rows come and go
// with their effects; "In use" follows the values in place. The thumbnails are decoded off the
// main thread and fill their rows as they arrive. Main thread only.
#include "app/foundation/EffectInfo.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class EffectRow;
class QListWidget;
class QListWidgetItem;
class SettingsModel;

class Sidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 240;

    // `preview` runs for a row's play button with the row's effect id (none for "Shuffle all").
    Sidebar(SettingsModel& model, std::function<void(std::optional<std::string>)> preview,
            QWidget* parent = nullptr);

    // "No options", "1 option", "<n> options".
    static QString optionCount(const EffectInfo& effect);

    // Page ids of the rows, top to bottom ("shuffle", the effects' ids, "general").
    std::vector<std::string> tags() const;
    // The row with that tag; null when none has it (the General row is no EffectRow).
    EffectRow* effectRow(const std::string& tag) const;
    QWidget* row(const std::string& tag) const;
    // The highlighted row's tag; nothing when no row is highlighted.
    std::optional<std::string> highlighted() const;
    // Picks the row as a user's click would.
    void pick(const std::string& tag);
    QListWidget* list() const { return list_; }

private:
    // What the Shuffle row shows: the count and the first four effects' pictures.
    struct ShuffleLook {
        std::size_t count = 0;
        std::vector<std::pair<PreviewPicture, std::string>> pictures;
        bool operator==(const ShuffleLook&) const = default;
    };
    static ShuffleLook shuffleLook(const std::vector<EffectInfo>& effects);

    void buildFixedRows();
    void followEffects();
    void followShuffle();
    EffectRow* makeShuffleRow() const;
    EffectRow* makeEffectRow(const EffectInfo& effect) const;
    void refreshActive();
    void highlightSelection();
    void insertHeader(int at, const QString& title);
    void insertRow(int at, const std::string& tag, QWidget* row);
    void setRowWidget(QListWidgetItem* item, const std::string& tag, QWidget* row);
    QListWidgetItem* itemWithTag(const std::string& tag) const;
    void forEachEffectRow(const std::function<void(QListWidgetItem*, EffectRow*)>& work) const;

    SettingsModel& model_;
    std::function<void(std::optional<std::string>)> preview_;
    QListWidget* list_;
    std::vector<EffectInfo> shown_;  // the effects of the rows, in their order
    ShuffleLook shuffleShown_;
};

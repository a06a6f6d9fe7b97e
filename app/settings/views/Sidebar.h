#pragma once
// The settings window's sidebar, 240 pixels wide: under a clear 22-pixel strip, the section
// "Screen Savers" with "Shuffle all" (the count of installed effects and their collage) and one
// row per installed effect in the model's order, then the section named after the product with
// the General row. Each row carries its page id as its tag: picking a row writes that id to the
// model's selection; a changed selection highlights the row with that tag, or none. The rows are
// rebuilt when the effects change; "In use" follows the values in place. Main thread only.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class EffectRow;
class QListWidget;
class SettingsModel;
struct EffectInfo;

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
    void rebuild();
    void refreshActive();
    void highlightSelection();
    void addHeader(const QString& title);
    void addRow(const std::string& tag, QWidget* row);

    SettingsModel& model_;
    std::function<void(std::optional<std::string>)> preview_;
    QListWidget* list_;
};

#pragma once
// The page of "Shuffle all": its header (the collage of the installed effects, use, preview and
// start), the box "Included effects" with the count and one row per installed effect, each opening
// that effect's page, and the page's footnote. It follows the model in place: the header's active
// state with the values, the collage, the list and the count with the effects. Main thread only.
#include <QWidget>

#include <functional>

class PageHeader;
class QLabel;
class QVBoxLayout;
class SettingsModel;

class ShufflePage : public QWidget {
    Q_OBJECT
public:
    ShufflePage(SettingsModel& model, std::function<void()> startSaver, std::function<void()> preview,
                QWidget* parent = nullptr);

    PageHeader* header() const { return header_; }
    QLabel* countLabel() const { return count_; }
    // The rows of the list, in the model's order; a click opens the effect's page.
    QList<QWidget*> rows() const;

private:
    void rebuildList();
    void refreshActive();

    SettingsModel& model_;
    PageHeader* header_;
    QLabel* count_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
};

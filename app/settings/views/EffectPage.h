#pragma once
// The page of one installed effect: the page header with the effect's live hero, one box per option
// group holding a row per visible option (dividers only between visible rows; a group with no
// visible option shows nothing), the quicksilver effect's camera card while its environment is
// "camera", "Reset to Defaults" (enabled while any option key of the effect is stored) and the page
// footnote. An effect without options shows "No options. This one just works." instead.
//
// The page is built once per effect and follows the model in place: each change of the values
// shows and hides rows, dividers, boxes and the camera card and updates the header's chosen state.
// Only the user's actions write. Main thread only.
#include "app/foundation/EffectInfo.h"

#include <QWidget>

#include <functional>
#include <vector>

class OptionGroupBox;
class OptionRow;
class PageHeader;
class QPushButton;
class QuicksilverCameraCard;
class SettingsModel;

class EffectPage : public QWidget {
    Q_OBJECT
public:
    EffectPage(SettingsModel& model, EffectInfo effect, std::function<void()> startSaver,
               std::function<void()> preview, QWidget* parent = nullptr);

    const EffectInfo& effect() const { return effect_; }

    // Applies the model's values to what shows; runs on every change of the model's values.
    void refresh();

    PageHeader* header() const { return header_; }
    // The box shown for an effect without options; null otherwise.
    OptionGroupBox* noOptionsBox() const { return noOptions_; }
    // One box per option group, in the groups' order, with its rows and the divider before each.
    struct Group {
        OptionGroupBox* box;
        std::vector<OptionRow*> rows;
        std::vector<QWidget*> dividers;  // dividers[i] stands before rows[i]; dividers[0] is null
    };
    const std::vector<Group>& groups() const { return groups_; }
    // The camera card while it has been needed once; shown only while needed.
    QuicksilverCameraCard* cameraCard() const { return cameraCard_; }
    QPushButton* resetButton() const { return reset_; }

private:
    void buildOptions(class QVBoxLayout* column);
    bool needsCameraCard() const;

    SettingsModel& model_;
    const EffectInfo effect_;
    PageHeader* header_ = nullptr;
    OptionGroupBox* noOptions_ = nullptr;
    std::vector<Group> groups_;
    QWidget* cameraSlot_ = nullptr;
    QuicksilverCameraCard* cameraCard_ = nullptr;  // a child of cameraSlot_
    QPushButton* reset_ = nullptr;
};

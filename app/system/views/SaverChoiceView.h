#pragma once
// Whether Lumora is the system's screen saver, with the switch to it: a status line by the current
// choice, the switch and "Open Screen Saver Settings…" buttons, a progress line while a switch
// runs, a failure line, and the picker guide or a link that reveals it. The view makes its own
// model; it starts the model when shown and stops it when hidden or gone, and updates in place on
// the model's notices.
#include "app/system/SaverChoiceModel.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class PickGuide;
namespace ui {
class IconLabel;
}

class SaverChoiceView : public QWidget {
    Q_OBJECT
public:
    explicit SaverChoiceView(QWidget* parent = nullptr);
    ~SaverChoiceView() override;

    SaverChoiceModel& model() const { return *m_; }

    // The status text while the choice is not ours ("…isn't your screen saver yet." or the other
    // saver's sentence); empty while it is ours.
    static QString statusText(const Installer::Selection& selection);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyModel();

    std::shared_ptr<SaverChoiceModel> m_;
    ui::IconLabel* oursLabel_;
    QLabel* statusLabel_;
    QWidget* buttonRow_;
    QPushButton* useButton_;
    QPushButton* openSettingsButton_;
    QWidget* progressRow_;
    ui::IconLabel* failureLabel_;
    PickGuide* guide_;
    QPushButton* guideLink_;
};

#pragma once
// A scroll area whose offset moves only when the user moves it or the keyboard focus: Tab and
// Shift-Tab still scroll the newly focused control into view, but a control that is hidden or
// disabled while it has the focus hands the focus on without scrolling. A page updated in place
// (a clicked button that goes away, a row that disappears) thus stays where the user had it.
#include <QScrollArea>

namespace ui {

class SteadyScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit SteadyScrollArea(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
};

}  // namespace ui

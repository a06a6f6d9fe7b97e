#pragma once
// A row of joined buttons of which exactly one (or none) is selected, each tagged with a text.
// setCurrentTag() selects without emitting; activated(tag) is emitted only for a user's click.
#include <QWidget>

#include <string>
#include <vector>

class QButtonGroup;
class QAbstractButton;

namespace ui {

class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        std::string symbol;  // empty: text only
        std::string tag;
    };

    explicit SegmentedControl(std::vector<Segment> segments, QWidget* parent = nullptr);

    // Selects the segment with that tag; none when no segment has it.
    void setCurrentTag(const std::string& tag);
    // The selected segment's tag; empty when none is selected.
    std::string currentTag() const;
    const std::vector<Segment>& segments() const { return segments_; }
    // The button of the segment at `index`.
    QAbstractButton* button(int index) const;

signals:
    void activated(const std::string& tag);

private:
    std::vector<Segment> segments_;
    QButtonGroup* group_;
};

}  // namespace ui

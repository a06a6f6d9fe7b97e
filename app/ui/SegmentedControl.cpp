#include "app/ui/SegmentedControl.h"

#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

SegmentedControl::SegmentedControl(std::vector<Segment> segments, QWidget* parent)
    : QWidget(parent), segments_(std::move(segments)), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    group_->setExclusive(true);
    for (int index = 0; index < static_cast<int>(segments_.size()); ++index) {
        const Segment& segment = segments_[static_cast<std::size_t>(index)];
        auto* button = new QToolButton(this);
        button->setText(segment.label);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFont(ui::font(TextStyle::body));
        if (!segment.symbol.empty()) {
            button->setIcon(platform::Symbols::icon(segment.symbol));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        group_->addButton(button, index);
        row->addWidget(button);
    }
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        emit activated(segments_[static_cast<std::size_t>(index)].tag);
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentedControl::setCurrentTag(const std::string& tag) {
    const QSignalBlocker blocker(group_);
    for (int index = 0; index < static_cast<int>(segments_.size()); ++index) {
        if (segments_[static_cast<std::size_t>(index)].tag == tag) {
            group_->button(index)->setChecked(true);
            return;
        }
    }
    // No segment has the tag: none is checked.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons()) button->setChecked(false);
    group_->setExclusive(true);
}

std::string SegmentedControl::currentTag() const {
    const int index = group_->checkedId();
    return index < 0 ? std::string() : segments_[static_cast<std::size_t>(index)].tag;
}

QAbstractButton* SegmentedControl::button(int index) const { return group_->button(index); }

}  // namespace ui

#include "app/settings/views/SettingsView.h"

#include "app/settings/views/EffectPage.h"
#include "app/settings/views/GeneralPage.h"
#include "app/settings/views/ShufflePage.h"
#include "app/settings/views/Sidebar.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/Palette.h"
#include "app/ui/SteadyScrollArea.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr QSize kMinimumSize{780, 520};
constexpr QMargins kPagePadding{28, 30, 28, 24};

}  // namespace

SettingsView::SettingsView(SettingsModel& model, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), actions_(std::move(actions)) {
    setMinimumSize(kMinimumSize);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    sidebar_ = new Sidebar(model_, actions_.preview);
    row->addWidget(sidebar_);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(1);
    row->addWidget(divider);

    // A page updated in place keeps its offset: a clicked control that goes away does not scroll
    // the column to whatever control takes the focus after it.
    detail_ = new ui::SteadyScrollArea;
    detail_->setFrameShape(QFrame::NoFrame);
    detail_->setWidgetResizable(true);
    detail_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detail_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* canvas = new QWidget;
    // As tall as the page needs at the column's width (the scroll area asks the page's texts for
    // their height at that width), never taller: a long page scrolls and ends with its last row.
    // A page's plain size hint is the height of its texts at their own narrower widths, so the
    // canvas must not keep to it as a minimum.
    canvas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    canvas->setAutoFillBackground(true);
    QPalette background = canvas->palette();
    background.setColor(QPalette::Window, ui::color(ui::ColorRole::windowBackground));
    canvas->setPalette(background);
    auto* canvasRow = new QHBoxLayout(canvas);
    canvasRow->setContentsMargins(0, 0, 0, 0);
    frame_ = new QWidget;
    frame_->setMaximumWidth(kMaxPageFrameWidth);
    auto* frameColumn = new QVBoxLayout(frame_);
    frameColumn->setContentsMargins(kPagePadding);
    frameColumn->setSpacing(0);
    frameColumn->addStretch(1);
    canvasRow->addWidget(frame_, 1);
    // The frame takes the width up to its limit; only beyond it does the rest stay empty.
    canvasRow->addStretch(0);
    detail_->setWidget(canvas);
    row->addWidget(detail_, 1);

    connect(&model_, &SettingsModel::selectionChanged, this, &SettingsView::route);
    connect(&model_, &SettingsModel::effectsChanged, this, &SettingsView::route);
    route();
}

SettingsView::PageIdentity SettingsView::wantedPage() const {
    const auto& selection = model_.selection();
    if (selection == "general") return {PageIdentity::Kind::general, std::nullopt};
    if (selection) {
        for (const EffectInfo& effect : model_.effects()) {
            if (effect.id == *selection) return {PageIdentity::Kind::effect, effect};
        }
    }
    return {PageIdentity::Kind::shuffle, std::nullopt};
}

void SettingsView::route() {
    PageIdentity wanted = wantedPage();
    if (shown_ == wanted) return;
    QWidget* page = nullptr;
    switch (wanted.kind) {
        case PageIdentity::Kind::general:
            page = new GeneralPage(model_, actions_.startSaver, actions_.showSetup);
            break;
        case PageIdentity::Kind::effect:
            page = new EffectPage(model_, *wanted.effect, actions_.startSaver,
                                  [preview = actions_.preview, id = wanted.effect->id] { preview(id); });
            break;
        case PageIdentity::Kind::shuffle:
            page = new ShufflePage(model_, actions_.startSaver, [preview = actions_.preview] { preview(std::nullopt); });
            break;
    }
    auto* column = static_cast<QVBoxLayout*>(frame_->layout());
    if (page_) {
        column->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    page_ = page;
    column->insertWidget(0, page_);
    page_->show();
    shown_ = std::move(wanted);
}

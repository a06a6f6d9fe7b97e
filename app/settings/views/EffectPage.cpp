#include "app/settings/views/EffectPage.h"

#include "app/capture/CameraEnv.h"
#include "app/capture/views/QuicksilverCameraCard.h"
#include "app/foundation/Catalog.h"
#include "app/foundation/SettingsModel.h"
#include "app/preview/ClipView.h"
#include "app/preview/LiveHero.h"
#include "app/preview/LivePreviewView.h"
#include "app/settings/views/Footnote.h"
#include "app/settings/views/OptionGroupBox.h"
#include "app/settings/views/OptionRow.h"
#include "app/settings/views/PageHeader.h"
#include "app/ui/Palette.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPageSpacing = 20;
constexpr int kDividerSpace = 8;
constexpr int kSymbolSide = 16;

// A horizontal line with 8 pixels of space above and below it.
QWidget* divider(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, kDividerSpace, 0, kDividerSpace);
    auto* line = new QFrame(holder);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    ui::setTextColor(line, ui::ColorRole::secondary, 0.35);
    layout->addWidget(line);
    return holder;
}

QLabel* secondaryLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    ui::setTextColor(label, ui::ColorRole::secondary);
    return label;
}

std::optional<std::string> groupIcon(const std::string& name) {
    const auto& icons = Catalog::groupIcons();
    const auto found = icons.find(name);
    if (found == icons.end()) return std::nullopt;
    return found->second;
}

}  // namespace

EffectPage::EffectPage(SettingsModel& model, EffectInfo effect, std::function<void()> startSaver,
                       std::function<void()> preview, QWidget* parent)
    : QWidget(parent), model_(model), effect_(std::move(effect)) {
    const std::string id = effect_.id;
    header_ = new PageHeader(new LiveHero(model_, effect_), QString::fromStdString(effect_.name), effect_.icon,
                             model_.active() == id,
                             {[this, id] { model_.choose(id); }, std::move(startSaver), std::move(preview)}, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kPageSpacing);
    column->addWidget(header_);
    buildOptions(column);
    column->addWidget(new Footnote(this));
    column->addStretch(1);

    connect(&model_, &SettingsModel::valuesChanged, this, &EffectPage::refresh);
    refresh();
}

void EffectPage::buildOptions(QVBoxLayout* column) {
    if (effect_.options.empty()) {
        noOptions_ = new OptionGroupBox(std::nullopt, this);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(6, 6, 6, 6);
        auto* symbol = secondaryLabel(noOptions_);
        const qreal scale = devicePixelRatioF();
        QPixmap sparkles = QPixmap::fromImage(platform::Symbols::image(
            "sparkles", QSize(qRound(kSymbolSide * scale), qRound(kSymbolSide * scale)),
            ui::color(ui::ColorRole::secondary)));
        sparkles.setDevicePixelRatio(scale);
        symbol->setPixmap(sparkles);
        auto* text = secondaryLabel(noOptions_);
        text->setText(QStringLiteral("No options. This one just works."));
        row->addWidget(symbol, 0, Qt::AlignVCenter);
        row->addWidget(text, 0, Qt::AlignVCenter);
        row->addStretch(1);
        noOptions_->contentLayout()->addLayout(row);
        column->addWidget(noOptions_);
        return;
    }

    for (const auto& [name, options] : effect_.groups()) {
        const std::string symbol = Catalog::symbol(groupIcon(name), "");
        Group group{new OptionGroupBox(OptionGroupBox::Title{QString::fromStdString(name), symbol}, this), {}, {}};
        for (const EffectOption& option : options) {
            QWidget* line = group.rows.empty() ? nullptr : divider(group.box);
            if (line) group.box->contentLayout()->addWidget(line);
            auto* row = new OptionRow(model_, option, group.box);
            group.box->contentLayout()->addWidget(row);
            group.rows.push_back(row);
            group.dividers.push_back(line);
        }
        column->addWidget(group.box);
        groups_.push_back(std::move(group));
    }

    if (effect_.id == CameraEnv::quicksilverID) {
        cameraSlot_ = new QWidget(this);
        auto* slot = new QVBoxLayout(cameraSlot_);
        slot->setContentsMargins(0, 0, 0, 0);
        column->addWidget(cameraSlot_);
    }

    auto* resetRow = new QHBoxLayout;
    reset_ = new QPushButton(QStringLiteral("Reset to Defaults"), this);
    resetRow->addWidget(reset_, 0, Qt::AlignVCenter);
    resetRow->addStretch(1);
    column->addLayout(resetRow);
    connect(reset_, &QPushButton::clicked, this, [this] { model_.reset(effect_); });
}

bool EffectPage::needsCameraCard() const {
    return effect_.id == CameraEnv::quicksilverID && model_.resolved("mercuryEnv") == "camera";
}

void EffectPage::refresh() {
    header_->setActive(model_.active() == effect_.id);
    for (const Group& group : groups_) {
        bool anyShown = false;
        for (std::size_t i = 0; i < group.rows.size(); ++i) {
            const bool shown = model_.isVisible(group.rows[i]->option());
            ui::setShown(*group.rows[i], shown);
            if (group.dividers[i]) ui::setShown(*group.dividers[i], shown && anyShown);
            anyShown = anyShown || shown;
        }
        ui::setShown(*group.box, anyShown);
    }
    if (cameraSlot_) {
        const bool needed = needsCameraCard();
        if (needed && !cameraCard_) {
            cameraCard_ = new QuicksilverCameraCard(&model_, cameraSlot_);
            cameraSlot_->layout()->addWidget(cameraCard_);
        }
        ui::setShown(*cameraSlot_, needed);
    }
    if (reset_) reset_->setEnabled(model_.isCustomised(effect_));
}

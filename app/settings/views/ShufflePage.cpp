#include "app/settings/views/ShufflePage.h"

#include "app/settings/views/PageHeader.h"
#include "app/settings/views/ScreenLook.h"
#include "app/settings/views/Thumb.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/SettingsModel.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr QSize kShuffleThumbSize{48, 30};
constexpr double kShuffleThumbRadius = 4;
constexpr int kChevronSize = 10;
// The tertiary text colour: the text colour at this opacity.
constexpr double kTertiaryOpacity = 0.3;

// One effect of the list: a plain button over its whole rectangle, thumbnail, name, "In shuffle"
// and a chevron.
class ShuffleEffectRow : public QAbstractButton {
public:
    explicit ShuffleEffectRow(const EffectInfo& effect) {
        setObjectName(QString::fromStdString(effect.id));
        setAccessibleName(QString::fromStdString(effect.name));
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);

        auto* thumb = new Thumb(effect.preview, effect.icon, kShuffleThumbSize);
        thumb->setFixedSize(kShuffleThumbSize);
        QPainterPath corners;
        corners.addRoundedRect(QRectF(QPointF(), QSizeF(kShuffleThumbSize)), kShuffleThumbRadius, kShuffleThumbRadius);
        thumb->setMask(QRegion(corners.toFillPolygon().toPolygon()));
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(thumb, 0, Qt::AlignVCenter);

        auto* name = new QLabel(QString::fromStdString(effect.name));
        ui::setTextStyle(name, ui::TextStyle::body);
        layout->addWidget(name, 0, Qt::AlignVCenter);
        layout->addStretch(1);

        auto* included = new ui::IconLabel("checkmark.circle.fill", QStringLiteral("In shuffle"));
        included->setTextStyle(ui::TextStyle::caption);
        included->setColor(ui::ColorRole::green);
        layout->addWidget(included, 0, Qt::AlignVCenter);

        auto* chevron = new QLabel;
        chevron->setPixmap(QPixmap::fromImage(platform::Symbols::image(
            "chevron.right", QSize(kChevronSize, kChevronSize), ui::color(ui::ColorRole::primary, kTertiaryOpacity))));
        layout->addWidget(chevron, 0, Qt::AlignVCenter);
        for (QWidget* child : {static_cast<QWidget*>(name), static_cast<QWidget*>(included), static_cast<QWidget*>(chevron)})
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

ShufflePage::ShufflePage(SettingsModel& model, std::function<void()> startSaver, std::function<void()> preview,
                         QWidget* parent)
    : QWidget(parent), model_(model) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(20);
    page->setAlignment(Qt::AlignTop);

    PageHeader::Actions actions{[this] { model_.choose(Catalog::shuffleID); }, std::move(startSaver),
                                std::move(preview)};
    // The collage is drawn with the list, from the installed effects.
    header_ = new PageHeader(nullptr, QStringLiteral("Shuffle all"), "shuffle",
                             model_.active() == Catalog::shuffleID, std::move(actions));
    page->addWidget(header_);

    auto* box = new ui::IconGroupBox("square.stack", QStringLiteral("Included effects"));
    box->contentLayout()->setContentsMargins(6, 6, 6, 6);
    box->contentLayout()->setSpacing(8);
    count_ = new QLabel;
    ui::setTextStyle(count_, ui::TextStyle::callout);
    ui::setTextColor(count_, ui::ColorRole::secondary);
    box->contentLayout()->addWidget(count_);
    list_ = new QWidget;
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(8);
    box->contentLayout()->addWidget(list_);
    page->addWidget(box);

    page->addWidget(new Footnote);

    connect(&model_, &SettingsModel::effectsChanged, this, &ShufflePage::rebuildList);
    connect(&model_, &SettingsModel::valuesChanged, this, &ShufflePage::refreshActive);
    rebuildList();
}

QList<QWidget*> ShufflePage::rows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < listLayout_->count(); ++i) rows.append(listLayout_->itemAt(i)->widget());
    return rows;
}

void ShufflePage::rebuildList() {
    for (QWidget* row : rows()) {
        listLayout_->removeWidget(row);
        row->deleteLater();
    }
    const std::vector<EffectInfo>& effects = model_.effects();
    header_->setThumb(new ShuffleCollage(effects));
    count_->setText(QStringLiteral("All %1 effects are in the shuffle.").arg(qulonglong(effects.size())));
    for (const EffectInfo& effect : effects) {
        auto* row = new ShuffleEffectRow(effect);
        connect(row, &QAbstractButton::clicked, this, [this, id = effect.id] { model_.setSelection(id); });
        listLayout_->addWidget(row);
        row->show();  // at once, not at the layout's next pass
    }
}

void ShufflePage::refreshActive() { header_->setActive(model_.active() == Catalog::shuffleID); }

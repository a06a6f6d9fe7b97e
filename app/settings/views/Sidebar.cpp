#include "app/settings/views/Sidebar.h"

#include "app/settings/views/SidebarRows.h"
#include "app/settings/views/Thumb.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/SettingsModel.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kTopStrip = 22;
constexpr int kRowSidePadding = 8;
constexpr int kTagRole = Qt::UserRole;

}  // namespace

Sidebar::Sidebar(SettingsModel& model, std::function<void(std::optional<std::string>)> preview, QWidget* parent)
    : QWidget(parent), model_(model), preview_(std::move(preview)) {
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kTopStrip, 0, 0);
    column->setSpacing(0);
    list_ = new QListWidget;
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSpacing(1);
    column->addWidget(list_);

    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> picked = list_->selectedItems();
        if (picked.isEmpty()) return;
        model_.setSelection(picked.front()->data(kTagRole).toString().toStdString());
    });
    connect(&model_, &SettingsModel::effectsChanged, this, &Sidebar::rebuild);
    connect(&model_, &SettingsModel::valuesChanged, this, &Sidebar::refreshActive);
    connect(&model_, &SettingsModel::selectionChanged, this, &Sidebar::highlightSelection);
    rebuild();
}

QString Sidebar::optionCount(const EffectInfo& effect) {
    const std::size_t count = effect.options.size();
    if (count == 0) return QStringLiteral("No options");
    return QString::number(count) + (count == 1 ? QStringLiteral(" option") : QStringLiteral(" options"));
}

void Sidebar::rebuild() {
    const QSignalBlocker blocker(list_);
    list_->clear();
    addHeader(QStringLiteral("Screen Savers"));
    const auto& effects = model_.effects();
    addRow(Catalog::shuffleID,
           new EffectRow(QStringLiteral("Shuffle all"), QString::number(effects.size()) + QStringLiteral(" effects"),
                         new ShuffleCollage(effects), false, [this] { preview_(std::nullopt); }));
    for (const EffectInfo& effect : effects) {
        addRow(effect.id, new EffectRow(QString::fromStdString(effect.name), optionCount(effect),
                                        new Thumb(effect.preview.image(), effect.icon), false,
                                        [this, id = effect.id] { preview_(id); }));
    }
    addHeader(QString::fromStdString(Catalog::productName));
    addRow("general", new GeneralRow);
    refreshActive();
    highlightSelection();
}

void Sidebar::addHeader(const QString& title) {
    auto* item = new QListWidgetItem(list_);
    item->setFlags(Qt::NoItemFlags);
    auto* label = new QLabel(title);
    label->setContentsMargins(kRowSidePadding, 8, kRowSidePadding, 2);
    label->setFont(ui::systemFont(11, QFont::DemiBold));
    ui::setTextColor(label, ui::ColorRole::secondary);
    item->setSizeHint(label->sizeHint());
    list_->setItemWidget(item, label);
}

void Sidebar::addRow(const std::string& tag, QWidget* row) {
    auto* item = new QListWidgetItem(list_);
    item->setData(kTagRole, QString::fromStdString(tag));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    row->setObjectName(QString::fromStdString(tag));
    row->setContentsMargins(kRowSidePadding, 0, kRowSidePadding, 0);
    item->setSizeHint(row->sizeHint());
    list_->setItemWidget(item, row);
}

void Sidebar::refreshActive() {
    const std::string active = model_.active();
    for (const std::string& tag : tags()) {
        if (EffectRow* row = effectRow(tag)) row->setActive(tag == active);
    }
}

void Sidebar::highlightSelection() {
    const QSignalBlocker blocker(list_);
    list_->clearSelection();
    const auto& selection = model_.selection();
    if (!selection) return;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->flags() != Qt::NoItemFlags && item->data(kTagRole).toString().toStdString() == *selection) {
            item->setSelected(true);
            list_->setCurrentItem(item);
            return;
        }
    }
}

std::vector<std::string> Sidebar::tags() const {
    std::vector<std::string> result;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        if (item->flags() != Qt::NoItemFlags) result.push_back(item->data(kTagRole).toString().toStdString());
    }
    return result;
}

QWidget* Sidebar::row(const std::string& tag) const {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->flags() != Qt::NoItemFlags && item->data(kTagRole).toString().toStdString() == tag)
            return list_->itemWidget(item);
    }
    return nullptr;
}

EffectRow* Sidebar::effectRow(const std::string& tag) const { return qobject_cast<EffectRow*>(row(tag)); }

std::optional<std::string> Sidebar::highlighted() const {
    const QList<QListWidgetItem*> picked = list_->selectedItems();
    if (picked.isEmpty()) return std::nullopt;
    return picked.front()->data(kTagRole).toString().toStdString();
}

void Sidebar::pick(const std::string& tag) {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->flags() != Qt::NoItemFlags && item->data(kTagRole).toString().toStdString() == tag) {
            list_->setCurrentItem(item);
            return;
        }
    }
}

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

#include <algorithm>

namespace {

constexpr int kTopStrip = 22;
constexpr int kRowSidePadding = 8;
constexpr int kTagRole = Qt::UserRole;
// Where the rows stand: the "Screen Savers" header, Shuffle all, then the effects.
constexpr int kShuffleRow = 1;
constexpr int kFirstEffectRow = 2;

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
    connect(&model_, &SettingsModel::effectsChanged, this, &Sidebar::followEffects);
    connect(&model_, &SettingsModel::valuesChanged, this, &Sidebar::refreshActive);
    connect(&model_, &SettingsModel::selectionChanged, this, &Sidebar::highlightSelection);
    followEffects();
}

QString Sidebar::optionCount(const EffectInfo& effect) {
    const std::size_t count = effect.options.size();
    if (count == 0) return QStringLiteral("No options");
    return QString::number(count) + (count == 1 ? QStringLiteral(" option") : QStringLiteral(" options"));
}

Sidebar::ShuffleLook Sidebar::shuffleLook(const std::vector<EffectInfo>& effects) {
    ShuffleLook look{effects.size(), {}};
    for (std::size_t index = 0; index < std::min<std::size_t>(effects.size(), 4); ++index)
        look.pictures.emplace_back(effects[index].preview, effects[index].icon);
    return look;
}

// The rows that are always there: "Screen Savers", Shuffle all, the product's section and General.
void Sidebar::buildFixedRows() {
    insertHeader(0, QStringLiteral("Screen Savers"));
    shuffleShown_ = shuffleLook(model_.effects());
    insertRow(kShuffleRow, Catalog::shuffleID, makeShuffleRow());
    insertHeader(kFirstEffectRow, QString::fromStdString(Catalog::productName));
    insertRow(kFirstEffectRow + 1, "general", new GeneralRow);
}

void Sidebar::followEffects() {
    const QSignalBlocker blocker(list_);
    if (list_->count() == 0) buildFixedRows();
    followShuffle();
    const auto& effects = model_.effects();
    // Rows of effects no longer installed go first; the others are then matched in order.
    for (std::size_t index = shown_.size(); index-- > 0;) {
        const bool installed = std::any_of(effects.begin(), effects.end(),
                                           [&](const EffectInfo& effect) { return effect.id == shown_[index].id; });
        if (installed) continue;
        delete list_->takeItem(kFirstEffectRow + static_cast<int>(index));
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (std::size_t index = 0; index < effects.size(); ++index) {
        const EffectInfo& effect = effects[index];
        const int at = kFirstEffectRow + static_cast<int>(index);
        if (index < shown_.size() && shown_[index].id == effect.id) {
            if (shown_[index] == effect) continue;
            setRowWidget(list_->item(at), effect.id, makeEffectRow(effect));
            shown_[index] = effect;
            continue;
        }
        // The effect's row stands later or nowhere: a moved row is made anew here.
        const auto later = std::find_if(shown_.begin() + static_cast<std::ptrdiff_t>(index), shown_.end(),
                                        [&](const EffectInfo& shown) { return shown.id == effect.id; });
        if (later != shown_.end()) {
            delete list_->takeItem(kFirstEffectRow + static_cast<int>(later - shown_.begin()));
            shown_.erase(later);
        }
        insertRow(at, effect.id, makeEffectRow(effect));
        shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(index), effect);
    }
    refreshActive();
    highlightSelection();
}

void Sidebar::followShuffle() {
    ShuffleLook look = shuffleLook(model_.effects());
    if (look == shuffleShown_) return;
    shuffleShown_ = std::move(look);
    setRowWidget(list_->item(kShuffleRow), Catalog::shuffleID, makeShuffleRow());
}

EffectRow* Sidebar::makeShuffleRow() const {
    const auto& effects = model_.effects();
    return new EffectRow(QStringLiteral("Shuffle all"), QString::number(effects.size()) + QStringLiteral(" effects"),
                         new ShuffleCollage(effects, EffectRow::kThumbSize / 2), false,
                         [preview = preview_] { preview(std::nullopt); });
}

EffectRow* Sidebar::makeEffectRow(const EffectInfo& effect) const {
    return new EffectRow(QString::fromStdString(effect.name), optionCount(effect),
                         new Thumb(effect.preview, effect.icon, EffectRow::kThumbSize), false,
                         [preview = preview_, id = effect.id] { preview(id); });
}

void Sidebar::insertHeader(int at, const QString& title) {
    auto* item = new QListWidgetItem;
    item->setFlags(Qt::NoItemFlags);
    list_->insertItem(at, item);
    auto* label = new QLabel(title);
    label->setContentsMargins(kRowSidePadding, 8, kRowSidePadding, 2);
    label->setFont(ui::systemFont(11, QFont::DemiBold));
    ui::setTextColor(label, ui::ColorRole::secondary);
    item->setSizeHint(label->sizeHint());
    list_->setItemWidget(item, label);
}

void Sidebar::insertRow(int at, const std::string& tag, QWidget* row) {
    auto* item = new QListWidgetItem;
    item->setData(kTagRole, QString::fromStdString(tag));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    list_->insertItem(at, item);
    setRowWidget(item, tag, row);
}

// The item's widget replaced; the list deletes the one it held.
void Sidebar::setRowWidget(QListWidgetItem* item, const std::string& tag, QWidget* row) {
    row->setObjectName(QString::fromStdString(tag));
    row->setContentsMargins(kRowSidePadding, 0, kRowSidePadding, 0);
    item->setSizeHint(row->sizeHint());
    list_->setItemWidget(item, row);
}

void Sidebar::refreshActive() {
    const QString active = QString::fromStdString(model_.active());
    forEachEffectRow([&](QListWidgetItem* item, EffectRow* row) { row->setActive(item->data(kTagRole) == active); });
}

void Sidebar::forEachEffectRow(const std::function<void(QListWidgetItem*, EffectRow*)>& work) const {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (auto* row = qobject_cast<EffectRow*>(list_->itemWidget(item))) work(item, row);
    }
}

void Sidebar::highlightSelection() {
    const QSignalBlocker blocker(list_);
    list_->clearSelection();
    QListWidgetItem* selected = model_.selection() ? itemWithTag(*model_.selection()) : nullptr;
    if (selected) {
        selected->setSelected(true);
        list_->setCurrentItem(selected);
    } else {
        // No highlighted row leaves no current row either: its tint would look like a faint choice.
        list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    forEachEffectRow([selected](QListWidgetItem* item, EffectRow* row) { row->setSelected(item == selected); });
}

QListWidgetItem* Sidebar::itemWithTag(const std::string& tag) const {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->flags() != Qt::NoItemFlags && item->data(kTagRole).toString().toStdString() == tag) return item;
    }
    return nullptr;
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
    QListWidgetItem* item = itemWithTag(tag);
    return item ? list_->itemWidget(item) : nullptr;
}

EffectRow* Sidebar::effectRow(const std::string& tag) const { return qobject_cast<EffectRow*>(row(tag)); }

std::optional<std::string> Sidebar::highlighted() const {
    const QList<QListWidgetItem*> picked = list_->selectedItems();
    if (picked.isEmpty()) return std::nullopt;
    return picked.front()->data(kTagRole).toString().toStdString();
}

void Sidebar::pick(const std::string& tag) {
    if (QListWidgetItem* item = itemWithTag(tag)) list_->setCurrentItem(item);
}

#include "app/system/views/GlobalStartSettings.h"

#include "app/system/views/CornerPicker.h"
#include "app/system/views/StartSettingsEntries.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/IconLabel.h"
#include "app/ui/RoundedPanel.h"
#include "platform/core/Text.h"
#include "platform/symbols/Symbols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kIdlePickerWidth = 170;
constexpr int kScreenHeight = 170;
constexpr int kDisplaySymbolSize = 26;
constexpr double kTertiaryOpacity = 0.25;

QLabel* wrappingText(const QString& text, ui::TextStyle style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    ui::setTextStyle(label, style);
    ui::setTextColor(label, ui::ColorRole::secondary);
    return label;
}

QPushButton* restoreButton(QWidget* parent) {
    auto* button = new QPushButton(platform::Symbols::icon("arrow.uturn.backward"), "Restore previous", parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

}  // namespace

GlobalStartSettings::GlobalStartSettings(QWidget* parent) : GlobalStartSettings(GlobalStartServices::system(), parent) {}

GlobalStartSettings::GlobalStartSettings(GlobalStartServices services, QWidget* parent)
    : QWidget(parent), m_(new GlobalStartModel(std::move(services), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(idleGroup());
    column->addWidget(cornersGroup());
    column->addStretch();

    for (auto changed : {&GlobalStartModel::idleChanged, &GlobalStartModel::idleManagedChanged,
                         &GlobalStartModel::cornersChanged, &GlobalStartModel::cornersManagedChanged,
                         &GlobalStartModel::restorableChanged, &GlobalStartModel::idleRestorableChanged,
                         &GlobalStartModel::applyingChanged, &GlobalStartModel::displaySleepChanged}) {
        connect(m_, changed, this, &GlobalStartSettings::showModel);
    }
    showModel();
}

void GlobalStartSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_->refresh();
}

QWidget* GlobalStartSettings::idleGroup() {
    auto* group = new ui::IconGroupBox("clock", "When it starts", this);
    group->setObjectName("whenItStarts");
    QVBoxLayout* content = group->contentLayout();
    content->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->addWidget(new ui::IconLabel("timer", "Start screen saver after", group));
    row->addStretch();
    idlePicker_ = new QComboBox(group);
    idlePicker_->setObjectName("idlePicker");
    idlePicker_->setFixedWidth(kIdlePickerWidth);
    connect(idlePicker_, &QComboBox::activated, this, &GlobalStartSettings::pickedIdle);
    row->addWidget(idlePicker_);
    content->addLayout(row);

    managedNote_ = new ui::IconLabel("lock.fill", "Your administrator sets this on your Mac, so it can\u2019t be changed here.",
                                     group);
    managedNote_->setObjectName("idleManagedNote");
    managedNote_->setTextStyle(ui::TextStyle::caption);
    managedNote_->setColor(ui::ColorRole::orange);
    content->addWidget(managedNote_);
    systemNote_ = wrappingText("This is macOS\u2019s own \u201cstart the screen saver when inactive\u201d time. "
                               "\u201cRequire password after\u2026\u201d isn\u2019t touched.",
                               ui::TextStyle::caption, group);
    systemNote_->setObjectName("idleSystemNote");
    content->addWidget(systemNote_);

    warning_ = new ui::IconLabel("exclamationmark.triangle.fill", {}, group);
    warning_->setObjectName("displaySleepWarning");
    warning_->setTextStyle(ui::TextStyle::caption);
    warning_->setColor(ui::ColorRole::orange);
    content->addWidget(warning_);

    idleRestoreRow_ = new QWidget(group);
    idleRestoreRow_->setObjectName("idleRestoreRow");
    auto* restoreRow = new QHBoxLayout(idleRestoreRow_);
    restoreRow->setContentsMargins(0, 0, 0, 0);
    auto* restore = restoreButton(idleRestoreRow_);
    connect(restore, &QPushButton::clicked, m_, &GlobalStartModel::restoreIdle);
    restoreRow->addWidget(restore);
    restoreRow->addStretch();
    content->addWidget(idleRestoreRow_);
    return group;
}

QWidget* GlobalStartSettings::cornersGroup() {
    auto* group = new ui::IconGroupBox("rectangle.dashed", "Hot corners", this);
    group->setObjectName("hotCorners");
    QVBoxLayout* content = group->contentLayout();
    content->setSpacing(12);

    auto* intro = wrappingText("Start the screen saver by moving the pointer into a corner, or keep it from starting "
                               "while the pointer rests there (for presentations or videos).",
                               ui::TextStyle::body, group);
    content->addWidget(intro);

    auto* screen = new ui::RoundedPanel(10, ui::PanelFill{ui::ColorRole::primary, 0.05},
                                        ui::PanelBorder{ui::ColorRole::primary, 0.18, 2}, group);
    screen->setObjectName("screenDrawing");
    screen->setFixedHeight(kScreenHeight);
    auto* grid = new QGridLayout(screen);
    grid->setContentsMargins(10, 10, 10, 10);
    for (std::size_t i = 0; i < HotCornerInfo::allCases.size(); ++i) {
        cornerPickers_[i] = new CornerPicker(m_, HotCornerInfo::allCases[i], screen);
    }
    grid->addWidget(cornerPickers_[0], 0, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(cornerPickers_[1], 0, 2, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(cornerPickers_[2], 2, 0, Qt::AlignBottom | Qt::AlignLeft);
    grid->addWidget(cornerPickers_[3], 2, 2, Qt::AlignBottom | Qt::AlignRight);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    auto* centre = new QWidget(screen);
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 0, 0, 0);
    centreColumn->setSpacing(4);
    auto* display = new QLabel(centre);
    display->setPixmap(QPixmap::fromImage(platform::Symbols::image(
        "display", QSize(kDisplaySymbolSize, kDisplaySymbolSize), ui::color(ui::ColorRole::primary, kTertiaryOpacity))));
    centreColumn->addWidget(display, 0, Qt::AlignHCenter);
    applyingRow_ = new QWidget(centre);
    applyingRow_->setObjectName("applying");
    auto* applyingLayout = new QHBoxLayout(applyingRow_);
    applyingLayout->setContentsMargins(0, 0, 0, 0);
    applyingLayout->setSpacing(6);
    auto* spinner = new QProgressBar(applyingRow_);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(16, 6);
    applyingLayout->addWidget(spinner);
    applyingLayout->addWidget(wrappingText("Applying\u2026", ui::TextStyle::caption, applyingRow_));
    centreColumn->addWidget(applyingRow_, 0, Qt::AlignHCenter);
    grid->addWidget(centre, 0, 0, 3, 3, Qt::AlignCenter);
    content->addWidget(screen);

    content->addWidget(wrappingText("A hot corner change restarts the Dock, so the screen blinks for a second. "
                                    "Corners you don\u2019t change are left exactly as they are.",
                                    ui::TextStyle::caption, group));

    cornersRestoreRow_ = new QWidget(group);
    cornersRestoreRow_->setObjectName("cornersRestoreRow");
    auto* restoreRow = new QHBoxLayout(cornersRestoreRow_);
    restoreRow->setContentsMargins(0, 0, 0, 0);
    cornersRestore_ = restoreButton(cornersRestoreRow_);
    connect(cornersRestore_, &QPushButton::clicked, m_, &GlobalStartModel::restoreCorners);
    restoreRow->addWidget(cornersRestore_);
    cornersRestoreItems_ = wrappingText({}, ui::TextStyle::caption, cornersRestoreRow_);
    cornersRestoreItems_->setMaximumHeight(2 * cornersRestoreItems_->fontMetrics().lineSpacing());
    restoreRow->addWidget(cornersRestoreItems_, 1);
    content->addWidget(cornersRestoreRow_);
    return group;
}

void GlobalStartSettings::showModel() {
    showIdle();
    for (CornerPicker* picker : cornerPickers_) picker->showModel();
    applyingRow_->setVisible(m_->applying());

    const auto items = StartSettingsEntries::restorableItems(m_->restorable());
    cornersRestoreRow_->setVisible(!items.empty());
    cornersRestore_->setEnabled(!m_->applying());
    cornersRestore_->setToolTip(QString::fromStdString(platform::Text::joined(items, "\n")));
    cornersRestoreItems_->setText(QString::fromStdString(platform::Text::joined(items, ", ")));
}

void GlobalStartSettings::showIdle() {
    const QSignalBlocker blocker(idlePicker_);
    idlePicker_->clear();
    idleEntries_ = StartSettingsEntries::idleEntries(m_->idle());
    for (std::size_t i = 0; i < idleEntries_.size(); ++i) {
        idlePicker_->addItem(QString::fromStdString(idleEntries_[i].text));
        if (idleEntries_[i].seconds == m_->idle()) idlePicker_->setCurrentIndex(static_cast<int>(i));
    }
    idlePicker_->setEnabled(!m_->idleManaged());
    managedNote_->setVisible(m_->idleManaged());
    systemNote_->setVisible(!m_->idleManaged());

    const auto warning = StartSettingsEntries::displaySleepWarning(m_->idle(), m_->displaySleep());
    warning_->setText(QString::fromStdString(warning.value_or("")));
    warning_->setVisible(warning.has_value());
    idleRestoreRow_->setVisible(m_->idleRestorable());
}

void GlobalStartSettings::pickedIdle(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= idleEntries_.size()) return;
    const std::optional<std::int64_t> seconds = idleEntries_[static_cast<std::size_t>(index)].seconds;
    if (seconds == m_->idle()) return;  // the entry already in force
    m_->setIdle(seconds);
}

#include "app/settings/views/PageHeader.h"

#include "app/settings/views/PageTitle.h"
#include "app/settings/views/SystemSaverBanner.h"
#include "app/settings/views/Thumb.h"
#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/ProminentButton.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Case = Installer::Selection::Case;

constexpr int kHeroWidth = 330;
constexpr int kColumnMinHeight = 206;
constexpr int kLargeControlHeight = 30;

// The header's controls are large and set in body text.
QPushButton* large(QPushButton* button) {
    button->setMinimumHeight(kLargeControlHeight);
    ui::setTextStyle(button, ui::TextStyle::body);
    return button;
}

QPushButton* largeButton(const char* symbol, const QString& title, QWidget* parent) {
    QPushButton* button = large(new QPushButton(title, parent));
    button->setIcon(platform::Symbols::icon(symbol));
    return button;
}

constexpr double kProminentCornerRadius = 6;

QPushButton* prominentButton(const QString& title, QWidget* parent) {
    QPushButton* button = large(new ui::ProminentButton(title, kProminentCornerRadius, parent));
    button->setIcon(QIcon(QPixmap::fromImage(platform::Symbols::image("checkmark", QSize(32, 32), Qt::white))));
    return button;
}

}  // namespace

PageHeader::PageHeader(QWidget* thumb, const QString& title, const std::string& icon, bool active, Actions actions,
                       QWidget* parent)
    : QWidget(parent),
      sys_(SaverChoiceModel::create()),
      active_(active),
      actions_(std::move(actions)),
      banner_(new SystemSaverBanner(*sys_, this)),
      hero_(new Hero(thumb, this)),
      currentLabel_(new ui::IconLabel("checkmark.circle.fill", QStringLiteral("Current screen saver"), this)),
      useButton_(prominentButton(QStringLiteral("Use This Screensaver"), this)),
      previewButton_(largeButton("eye", QStringLiteral("Preview"), this)),
      startButton_(largeButton("play.fill", QStringLiteral("Start Saver"), this)) {
    ui::IconLabel* titleLabel = makePageTitle(icon, title, this);
    currentLabel_->setColor(ui::ColorRole::green);
    currentLabel_->setFont(ui::systemFont(12, QFont::Medium));
    previewButton_->setToolTip(QString::fromUtf8(kPreviewTooltip));
    startButton_->setToolTip(QString::fromUtf8(kStartTooltip));

    auto* column = new QWidget(this);
    column->setMinimumHeight(kColumnMinHeight);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(8);
    columnLayout->addWidget(titleLabel);
    columnLayout->addSpacerItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The full column width: a word-wrapping label given only its size hint wraps its short text.
    columnLayout->addWidget(currentLabel_);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(useButton_, 0, Qt::AlignLeft);
    auto* previewRow = new QHBoxLayout;
    previewRow->setSpacing(8);
    previewRow->addWidget(previewButton_, 0, Qt::AlignVCenter);
    previewRow->addWidget(startButton_, 0, Qt::AlignVCenter);
    previewRow->addStretch(1);
    buttons->addLayout(previewRow);
    columnLayout->addLayout(buttons);

    hero_->setFixedWidth(kHeroWidth);
    auto* heroRow = new QHBoxLayout;
    heroRow->setSpacing(22);
    heroRow->addWidget(hero_, 0, Qt::AlignTop);
    heroRow->addWidget(column, 1, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(banner_);
    layout->addLayout(heroRow);

    connect(useButton_, &QPushButton::clicked, this, [this] {
        if (actions_.use) actions_.use();
        sys_->chooseThis();
    });
    connect(previewButton_, &QPushButton::clicked, this, [this] {
        if (actions_.preview) actions_.preview();
    });
    connect(startButton_, &QPushButton::clicked, this, [this] {
        if (actions_.startSaver) actions_.startSaver();
    });
    connect(sys_.get(), &SaverChoiceModel::selectionChanged, this, &PageHeader::apply);
    apply();
}

PageHeader::~PageHeader() { sys_->stop(); }

void PageHeader::setThumb(QWidget* thumb) { hero_->setThumb(thumb); }

QWidget* PageHeader::thumb() const { return hero_->thumb(); }

void PageHeader::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    apply();
}

void PageHeader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sys_->start();
}

void PageHeader::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sys_->stop();
}

void PageHeader::apply() {
    const bool current = active_ && sys_->selection().is(Case::ours);
    ui::setShown(*currentLabel_, current);
    ui::setShown(*startButton_, current);
    ui::setShown(*useButton_, !current);
}

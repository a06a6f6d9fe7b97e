#include "app/settings/views/GeneralPage.h"

#include "app/settings/views/AppBox.h"
#include "app/settings/views/DesktopPictureBox.h"
#include "app/settings/views/KeyWatch.h"
#include "app/settings/views/LogoCard.h"
#include "app/settings/views/MenuBarBox.h"
#include "app/settings/views/PageTitle.h"
#include "app/settings/views/ScreenLook.h"
#include "app/settings/views/ScreenLookBox.h"
#include "app/settings/views/ScreenSaverBox.h"
#include "app/settings/views/SnapshotSettings.h"

#include "app/foundation/SettingsKeys.h"
#include "app/foundation/SettingsModel.h"
#include "app/system/views/GlobalStartSettings.h"

#include <QVBoxLayout>

namespace {

constexpr int kGeneralPageSpacing = 20;

}  // namespace

GeneralPage::GeneralPage(SettingsModel& model, std::function<void()> startSaver, std::function<void()> showSetup,
                         std::optional<SystemReads> reads, QWidget* parent)
    : QWidget(parent),
      model_(model),
      reads_(reads ? std::move(*reads) : SystemReads::standard(model_)),
      desktop_(new DesktopPictureBox(model_)),
      look_(new ScreenLookBox(model_)),
      logoCard_(new LogoCard(model_)),
      menuBar_(new MenuBarBox(model_, reads_)),
      screenSaver_(new ScreenSaverBox(model_, std::move(startSaver), reads_)),
      snapshots_(new SnapshotSettings(model_)),
      startSettings_(new GlobalStartSettings),
      app_(new AppBox(model_, std::move(showSetup), reads_)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(kGeneralPageSpacing);

    page->addWidget(makePageTitle("gearshape", QStringLiteral("General")));
    for (QWidget* box : std::initializer_list<QWidget*>{desktop_, look_, logoCard_, menuBar_, screenSaver_, snapshots_,
                                                        startSettings_, app_})
        page->addWidget(box);
    page->addWidget(new Footnote);
    page->addStretch(1);

    using namespace SettingsKeys;
    new KeyWatch(model_, {std::string(genericDesktop)}, [this] { desktop_->refresh(); }, this);
    new KeyWatch(model_, {std::string(dim), std::string(tintEnabled), std::string(tintColor), std::string(tintStrength)},
                 [this] { look_->refresh(); }, this);
    new KeyWatch(model_, {std::string(effect)}, [this] { screenSaver_->refresh(); }, this);
    connect(&model_, &SettingsModel::effectsChanged, screenSaver_, &ScreenSaverBox::refresh);
    connect(&model_, &SettingsModel::showsMenuBarIconChanged, menuBar_, &MenuBarBox::refresh);
    refresh();
}

void GeneralPage::refresh() {
    desktop_->refresh();
    look_->refresh();
    menuBar_->refresh();
    screenSaver_->refresh();
    app_->refresh();
}

void GeneralPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page was built with fresh values and system state; each later time it comes on screen
    // they are read again.
    if (shownBefore_) refresh();
    shownBefore_ = true;
    if (hasGenericPicture_) return;
    std::optional<GenericThumb> thumb = genericDesktopThumb();
    if (!thumb) return;
    hasGenericPicture_ = true;
    desktop_->setGenericPicture(thumb->image);
    look_->setSamplePicture(thumb->image);
}

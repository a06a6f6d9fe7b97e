#include "app/preview/LiveHero.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/SettingsModel.h"
#include "app/preview/ClipSource.h"
#include "app/preview/ClipView.h"
#include "app/preview/LiveGuard.h"
#include "app/preview/LivePrefs.h"
#include "app/preview/LivePreviewView.h"
#include "app/preview/MotionSetting.h"
#include "app/ui/ShowHide.h"
#include "app/ui/Typography.h"
#include "platform/core/Clock.h"
#include "platform/core/Plist.h"
#include "platform/symbols/Symbols.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWindow>

namespace {

// A tool button that opens its menu on a press without drawing the menu's arrow.
class MenuButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override {
        QToolButton::initStyleOption(option);
        option->features &= ~QStyleOptionToolButton::HasMenu;
    }
};

// A small white-on-dark capsule holding its child widgets in a row.
class Capsule : public QWidget {
public:
    Capsule(double darkness, QMargins padding, QWidget* parent) : QWidget(parent), darkness_(darkness) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(padding);
        row->setSpacing(4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, darkness_));
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    double darkness_;
};

class RedDot : public QWidget {
public:
    explicit RedDot(QWidget* parent) : QWidget(parent) { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(rect());
    }
};

QPalette whiteText(QPalette palette) {
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, Qt::white);
    return palette;
}

}  // namespace

std::string LiveHero::fingerprint(const platform::Dictionary& values) {
    std::string text;
    for (const auto& [key, value] : values) {  // the map keeps its keys sorted
        if (key == "effect") continue;
        if (!text.empty()) text += ";";
        text += key + "=" + value.description();
    }
    return text;
}

LiveHero::LiveHero(SettingsModel& model, EffectInfo effect, QWidget* parent)
    : QWidget(parent), model_(model), effect_(std::move(effect)) {
    setAutoFillBackground(false);

    badgeRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(badgeRow_);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);

    auto* badge = new Capsule(0.5, QMargins(6, 3, 6, 3), badgeRow_);
    badge->layout()->addWidget(new RedDot(badge));
    auto* liveText = new QLabel(QStringLiteral("LIVE"), badge);
    liveText->setFont(ui::systemFont(9, QFont::Black));
    liveText->setPalette(whiteText(liveText->palette()));
    badge->layout()->addWidget(liveText);
    badge->setToolTip(QString::fromUtf8(kLiveTooltip));
    liveBadge_ = badge;
    row->addWidget(badge);

    auto* retryCapsule = new Capsule(0.55, QMargins(6, 3, 6, 3), badgeRow_);
    retry_ = new QPushButton(QString::fromUtf8(kRetryText), retryCapsule);
    retry_->setFlat(true);
    retry_->setFont(ui::font(ui::TextStyle::caption));
    retry_->setPalette(whiteText(retry_->palette()));
    if (platform::Symbols::has("arrow.clockwise"))
        retry_->setIcon(QIcon(QPixmap::fromImage(platform::Symbols::image("arrow.clockwise", QSize(10, 10), Qt::white))));
    retryCapsule->layout()->addWidget(retry_);
    row->addWidget(retryCapsule);
    connect(retry_, &QPushButton::clicked, this, [this] { LiveGuard::shared().retry(effect_); });

    row->addStretch(1);

    auto* optionsCapsule = new Capsule(0.5, QMargins(6, 4, 6, 4), badgeRow_);
    options_ = new MenuButton(optionsCapsule);
    options_->setAutoRaise(true);
    options_->setPopupMode(QToolButton::InstantPopup);
    options_->setPalette(whiteText(options_->palette()));
    if (const std::string symbol = Catalog::symbol("ellipsis", ""); !symbol.empty())
        options_->setIcon(QIcon(QPixmap::fromImage(platform::Symbols::image(symbol, QSize(12, 12), Qt::white))));
    else
        options_->setText(QStringLiteral("\u2026"));
    options_->setToolTip(QStringLiteral("Preview options"));
    auto* menu = new QMenu(options_);
    switchAction_ = menu->addAction(QStringLiteral("Live Preview"));
    switchAction_->setCheckable(true);
    connect(switchAction_, &QAction::toggled, this, [this](bool on) { setLiveSwitch(on); });
    options_->setMenu(menu);
    optionsCapsule->layout()->addWidget(options_);
    row->addWidget(optionsCapsule);

    connect(&model_, &SettingsModel::valuesChanged, this, &LiveHero::render);
    connect(&LiveGuard::shared(), &LiveGuard::crashedChanged, this, &LiveHero::render);
    connect(&MotionSetting::shared(), &MotionSetting::changed, this, &LiveHero::render);
    render();
}

LiveHero::~LiveHero() {
    if (live_) live_->shutdown();
}

bool LiveHero::liveSwitch() const {
    return LiveGuard::shared().defaults().boolean(LivePrefs::enabledKey).value_or(true);
}

void LiveHero::setLiveSwitch(bool on) {
    if (on != liveSwitch()) LiveGuard::shared().defaults().set(LivePrefs::enabledKey, platform::PlistNode(on));
    render();
}

bool LiveHero::showsLiveBadge() const { return liveBadge_->isVisibleTo(this); }
bool LiveHero::showsRetry() const { return retry_->parentWidget()->isVisibleTo(this); }

void LiveHero::render() {
    const bool blocked = LiveGuard::shared().isBlocked(effect_);
    const bool on = liveSwitch();
    const bool showLive = on && !MotionSetting::shared().isReduced() && !blocked;
    {
        const QSignalBlocker quiet(switchAction_);
        switchAction_->setChecked(on);
    }

    if (showLive && !live_ && !window()->isVisible()) waitsForWindow_ = true;
    if (showLive && waitsForWindow_) {
        ui::setShown(*liveBadge_, true);
        ui::setShown(*retry_->parentWidget(), false);
        return;
    }
    if (showLive) {
        if (clip_) {
            clip_->set(std::nullopt, std::nullopt);
            clip_->deleteLater();
            clip_ = nullptr;
        }
        if (!live_) {
            live_ = new LivePreviewView(QRectF(QPointF(0, 0), QSizeF(size())));
            placePicture(live_);
        }
        live_->configure(effect_, fingerprint(model_.values()));
    } else {
        if (live_) {
            live_->shutdown();
            live_->deleteLater();
            live_ = nullptr;
        }
        if (!clip_) {
            clip_ = new ClipView();
            placePicture(clip_);
        }
        clip_->set(ClipSource::playable(effect_), effect_.preview.image());
    }
    ui::setShown(*liveBadge_, showLive);
    ui::setShown(*retry_->parentWidget(), !showLive && blocked);
}

void LiveHero::placePicture(QWidget* picture) {
    picture->setParent(this);
    picture->setGeometry(rect());
    picture->show();
    badgeRow_->raise();
}

void LiveHero::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (waitsForWindow_) watchWindowExposure();
}

void LiveHero::watchWindowExposure() {
    QWindow* handle = window()->windowHandle();
    if (!handle || handle == watchedWindow_) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    // A hero put into a window that is on screen already (a page built later) waits no more.
    if (handle->isExposed()) {
        windowExposed();
        return;
    }
    watchedWindow_ = handle;
    handle->installEventFilter(this);
}

void LiveHero::windowExposed() {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = nullptr;
    waitsForWindow_ = false;
    // After the window has drawn this first time.
    platform::MainQueue::async(this, [this] { render(); });
}

bool LiveHero::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Expose && watchedWindow_->isExposed()) windowExposed();
    return QWidget::eventFilter(watched, event);
}

void LiveHero::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (live_) live_->setGeometry(rect());
    if (clip_) clip_->setGeometry(rect());
    const int rowHeight = badgeRow_->sizeHint().height();
    badgeRow_->setGeometry(0, height() - rowHeight, width(), rowHeight);
}

#include "app/settings/views/GeneralPage.h"

#include "app/settings/views/LogoCard.h"
#include "app/settings/views/ScreenLook.h"
#include "app/settings/views/SnapshotSettings.h"

#include "app/foundation/Catalog.h"
#include "app/diagnostics/Diagnostics.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"
#include "app/foundation/SettingsModel.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerSettingsPanes.h"
#include "app/system/LaunchPrompt.h"
#include "app/system/UninstallConfirmation.h"
#include "app/system/views/GlobalStartSettings.h"
#include "app/system/views/SaverChoiceView.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/IconLabel.h"
#include "app/ui/Palette.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/Typography.h"
#include "app/ui/ValuePill.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/gui/Workspace.h"
#include "platform/symbols/Symbols.h"
#include "platform/system/MainBundle.h"
#include "shared/NorvaGrade.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kDimDefault = 0;
constexpr double kStrengthDefault = 30;
constexpr int kPageSpacing = 20;
constexpr int kBoxInset = 8;
constexpr int kBoxSpacing = 10;
constexpr int kSampleWidth = 190;
constexpr int kStatusSymbolSize = 13;
constexpr const char* kSetupURL = "norvasavers://setup";

std::string key(std::string_view name) { return std::string(name); }

QString product() { return QString::fromStdString(Catalog::productName); }

QLabel* textLabel(const QString& text, ui::TextStyle style, bool secondary = false) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    ui::setTextStyle(label, style);
    if (secondary) ui::setTextColor(label, ui::ColorRole::secondary);
    return label;
}

QPushButton* symbolButton(const char* symbol, const QString& title) {
    auto* button = new QPushButton(platform::Symbols::icon(symbol), title);
    ui::setTextStyle(button, ui::TextStyle::body);
    return button;
}

// A box of the page: the titled group, its content inset 8 pixels with 10 between rows.
ui::IconGroupBox* pageBox(const char* symbol, const QString& title) {
    auto* box = new ui::IconGroupBox(symbol, title);
    box->contentLayout()->setContentsMargins(kBoxInset, kBoxInset, kBoxInset, kBoxInset);
    box->contentLayout()->setSpacing(kBoxSpacing);
    return box;
}

QHBoxLayout* bareRow(QWidget* holder, int spacing) {
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A switch at the right end of a row whose left side holds the label's texts.
QWidget* switchRow(ui::Switch*& toggle, const QString& title, const QString& detail = {}) {
    auto* row = new QWidget;
    auto* layout = bareRow(row, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(textLabel(title, ui::TextStyle::body));
    if (!detail.isEmpty()) texts->addWidget(textLabel(detail, ui::TextStyle::caption, true));
    layout->addLayout(texts, 1);
    toggle = new ui::Switch;
    toggle->setAccessibleName(title);
    toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

// A continuous slider over 0…100 with its end texts in the caption style under it.
QWidget* sliderWithEnds(ui::TenthsSlider*& slider, const QString& low, const QString& high) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    slider = new ui::TenthsSlider;
    slider->setRange(0, 100);
    column->addWidget(slider);
    auto* ends = new QHBoxLayout;
    ends->addWidget(textLabel(low, ui::TextStyle::caption, true));
    ends->addStretch(1);
    QLabel* highLabel = textLabel(high, ui::TextStyle::caption, true);
    highLabel->setAlignment(Qt::AlignRight);
    ends->addWidget(highLabel);
    column->addLayout(ends);
    return holder;
}

// The "My real desktop" card's picture: blue to purple with a white window symbol in the middle.
class RealDesktopPicture : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0, 122, 255));
        gradient.setColorAt(1, ui::color(ui::ColorRole::purple));
        painter.fillRect(rect(), gradient);
        constexpr int kSymbol = 34;
        const qreal scale = devicePixelRatioF();
        QRectF target(0, 0, kSymbol, kSymbol);
        target.moveCenter(QRectF(rect()).center());
        painter.drawImage(target, platform::Symbols::image("macwindow.on.rectangle", QSize(kSymbol, kSymbol) * scale,
                                                          Qt::white));
    }
};

}  // namespace

// A picture scaled to fill (its shape kept, the overflow cut off), or plain gray without one.
class GeneralPage::PictureFill : public QWidget {
public:
    void setPicture(std::optional<QImage> picture) {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!picture_ || picture_->isNull()) {
            painter.fillRect(rect(), QColor(Qt::gray));
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QRectF placed(QPointF(), QSizeF(picture_->size()).scaled(size(), Qt::KeepAspectRatioByExpanding));
        placed.moveCenter(QRectF(rect()).center());
        painter.drawImage(placed, *picture_);
    }

private:
    std::optional<QImage> picture_;
};

GeneralPage::GeneralPage(SettingsModel& model, std::function<void()> startSaver, std::function<void()> showSetup,
                         QWidget* parent)
    : QWidget(parent), model_(model), startSaver_(std::move(startSaver)), showSetup_(std::move(showSetup)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(kPageSpacing);

    auto* title = new ui::IconLabel("gearshape", QStringLiteral("General"));
    title->setFont(ui::systemFont(24, QFont::Bold));
    page->addWidget(title);
    page->addWidget(desktopBox());
    page->addWidget(screenLookBox());
    logoCard_ = new LogoCard(model_);
    page->addWidget(logoCard_);
    page->addWidget(menuBarBox());
    page->addWidget(screenSaverBox());
    snapshots_ = new SnapshotSettings(model_);
    page->addWidget(snapshots_);
    startSettings_ = new GlobalStartSettings;
    page->addWidget(startSettings_);
    page->addWidget(appBox());
    page->addWidget(new Footnote);
    page->addStretch(1);

    for (auto signal : {&SettingsModel::valuesChanged, &SettingsModel::effectsChanged,
                        &SettingsModel::selectionChanged, &SettingsModel::showsMenuBarIconChanged})
        connect(&model_, signal, this, &GeneralPage::refresh);
    refresh();
}

QWidget* GeneralPage::desktopBox() {
    auto* box = pageBox("photo.on.rectangle", QStringLiteral("Desktop picture"));
    box->contentLayout()->setSpacing(12);
    box->contentLayout()->addWidget(textLabel(
        QStringLiteral("Effects melt, rain on or lick a picture of your desktop. Choose which picture they use."),
        ui::TextStyle::body, true));
    auto* cards = new QWidget;
    auto* row = bareRow(cards, 14);
    const std::string generic = key(SettingsKeys::genericDesktop);
    realCard_ = new DesktopCard(
        QStringLiteral("My real desktop"),
        QStringLiteral("A fresh snapshot of your screen, kept in /Users/Shared while you work."), false,
        [] { return new RealDesktopPicture; }, [this, generic] { model_.setBool(generic, false); });
    genericCard_ = new DesktopCard(
        QStringLiteral("Generic desktop"), QStringLiteral("A neutral stand-in picture. No screenshots are taken or kept."),
        false,
        [this] {
            genericPicture_ = new PictureFill;
            return genericPicture_;
        },
        [this, generic] { model_.setBool(generic, true); });
    row->addWidget(realCard_, 1, Qt::AlignVCenter);
    row->addWidget(genericCard_, 1, Qt::AlignVCenter);
    box->contentLayout()->addWidget(cards);
    return box;
}

QWidget* GeneralPage::screenLookBox() {
    auto* box = pageBox("circle.lefthalf.filled", QStringLiteral("Screen look"));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(18);
    auto* left = new QVBoxLayout;
    left->setSpacing(14);

    auto* dim = new QVBoxLayout;
    dim->setSpacing(4);
    auto* dimTitle = new QHBoxLayout;
    dimTitle->addWidget(new ui::IconLabel("moon.fill", QStringLiteral("Dim")));
    dimTitle->addStretch(1);
    dimPill_ = new ui::ValuePill;
    dimTitle->addWidget(dimPill_);
    dim->addLayout(dimTitle);
    dim->addWidget(sliderWithEnds(dimSlider_, QStringLiteral("None"), QStringLiteral("Dark")));
    connect(dimSlider_, &ui::TenthsSlider::userValueChanged, this,
            [this](double value) { model_.setDouble(key(SettingsKeys::dim), value); });
    left->addLayout(dim);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    ui::setTextColor(divider, ui::ColorRole::secondary, 0.35);
    left->addWidget(divider);

    auto* tintRow = new QWidget;
    auto* tintLayout = bareRow(tintRow, 8);
    tintLayout->addWidget(new ui::IconLabel("paintpalette", QStringLiteral("Tint")), 1);
    tintSwitch_ = new ui::Switch;
    tintSwitch_->setAccessibleName(QStringLiteral("Tint"));
    tintSwitch_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tintLayout->addWidget(tintSwitch_, 0, Qt::AlignVCenter);
    connect(tintSwitch_, &ui::Switch::clicked, this,
            [this](bool on) { model_.setBool(key(SettingsKeys::tintEnabled), on); });
    left->addWidget(tintRow);

    colourRow_ = new QWidget;
    auto* colourLayout = bareRow(colourRow_, 8);
    colourLayout->addWidget(textLabel(QStringLiteral("Colour"), ui::TextStyle::body));
    colourWell_ = new QPushButton;
    colourWell_->setAccessibleName(QStringLiteral("Colour"));
    colourWell_->setFixedSize(44, 22);
    connect(colourWell_, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(shownTint_, this, QStringLiteral("Colour"));
        if (picked.isValid()) pickTintColour(picked);
    });
    colourLayout->addWidget(colourWell_, 0, Qt::AlignVCenter);
    colourLayout->addStretch(1);
    strengthPill_ = new ui::ValuePill;
    colourLayout->addWidget(strengthPill_, 0, Qt::AlignVCenter);
    left->addWidget(colourRow_);
    strengthRow_ = sliderWithEnds(strengthSlider_, QStringLiteral("Subtle"), QStringLiteral("Strong"));
    connect(strengthSlider_, &ui::TenthsSlider::userValueChanged, this,
            [this](double value) { model_.setDouble(key(SettingsKeys::tintStrength), value); });
    left->addWidget(strengthRow_);

    auto* resetRow = new QHBoxLayout;
    resetButton_ = new QPushButton(QStringLiteral("Reset to Neutral"));
    connect(resetButton_, &QPushButton::clicked, this, &GeneralPage::resetToNeutral);
    resetRow->addWidget(resetButton_);
    resetRow->addStretch(1);
    left->addLayout(resetRow);
    left->addWidget(
        textLabel(QStringLiteral("Applied on top of every screen saver. The defaults change nothing."),
                  ui::TextStyle::caption, true));

    sample_ = new GradeSample(model_, generic_);
    sample_->setFixedWidth(kSampleWidth);
    columns->addLayout(left, 1);
    columns->addWidget(sample_, 0, Qt::AlignTop);
    box->contentLayout()->addLayout(columns);
    return box;
}

QWidget* GeneralPage::menuBarBox() {
    auto* box = pageBox("menubar.rectangle", QStringLiteral("Menu bar"));
    box->contentLayout()->addWidget(switchRow(
        menuBarSwitch_, QStringLiteral("Show %1 in the menu bar").arg(product()),
        QStringLiteral("Switch effects, start the screen saver and open these settings from the menu bar.")));
    connect(menuBarSwitch_, &ui::Switch::clicked, this, [this](bool on) { model_.setShowsMenuBarIcon(on); });
    return box;
}

QWidget* GeneralPage::screenSaverBox() {
    auto* box = pageBox("display", QStringLiteral("Screen saver"));
    auto* content = box->contentLayout();

    auto* effectRow = new QHBoxLayout;
    effectRow->setSpacing(4);
    effectRow->addWidget(textLabel(QStringLiteral("Effect:"), ui::TextStyle::body));
    effectName_ = new QLabel;
    effectName_->setTextFormat(Qt::PlainText);
    effectName_->setFont(ui::systemFont(13, QFont::Bold));
    effectRow->addWidget(effectName_);
    effectRow->addStretch(1);
    content->addLayout(effectRow);

    auto* buttons = new QHBoxLayout;
    startButton_ = symbolButton("play.fill", QStringLiteral("Start Screen Saver"));
    connect(startButton_, &QPushButton::clicked, this, [this] {
        if (startSaver_) startSaver_();
    });
    openSettingsButton_ = symbolButton("gear", QStringLiteral("Open Screen Saver Settings…"));
    connect(openSettingsButton_, &QPushButton::clicked, this, [] { Installer::openScreenSaverSettings(); });
    buttons->addWidget(startButton_);
    buttons->addWidget(openSettingsButton_);
    buttons->addStretch(1);
    content->addLayout(buttons);

    saverChoice_ = new SaverChoiceView;
    content->addWidget(saverChoice_);

    recordingStatus_ = new ui::IconLabel("checkmark.seal.fill", {});
    recordingStatus_->setTextStyle(ui::TextStyle::caption);
    content->addWidget(recordingStatus_);
    return box;
}

QWidget* GeneralPage::appBox() {
    auto* box = pageBox("app.badge", QStringLiteral("App"));
    auto* content = box->contentLayout();
    const std::optional<platform::Bundle> bundle = platform::MainBundle::bundle();
    version_ = textLabel(versionLine(bundle ? bundle->infoDictionary() : platform::PlistDict{}), ui::TextStyle::body);
    content->addWidget(version_);

    content->addWidget(switchRow(loginSwitch_, QStringLiteral("Open %1 at login").arg(product())));
    connect(loginSwitch_, &ui::Switch::clicked, this, [this](bool on) {
        Installer::setOpensAtLogin(on);
        emit model_.objectWillChange();
        refresh();
    });
    content->addWidget(switchRow(
        promptSwitch_,
        QStringLiteral("Ask before switching the screen saver (when I open %1 or use an effect)").arg(product())));
    connect(promptSwitch_, &ui::Switch::clicked, this, [this](bool on) {
        LaunchPrompt::setEnabled(on);
        LaunchPrompt::setConfirmOnUse(on);
        emit model_.objectWillChange();
        refresh();
    });

    auto* buttons = new QHBoxLayout;
    setupButton_ = symbolButton("wand.and.stars", QStringLiteral("Run Setup Again…"));
    connect(setupButton_, &QPushButton::clicked, this, [this] {
        if (showSetup_)
            showSetup_();
        else
            platform::Workspace::openURL(QUrl(QString::fromLatin1(kSetupURL)));
    });
    diagnosticsButton_ = symbolButton("stethoscope", QStringLiteral("Copy Diagnostics"));
    diagnosticsButton_->setToolTip(QStringLiteral(
        "Copies a plain-text report (displays, snapshots, permissions, versions, recent log) to paste into a message"));
    connect(diagnosticsButton_, &QPushButton::clicked, this, [] { Diagnostics::copyToClipboard(); });
    uninstallButton_ = symbolButton("trash", QStringLiteral("Uninstall…"));
    ui::setTextColor(uninstallButton_, ui::ColorRole::red);
    connect(uninstallButton_, &QPushButton::clicked, this, [] { confirmUninstall(); });
    buttons->addWidget(setupButton_);
    buttons->addWidget(diagnosticsButton_);
    buttons->addWidget(uninstallButton_);
    buttons->addStretch(1);
    content->addLayout(buttons);
    return box;
}

void GeneralPage::refresh() {
    const bool generic = model_.boolValue(key(SettingsKeys::genericDesktop));
    realCard_->setSelected(!generic);
    genericCard_->setSelected(generic);

    const double dim = model_.doubleValue(key(SettingsKeys::dim), kDimDefault);
    dimSlider_->setValue(dim);
    dimPill_->setText(percentText(dim));

    const bool tint = model_.boolValue(key(SettingsKeys::tintEnabled));
    {
        const QSignalBlocker blocker(tintSwitch_);
        tintSwitch_->setChecked(tint);
    }
    colourRow_->setVisible(tint);
    strengthRow_->setVisible(tint);
    const QColor tintColour =
        NorvaGrade::color(model_.text(key(SettingsKeys::tintColor))).value_or(NorvaGrade::defaultTint());
    if (tintColour != shownTint_) {
        shownTint_ = tintColour;
        colourWell_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                                  "rgba(0,0,0,40); border-radius: 4px; }")
                                       .arg(shownTint_.name()));
    }
    const double strength = model_.doubleValue(key(SettingsKeys::tintStrength), kStrengthDefault);
    strengthSlider_->setValue(strength);
    strengthPill_->setText(percentText(strength));
    resetButton_->setEnabled(dim != 0 || tint);

    {
        const QSignalBlocker blocker(menuBarSwitch_);
        menuBarSwitch_->setChecked(model_.showsMenuBarIcon());
    }
    effectName_->setText(QString::fromStdString(model_.activeName()));

    const bool recording = platform::CaptureAccess::preflight();
    recordingStatus_->setSymbol(recording ? "checkmark.seal.fill" : "exclamationmark.triangle.fill");
    recordingStatus_->setColor(recording ? ui::ColorRole::green : ui::ColorRole::orange);
    recordingStatus_->setText(
        recording ? QStringLiteral("Screen Recording permission granted: effects can use your real desktop.")
                  : QStringLiteral("No Screen Recording permission: effects fall back to your wallpaper."));

    {
        const QSignalBlocker blocker(loginSwitch_);
        loginSwitch_->setChecked(Installer::opensAtLogin());
    }
    {
        const QSignalBlocker blocker(promptSwitch_);
        promptSwitch_->setChecked(LaunchPrompt::enabled());
    }
}

void GeneralPage::pickTintColour(const QColor& colour) {
    model_.setText(key(SettingsKeys::tintColor), NorvaGrade::hex(colour));
}

void GeneralPage::resetToNeutral() {
    NorvaSettingsFile::remove({key(SettingsKeys::dim), key(SettingsKeys::tintEnabled), key(SettingsKeys::tintColor),
                               key(SettingsKeys::tintStrength)});
    model_.refreshValues();
}

QString GeneralPage::versionLine(const platform::PlistDict& info) {
    auto text = [&info](std::string_view name) -> std::optional<std::string> {
        const platform::PlistNode* node = info.find(name);
        return node ? node->string() : std::nullopt;
    };
    return QStringLiteral("%1 %2 (build %3)")
        .arg(product(), QString::fromStdString(text("CFBundleShortVersionString").value_or("")),
             QString::fromStdString(text("CFBundleVersion").value_or("?")));
}

QString GeneralPage::percentText(double value) {
    return QString::number(std::round(value) + 0.0, 'f', 0) + QStringLiteral("%");
}

void GeneralPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    if (generic_) return;
    if (std::optional<GenericThumb> thumb = genericDesktopThumb()) setGeneric(thumb->image);
}

void GeneralPage::setGeneric(std::optional<QImage> picture) {
    generic_ = std::move(picture);
    if (genericPicture_) genericPicture_->setPicture(generic_);
    sample_->setPicture(generic_);
}

#include "app/system/views/SaverChoiceView.h"

#include "app/foundation/Catalog.h"
#include "app/system/views/PickGuide.h"
#include "app/ui/IconLabel.h"
#include "app/ui/LinkButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Case = Installer::Selection::Case;

const QString kProductName = QString::fromStdString(Catalog::productName);

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    ui::setTextStyle(label, ui::TextStyle::caption);
    ui::setTextColor(label, ui::ColorRole::secondary);
    return label;
}

}  // namespace

QString SaverChoiceView::statusText(const Installer::Selection& selection) {
    switch (selection.kind()) {
    case Case::ours: return {};
    case Case::other:
        return QStringLiteral("Your screen saver is \u201c") + QString::fromStdString(selection.name()) +
               QStringLiteral("\u201d right now. ") + kProductName + QStringLiteral(" leaves it alone unless you switch.");
    case Case::appleDefault:
    case Case::stale:
    case Case::unknown: break;
    }
    return kProductName + QStringLiteral(" isn't your screen saver yet.");
}

SaverChoiceView::SaverChoiceView(QWidget* parent)
    : QWidget(parent),
      m_(SaverChoiceModel::create()),
      oursLabel_(new ui::IconLabel("checkmark.circle.fill", kProductName + QStringLiteral(" is your screen saver"), this)),
      statusLabel_(new QLabel(this)),
      buttonRow_(new QWidget(this)),
      useButton_(new QPushButton(buttonRow_)),
      openSettingsButton_(new QPushButton(QStringLiteral("Open Screen Saver Settings\u2026"), buttonRow_)),
      progressRow_(new QWidget(this)),
      failureLabel_(new ui::IconLabel("exclamationmark.triangle.fill",
                                      QStringLiteral("macOS didn't take the change. Pick ") + kProductName +
                                          QStringLiteral(" once in System Settings:"),
                                      this)),
      guide_(new PickGuide(this)),
      guideLink_(new ui::LinkButton(QStringLiteral("How do I pick it in System Settings?"), this)) {
    oursLabel_->setColor(ui::ColorRole::green);
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setWordWrap(true);
    ui::setTextStyle(statusLabel_, ui::TextStyle::callout);

    auto* buttons = new QHBoxLayout(buttonRow_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(useButton_);
    buttons->addWidget(openSettingsButton_);
    buttons->addStretch(1);

    auto* progress = new QHBoxLayout(progressRow_);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(6);
    auto* spinner = new QProgressBar(progressRow_);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(48, 8);
    progress->addWidget(spinner, 0, Qt::AlignVCenter);
    progress->addWidget(captionLabel(QStringLiteral("Switching\u2026 (the desktop picture may blink)"), progressRow_), 0,
                        Qt::AlignVCenter);
    progress->addStretch(1);

    failureLabel_->setTextStyle(ui::TextStyle::callout);
    failureLabel_->setColor(ui::ColorRole::orange);

    ui::setTextStyle(guideLink_, ui::TextStyle::caption);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(oursLabel_);
    column->addWidget(statusLabel_);
    column->addWidget(buttonRow_);
    column->addWidget(progressRow_);
    column->addWidget(failureLabel_);
    column->addWidget(guide_);
    column->addWidget(guideLink_, 0, Qt::AlignLeft);

    connect(useButton_, &QPushButton::clicked, this,
            [this] { m_->use(m_->selection().is(Case::other)); });
    connect(openSettingsButton_, &QPushButton::clicked, this, [this] { m_->openSettings(); });
    connect(guideLink_, &QPushButton::clicked, this, [this] { m_->setShowGuide(true); });
    for (auto notice : {&SaverChoiceModel::selectionChanged, &SaverChoiceModel::workingChanged,
                        &SaverChoiceModel::failedChanged, &SaverChoiceModel::showGuideChanged}) {
        connect(m_.get(), notice, this, &SaverChoiceView::applyModel);
    }
    applyModel();
}

SaverChoiceView::~SaverChoiceView() { m_->stop(); }

void SaverChoiceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_->start();
}

void SaverChoiceView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_->stop();
}

void SaverChoiceView::applyModel() {
    const Installer::Selection& selection = m_->selection();
    const bool ours = selection.is(Case::ours);
    oursLabel_->setVisible(ours);
    statusLabel_->setVisible(!ours);
    statusLabel_->setText(statusText(selection));
    buttonRow_->setVisible(!ours);
    useButton_->setText(QStringLiteral("Use ") + kProductName +
                        (selection.is(Case::other) ? QStringLiteral(" Instead") : QString()));
    useButton_->setEnabled(!m_->working());
    progressRow_->setVisible(!ours && m_->working());
    failureLabel_->setVisible(!ours && m_->failed());
    const bool guideShown = !ours && (m_->showGuide() || m_->failed());
    guide_->setVisible(guideShown);
    guideLink_->setVisible(!ours && !guideShown);
}

#include "app/settings/views/SystemSaverBanner.h"

#include "app/foundation/Catalog.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "platform/symbols/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using Case = Installer::Selection::Case;

const QString kProductName = QString::fromStdString(Catalog::productName);
constexpr int kBannerSymbolSide = 16;

}  // namespace

QString SystemSaverBanner::message(const Installer::Selection& selection) {
    switch (selection.kind()) {
    case Case::ours:
    case Case::unknown: return {};
    case Case::other:
        return QStringLiteral("Your Mac\u2019s screen saver is \u201c") + QString::fromStdString(selection.name()) +
               QStringLiteral("\u201d, so these effects won\u2019t start by themselves.");
    case Case::appleDefault:
    case Case::stale: break;
    }
    return kProductName + QStringLiteral(" isn\u2019t your Mac\u2019s screen saver yet.");
}

SystemSaverBanner::SystemSaverBanner(SaverChoiceModel& m, QWidget* parent)
    : ui::RoundedPanel(10, {ui::ColorRole::orange, 0.12}, {}, parent),
      m_(m),
      message_(new QLabel(this)),
      button_(new QPushButton(this)) {
    auto* symbol = new QLabel(this);
    const qreal scale = devicePixelRatioF();
    QPixmap triangle = QPixmap::fromImage(platform::Symbols::image(
        "exclamationmark.triangle.fill", QSize(qRound(kBannerSymbolSide * scale), qRound(kBannerSymbolSide * scale)),
        ui::color(ui::ColorRole::orange)));
    triangle.setDevicePixelRatio(scale);
    symbol->setPixmap(triangle);
    symbol->setFixedSize(kBannerSymbolSide, kBannerSymbolSide);

    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    ui::setTextStyle(message_, ui::TextStyle::callout);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    row->addWidget(message_, 1, Qt::AlignVCenter);
    row->addWidget(button_, 0, Qt::AlignVCenter);

    connect(button_, &QPushButton::clicked, this, [this] { m_.use(true); });
    connect(&m_, &SaverChoiceModel::selectionChanged, this, &SystemSaverBanner::apply);
    connect(&m_, &SaverChoiceModel::workingChanged, this, &SystemSaverBanner::apply);
    apply();
}

QString SystemSaverBanner::messageText() const { return message_->text(); }

void SystemSaverBanner::apply() {
    const QString text = message(m_.selection());
    setVisible(!text.isEmpty());
    message_->setText(text);
    button_->setText(m_.working() ? QStringLiteral("Switching\u2026") : QStringLiteral("Use ") + kProductName);
    button_->setEnabled(!m_.working());
}

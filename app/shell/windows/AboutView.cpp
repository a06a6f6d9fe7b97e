#include "app/shell/windows/AboutView.h"

#include "app/foundation/AppResources.h"
#include "app/foundation/Catalog.h"
#include "app/shell/windows/AboutCredit.h"
#include "app/shell/windows/AboutLinks.h"
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"
#include "platform/system/MainBundle.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kIconSize = 80;
constexpr int kLogoHeight = 44;
constexpr int kTitlePixelSize = 17;
constexpr double kTertiaryOpacity = 0.35;
constexpr double kDividerOpacity = 0.15;

QLabel* textLabel(const QString& text, ui::TextStyle style) {
    auto* label = new QLabel(text);
    label->setFont(ui::font(style));
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QLabel* iconLabel() {
    auto* label = new QLabel;
    label->setFixedSize(kIconSize, kIconSize);
    label->setAlignment(Qt::AlignCenter);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        const qreal ratio = qApp->devicePixelRatio();
        QPixmap picture = icon.pixmap(QSize(kIconSize, kIconSize), ratio);
        label->setPixmap(picture);
    }
    return label;
}

// "zindle-logo-color.png" among the app's resources, 44 high; null when there is none.
QLabel* brandLogo() {
    const auto resources = AppResources::path();
    if (!resources) return nullptr;
    const QPixmap logo(QString::fromStdString(*resources + "/zindle-logo-color.png"));
    if (logo.isNull()) return nullptr;
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap scaled = logo.scaledToHeight(qRound(kLogoHeight * ratio), Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    auto* label = new QLabel;
    label->setPixmap(scaled);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* brandLabel() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (QLabel* logo = brandLogo()) column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(textLabel(QObject::tr("a Zindle product"), ui::TextStyle::callout), 0, Qt::AlignHCenter);
    return content;
}

std::string infoText(const platform::Bundle* bundle, std::string_view key) {
    if (!bundle) return {};
    const platform::PlistNode* node = bundle->object(key);
    if (!node) return {};
    return node->string().value_or("");
}

}  // namespace

AboutInfo AboutInfo::fromMainBundle() {
    const std::optional<platform::Bundle> bundle = platform::MainBundle::bundle();
    const platform::Bundle* info = bundle ? &*bundle : nullptr;
    return {infoText(info, "CFBundleShortVersionString"), infoText(info, "CFBundleVersion"),
            infoText(info, "NSHumanReadableCopyright")};
}

QString AboutView::versionLine(const AboutInfo& info) {
    if (info.version.empty()) return {};
    QString line = QStringLiteral("Version ") + QString::fromStdString(info.version);
    if (!info.build.empty()) line += QStringLiteral(" (") + QString::fromStdString(info.build) + QLatin1Char(')');
    return line;
}

AboutView::AboutView(const AboutInfo& info, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 20, 28, 22);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto add = [column](QWidget* widget, int spaceAbove) {
        if (spaceAbove > 0) column->addSpacing(spaceAbove);
        column->addWidget(widget, 0, Qt::AlignHCenter);
    };

    add(iconLabel(), 0);
    column->addSpacing(10);

    auto* title = new QLabel(QString::fromStdString(Catalog::productName));
    title->setFont(ui::systemFont(kTitlePixelSize, QFont::DemiBold));
    add(title, 0);

    version_ = textLabel(versionLine(info), ui::TextStyle::callout);
    add(version_, 2);

    divider_ = new QFrame;
    divider_->setFrameShape(QFrame::HLine);
    divider_->setFrameShadow(QFrame::Plain);
    divider_->setFixedWidth(kColumnWidth);
    add(divider_, 16);
    column->addSpacing(16);

    brand_ = new AboutCredit(AboutLinks::zindle, AboutLinks::zindle.host(), brandLabel());
    add(brand_, 0);

    maker_ = new AboutCredit(AboutLinks::norvaWorks, AboutLinks::norvaWorks.host(),
                             textLabel(tr("Norva Works"), ui::TextStyle::callout));
    add(maker_, 12);

    if (!info.copyright.empty()) {
        copyright_ = textLabel(QString::fromStdString(info.copyright), ui::TextStyle::caption);
        copyright_->setWordWrap(true);
        copyright_->setFixedWidth(kColumnWidth);
        add(copyright_, 18);
    }
    applyColors();
}

void AboutView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) applyColors();
}

void AboutView::applyColors() {
    ui::setTextColor(version_, ui::ColorRole::secondary);
    if (copyright_) ui::setTextColor(copyright_, ui::ColorRole::primary, kTertiaryOpacity);
    ui::setTextColor(divider_, ui::ColorRole::primary, kDividerOpacity);
}

void AboutView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && window()->windowHandle()) window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

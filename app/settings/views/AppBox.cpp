#include "app/settings/views/AppBox.h"

#include "app/settings/views/GeneralBoxParts.h"

#include "app/foundation/SettingsModel.h"
#include "app/diagnostics/Diagnostics.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/LaunchPrompt.h"
#include "app/system/UninstallConfirmation.h"
#include "app/ui/Palette.h"
#include "app/ui/Switch.h"
#include "platform/gui/Workspace.h"
#include "platform/system/MainBundle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using namespace GeneralBoxParts;

constexpr const char* kSetupURL = "norvasavers://setup";

}  // namespace

AppBox::AppBox(SettingsModel& model, std::function<void()> showSetup, SystemReads reads, QWidget* parent)
    : ui::IconGroupBox("app.badge", QStringLiteral("App"), parent),
      model_(model),
      showSetup_(std::move(showSetup)),
      reads_(std::move(reads)) {
    insetContent(*this);
    auto* content = contentLayout();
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
    content->addLayout(buttons());
}

QLayout* AppBox::buttons() {
    auto* row = new QHBoxLayout;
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
    row->addWidget(setupButton_);
    row->addWidget(diagnosticsButton_);
    row->addWidget(uninstallButton_);
    row->addStretch(1);
    return row;
}

void AppBox::refresh() {
    {
        const QSignalBlocker blocker(loginSwitch_);
        loginSwitch_->setChecked(reads_.opensAtLogin());
    }
    const QSignalBlocker blocker(promptSwitch_);
    promptSwitch_->setChecked(reads_.asksToSwitchSaver());
}

QString AppBox::versionLine(const platform::PlistDict& info) {
    auto text = [&info](std::string_view name) -> std::optional<std::string> {
        const platform::PlistNode* node = info.find(name);
        return node ? node->string() : std::nullopt;
    };
    return QStringLiteral("%1 %2 (build %3)")
        .arg(product(), QString::fromStdString(text("CFBundleShortVersionString").value_or("")),
             QString::fromStdString(text("CFBundleVersion").value_or("?")));
}

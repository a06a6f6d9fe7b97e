#include "app/settings/views/MenuBarBox.h"

#include "app/settings/views/GeneralBoxParts.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/Switch.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace GeneralBoxParts;

MenuBarBox::MenuBarBox(SettingsModel& model, SystemReads reads, QWidget* parent)
    : ui::IconGroupBox("menubar.rectangle", QStringLiteral("Menu bar"), parent), model_(model), reads_(std::move(reads)) {
    insetContent(*this);
    contentLayout()->addWidget(switchRow(
        switch_, QStringLiteral("Show %1 in the menu bar").arg(product()),
        QStringLiteral("Switch effects, start the screen saver and open these settings from the menu bar.")));
    connect(switch_, &ui::Switch::clicked, this, [this](bool on) { model_.setShowsMenuBarIcon(on); });
}

void MenuBarBox::refresh() {
    const QSignalBlocker blocker(switch_);
    switch_->setChecked(reads_.showsMenuBarIcon());
}

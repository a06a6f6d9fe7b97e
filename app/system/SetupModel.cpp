#include "app/system/SetupModel.h"

#include "app/system/InstallerInstall.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSettingsPanes.h"
#include "platform/core/Files.h"
#include "platform/gui/CaptureAccess.h"

#include <QThreadPool>

namespace {

bool saverPresent() { return platform::Files::exists(Installer::installedURL()); }

}  // namespace

std::shared_ptr<SetupModel> SetupModel::create() { return std::shared_ptr<SetupModel>(new SetupModel); }

SetupModel::SetupModel()
    : screenRecording_(platform::CaptureAccess::preflight()),
      openAtLogin_(Installer::opensAtLogin()),
      selection_(Installer::currentSelection()) {}

SetupModel::~SetupModel() = default;

template <typename Value>
void SetupModel::assign(Value& field, Value value, void (SetupModel::*changed)()) {
    emit objectWillChange();
    field = std::move(value);
    emit(this->*changed)();
}

void SetupModel::start() {
    install();
    timer_.stop();
    timer_.start(refreshInterval, this, [this] { refresh(); });
}

void SetupModel::stop() { timer_.stop(); }

void SetupModel::install() {
    setSaverError(std::nullopt);
    installAsStateRequires();
    refresh();
    decideAutomaticSelection();
}

void SetupModel::installAsStateRequires() {
    switch (Installer::saverState()) {
    case Installer::SaverState::missing:
    case Installer::SaverState::older:
        try {
            Installer::installSaver();
            setSaverMessage(installedMessage);
        } catch (const Installer::Failure& failure) {
            setSaverError(failure.localizedDescription());
        } catch (const std::exception& error) {
            setSaverError(std::string(error.what()));
        }
        return;
    case Installer::SaverState::current: setSaverMessage(upToDateMessage); return;
    case Installer::SaverState::newer: setSaverMessage(newerMessage); return;
    case Installer::SaverState::noBundle:
        if (saverPresent()) {
            setSaverMessage(presentMessage);
        } else {
            setSaverMessage(std::string());
            setSaverError(noBundleError);
        }
        return;
    }
}

void SetupModel::decideAutomaticSelection() {
    if (!saverInstalled_ || selection_.is(Installer::Selection::Case::ours) || selectTried_) return;
    setSelectTried(true);
    if (selection_.is(Installer::Selection::Case::other)) return;  // the user's own choice stays
    // Blocks for seconds, so it runs on the pool; the work holds the model until its refresh ran.
    QThreadPool::globalInstance()->start([self = shared_from_this()]() mutable {
        Installer::selectLumora(false);
        platform::MainQueue::async(nullptr, [self = std::move(self)] { self->refresh(); });
    });
}

void SetupModel::refresh() {
    setScreenRecording(platform::CaptureAccess::preflight());
    setSelection(Installer::currentSelection());
    setSaverInstalled(saverPresent());
}

void SetupModel::allowScreenRecording() {
    if (!platform::CaptureAccess::request()) Installer::openScreenRecordingSettings();
    refresh();
}

void SetupModel::setLogin(bool on) {
    Installer::setOpensAtLogin(on);
    setOpenAtLogin(on);
}

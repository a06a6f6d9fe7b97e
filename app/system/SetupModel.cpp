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

// Runs `work` on the pool, then `report` with its result on the main queue; both hold the model
// until the report has run.
template <typename Work, typename Report>
void onPoolThenMainQueue(std::shared_ptr<SetupModel> model, Work work, Report report) {
    QThreadPool::globalInstance()->start([model = std::move(model), work = std::move(work),
                                          report = std::move(report)]() mutable {
        auto result = work();
        const SetupModel* context = model.get();
        platform::MainQueue::async(context, [model = std::move(model), report = std::move(report),
                                             result = std::move(result)] { report(*model, result); });
    });
}

}  // namespace

std::shared_ptr<SetupModel> SetupModel::create(InstallWork installWork) {
    return std::shared_ptr<SetupModel>(new SetupModel(std::move(installWork)));
}

SetupModel::SetupModel(InstallWork installWork)
    : installWork_(std::move(installWork)),
      screenRecording_(platform::CaptureAccess::preflight()),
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
    timer_.stop();
    timer_.start(refreshInterval, this, [this] { refresh(); });
    install();
}

void SetupModel::stop() { timer_.stop(); }

void SetupModel::install() {
    if (installing_) return;
    setSaverError(std::nullopt);
    setInstalling(true);
    onPoolThenMainQueue(shared_from_this(), installWork_,
                        [](SetupModel& model, const InstallOutcome& outcome) { model.finishInstall(outcome); });
}

void SetupModel::finishInstall(const InstallOutcome& outcome) {
    if (outcome.message) setSaverMessage(*outcome.message);
    if (outcome.error) setSaverError(*outcome.error);
    setInstalling(false);
    refresh();
    decideAutomaticSelection();
}

SetupModel::InstallOutcome SetupModel::installAsStateRequires() {
    switch (Installer::saverState()) {
    case Installer::SaverState::missing:
    case Installer::SaverState::older:
        try {
            Installer::installSaver();
            return {installedMessage, std::nullopt};
        } catch (const Installer::Failure& failure) {
            return {std::nullopt, failure.localizedDescription()};
        } catch (const std::exception& error) {
            return {std::nullopt, std::string(error.what())};
        }
    case Installer::SaverState::current: return {upToDateMessage, std::nullopt};
    case Installer::SaverState::newer: return {newerMessage, std::nullopt};
    case Installer::SaverState::noBundle:
        if (saverPresent()) return {presentMessage, std::nullopt};
        return {std::string(), noBundleError};
    }
    return {};
}

void SetupModel::decideAutomaticSelection() {
    if (!saverInstalled_ || selection_.is(Installer::Selection::Case::ours) || selectTried_) return;
    setSelectTried(true);
    if (selection_.is(Installer::Selection::Case::other)) return;  // the user's own choice stays
    // Blocks for seconds, so it runs on the pool; its result is not reported, only refreshed.
    onPoolThenMainQueue(
        shared_from_this(), [] { return Installer::selectLumora(false); },
        [](SetupModel& model, const auto&) { model.refresh(); });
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

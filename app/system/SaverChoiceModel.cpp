#include "app/system/SaverChoiceModel.h"

#include "app/system/InstallerSettingsPanes.h"
#include "app/system/LaunchPrompt.h"
#include "platform/core/Env.h"
#include "platform/gui/AppState.h"

#include <QThreadPool>

std::shared_ptr<SaverChoiceModel> SaverChoiceModel::create() { return std::make_shared<SaverChoiceModel>(Passkey{}); }

SaverChoiceModel::SaverChoiceModel(Passkey)
    : selection_(Installer::currentSelection()), showGuide_(platform::Env::isSet(showGuideVariable)) {}

void SaverChoiceModel::setShowGuide(bool show) {
    showGuide_ = show;
    emit showGuideChanged();
}

void SaverChoiceModel::setWorking(bool working) {
    working_ = working;
    emit workingChanged();
}

void SaverChoiceModel::setFailed(bool failed) {
    failed_ = failed;
    emit failedChanged();
}

void SaverChoiceModel::start() {
    refresh();
    if (!activeObserver_) {
        activeObserver_ =
            connect(&platform::AppState::shared(), &platform::AppState::becameActive, this, [this] { refresh(); });
    }
    timer_.start(refreshInterval, this, [this] { refresh(); });
}

void SaverChoiceModel::stop() {
    timer_.stop();
    if (activeObserver_) {
        disconnect(activeObserver_);
        activeObserver_ = {};
    }
}

void SaverChoiceModel::refresh() {
    Installer::Selection now = Installer::currentSelection();
    const bool ours = now.is(Installer::Selection::Case::ours);
    if (now != selection_) {
        selection_ = std::move(now);
        emit selectionChanged();
    }
    if (ours) {
        setFailed(false);
        setShowGuide(false);
    }
}

void SaverChoiceModel::use(bool replacingOther) {
    setWorking(true);
    setFailed(false);
    QThreadPool::globalInstance()->start([self = shared_from_this(), replacingOther]() mutable {
        const bool switched = Installer::selectLumora(replacingOther);
        // The model goes back whole to the main thread, so it is also released there.
        platform::MainQueue::async(nullptr, [self = std::move(self), switched] { self->finishSwitch(switched); });
    });
}

void SaverChoiceModel::finishSwitch(bool switched) {
    setWorking(false);
    setFailed(!switched);
    if (!switched) setShowGuide(true);
    refresh();
}

void SaverChoiceModel::chooseThis() {
    if (selection_.is(Installer::Selection::Case::ours)) return;
    std::optional<std::string> from;
    if (selection_.is(Installer::Selection::Case::other)) from = selection_.name();
    if (LaunchPrompt::confirmSwitch(from)) use(true);
}

void SaverChoiceModel::openSettings() {
    setShowGuide(true);
    Installer::openScreenSaverSettings();
}

// "--preview-selftest": the full-screen preview of one effect, photographed and ended by a key.
#include "app/shell/modes/ModeRunners.h"

#include "app/foundation/SettingsModel.h"
#include "app/preview/SaverPreview.h"
#include "platform/core/Clock.h"
#include "platform/core/AppExit.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowShots.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iostream>

namespace ModeRunners {

namespace {

constexpr double kKeyGraceSeconds = 3.0;

const EffectInfo* effectWithID(const SettingsModel& model, const QString& id) {
    const auto& effects = model.effects();
    const auto found = std::find_if(effects.begin(), effects.end(),
                                    [&id](const EffectInfo& effect) { return effect.id == id.toStdString(); });
    return found == effects.end() ? nullptr : &*found;
}

// A space key-down posted at the front of the window's queue, as a user's key would reach it.
void pressSpace(unsigned long long windowNumber) {
    const auto window = platform::WindowShots::find(windowNumber);
    if (!window || !window->widget->windowHandle()) return;
    QCoreApplication::postEvent(window->widget->windowHandle(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")),
                                Qt::HighEventPriority);
}

}  // namespace

int previewSelfTest(const ModeArguments::PreviewSelfTest& call) {
    platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::accessory);
    SettingsModel model;
    const EffectInfo* effect = effectWithID(model, call.effectID);
    if (!effect) {
        std::cout << "FAIL: no such effect\n";
        return finishedWith(1);
    }
    SaverPreview& preview = SaverPreview::shared();
    const bool started = preview.start(*effect, nullptr, [] {
        std::cout << "PREVIEW ENDED by key\n";
        platform::AppExit::exit(0);
    });
    const std::optional<unsigned long long> windowNumber = preview.windowNumber();
    if (!started || !windowNumber) {
        std::cout << "FAIL: start\n";
        return finishedWith(1);
    }
    std::cout << "WINDOW " << *windowNumber << std::endl;

    const unsigned long long number = *windowNumber;
    const std::optional<std::string> pngPath =
        call.pngPath ? std::optional<std::string>(call.pngPath->toStdString()) : std::nullopt;
    platform::MainQueue::after(delay(call.seconds), nullptr, [number, pngPath] {
        if (pngPath) platform::WindowShots::capture(number, *pngPath);
        pressSpace(number);
    });
    platform::MainQueue::after(delay(call.seconds) + kKeyGraceSeconds, nullptr, [] {
        std::cout << "FAIL: key did not end the preview\n";
        platform::AppExit::exit(1);
    });
    return runEventLoop();
}

}  // namespace ModeRunners

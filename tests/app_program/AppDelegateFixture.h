#pragma once
// A delegate over a scratch HOME with services that note what it asks for (setup window, launch
// prompts, diagnostics) in a journal, on fake time.
#include "app/shell/program/AppDelegate.h"
#include "platform/core/Clock.h"
#include "platform/system/ScriptedDialogs.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace programtests {

class AppDelegateTest : public ::testing::Test {
protected:
    AppDelegateTest();
    ~AppDelegateTest() override;

    AppDelegate::Services services();
    // A delegate for the arguments (the program path first) that has finished its launch and shown
    // its first window.
    AppDelegate& launch(const QStringList& arguments = {"Lumora"}, bool needsSetup = false);

    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride dialogsOverride{dialogs};
    platform::FakeClock clock;
    std::vector<std::string> journal;
    bool setupVisible = false;
    // Stands in for the setup window: shown by the setup service.
    std::unique_ptr<QWidget> setupWindow;
    std::function<void()> setupDone;
    std::unique_ptr<AppDelegate> delegate;
};

// The menus of a menu bar as lines: "<menu>: <item title>[ <shortcut>]", "<menu>: -" for a separator.
std::vector<std::string> menuLines(const class QMenuBar& bar);

}  // namespace programtests

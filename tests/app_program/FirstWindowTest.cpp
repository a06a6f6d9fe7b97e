// How a launch is read from the arguments, the window it shows first, and what a later launch
// hands to the running copy.
#include "app/shell/program/FirstWindow.h"
#include "app/shell/program/SecondLaunch.h"

#include <gmock/gmock.h>

using FirstWindow::LaunchKind;
using FirstWindow::Window;

namespace {

TEST(FirstWindow, OnlyAnOrdinaryStartShowsAWindowAndSetupComesFirst) {
    struct Case {
        QStringList arguments;
        LaunchKind kind;
        Window whileSetupNeeded;
        Window afterSetup;
        std::vector<std::string> laterLaunchHandsOver;
    };
    const std::vector<Case> cases{
        {{"Lumora"}, LaunchKind::openApplication, Window::setup, Window::settings, {"reopen"}},
        {{"Lumora", "--unknown", "x"}, LaunchKind::openApplication, Window::setup, Window::settings, {"reopen"}},
        {{"Lumora", "--menu-shot"}, LaunchKind::openApplication, Window::setup, Window::settings, {"reopen"}},
        // The login item's start.
        {{"Lumora", "--background"}, LaunchKind::background, Window::none, Window::none, {}},
        {{"Lumora", "--background=1"}, LaunchKind::openApplication, Window::setup, Window::settings, {"reopen"}},
        {{"--background"}, LaunchKind::openApplication, Window::setup, Window::settings, {"reopen"}},
        {{"Lumora", "norvasavers://settings?show=general"}, LaunchKind::url, Window::none, Window::none,
         {"norvasavers://settings?show=general"}},
        {{"Lumora", "--background", "norvasavers://setup", "NorvaSavers:diagnostics"}, LaunchKind::url, Window::none,
         Window::none, {"norvasavers://setup", "NorvaSavers:diagnostics"}},
        {{"Lumora", "https://example.org"}, LaunchKind::openApplication, Window::setup, Window::settings, {"reopen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(FirstWindow::launchKind(c.arguments), c.kind);
        EXPECT_EQ(FirstWindow::choose(c.kind, true), c.whileSetupNeeded);
        EXPECT_EQ(FirstWindow::choose(c.kind, false), c.afterSetup);
        EXPECT_EQ(SecondLaunch::messages(c.arguments), c.laterLaunchHandsOver);
    }
}

}  // namespace

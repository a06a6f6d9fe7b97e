// The built app changes no entry of its environment once a second thread runs: through its start,
// a live preview started, stopped and started again, and its end, on a display of its own and on
// the offscreen platform. Every change it makes while threaded is reported by a library preloaded
// into it (tests/support/EnvironmentChangesReport.cpp).
#include "tests/e2e_modes/AppRun.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <optional>

using e2emodes::AppMachine;

namespace {

// Effect page, General, another effect page and back: the live preview starts, stops and starts.
constexpr const char* kLiveStartsAndStops = R"(select com.norvaworks.savers.effect.pulse
wait 0.5
state pulse
select general
state general
select com.norvaworks.savers.effect.drift
wait 0.5
state drift
select com.norvaworks.savers.effect.pulse
wait 0.5
state pulse-again
)";

TEST(EnvironmentKept, TheAppChangesNoEntryWhileThreadedThroughItsStartAndLivePreviews) {
    struct Case {
        const char* what;
        bool ownDisplay;
    };
    for (const Case& c : {Case{"offscreen", false}, Case{"on a display of its own", true}}) {
        SCOPED_TRACE(c.what);
        std::optional<testsupport::XvfbServer> display;
        AppMachine machine;
        if (c.ownDisplay) {
            display.emplace("1280x800");
            ASSERT_TRUE(display->isRunning()) << display->failure();
            machine.display = QString::fromStdString(display->name());
        }
        machine.installEffect("Pulse");
        machine.installEffect("Drift");
        const std::string script = machine.scratch().root() + "/live.demo";
        const std::string report = machine.scratch().root() + "/environment-changes.txt";
        testsupport::writeFile(script, kLiveStartsAndStops);
        machine.variables["LD_PRELOAD"] = NORVA_ENVIRONMENT_CHANGES_REPORT;
        machine.variables["NORVA_ENVIRONMENT_CHANGES_REPORT"] = QString::fromStdString(report);

        const auto result = machine.run({"--live-demo", QString::fromStdString(script)}, 60000);
        ASSERT_EQ(result.status, 0) << result.output.toStdString() << result.errors.toStdString();
        EXPECT_TRUE(result.output.contains("live=com.norvaworks.savers.effect.drift")) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains("starts=3")) << result.output.toStdString();
        ASSERT_TRUE(platform::Files::exists(report)) << "the preloaded report was not written";
        EXPECT_EQ(testsupport::readFile(report), "");
    }
}

}  // namespace

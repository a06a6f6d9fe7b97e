// The normal start-up's order over fake services that note each step in a journal.
#include "app/shell/program/NormalStartUp.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;

namespace {

struct Answers {
    bool needsSetup = false;
    bool setupDone = true;
    bool captureGranted = true;
    bool opensAtLogin = true;
};

std::vector<std::string> journalOf(const Answers& answers, bool* needsSetup) {
    std::vector<std::string> journal;
    auto note = [&journal](const char* step) { return [&journal, step] { journal.push_back(step); }; };
    auto answer = [&journal](const char* step, bool value) {
        return [&journal, step, value] {
            journal.push_back(step);
            return value;
        };
    };
    const NormalStartUp::Services services{
        .launchCheck = answer("launchCheck", answers.needsSetup),
        .repairStaleSelection = note("repairStaleSelection"),
        .installDelegate = [&journal](bool needs) { journal.push_back(needs ? "delegate needsSetup" : "delegate"); },
        .becomeAccessory = note("accessory"),
        .registerUrlScheme = note("urlScheme"),
        .setupDone = answer("setupDone", answers.setupDone),
        .captureAccessGranted = answer("capturePreflight", answers.captureGranted),
        .requestCaptureAccess = note("captureRequest"),
        .opensAtLogin = answer("opensAtLogin", answers.opensAtLogin),
        .registerLoginItem = note("loginItem"),
        .startSnapshotTimer = note("timer"),
        .startSnapshotTriggers = note("triggers"),
        .startCameraScheduler = note("camera"),
        .startSaverSnapshotter = note("saverSnapshotter"),
    };
    *needsSetup = NormalStartUp::run(services);
    journal.push_back("first window");
    NormalStartUp::runAfterFirstWindow(services);
    return journal;
}

TEST(NormalStartUp, StepsRunInOrderAndSetupGatesCaptureAccessAndTheLoginItem) {
    const std::vector<std::string> before{"launchCheck", "repairStaleSelection"};
    const std::vector<std::string> tail{"camera", "saverSnapshotter"};
    struct Case {
        const char* name;
        Answers answers;
        std::vector<std::string> middle;
    };
    const std::vector<Case> cases{
        {"setup not done", {.needsSetup = true, .setupDone = false, .captureGranted = false},
         {"delegate needsSetup", "accessory", "timer", "triggers", "first window", "urlScheme", "setupDone"}},
        {"setup done, capture granted, open at login", {},
         {"delegate", "accessory", "timer", "triggers", "first window", "urlScheme", "setupDone", "capturePreflight",
          "opensAtLogin", "loginItem"}},
        {"setup done, no capture access, open at login off", {.captureGranted = false, .opensAtLogin = false},
         {"delegate", "accessory", "timer", "triggers", "first window", "urlScheme", "setupDone", "capturePreflight",
          "captureRequest", "opensAtLogin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.insert(expected.end(), tail.begin(), tail.end());
        bool needsSetup = !c.answers.needsSetup;
        EXPECT_THAT(journalOf(c.answers, &needsSetup), ElementsAreArray(expected));
        EXPECT_EQ(needsSetup, c.answers.needsSetup);
    }
}

}  // namespace

// Work held back until the launch's first window is on screen: it waits for the window's first
// paint, runs once, and still runs when there is no window or the window is never exposed.
#include "app/shell/program/AfterFirstExpose.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

class AfterFirstExposeTest : public ::testing::Test {
protected:
    std::function<void()> note(const char* what) {
        return [this, what] { journal.push_back(what); };
    }
    // Delivers posted events (the paint) without moving the fake time.
    void deliverEvents() {
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            clock.runDue();
        }
    }

    platform::FakeClock clock;
    QObject owner;
    std::vector<std::string> journal;
};

TEST_F(AfterFirstExposeTest, WaitsForTheFirstPaintAndRunsOnce) {
    QWidget window;
    window.resize(200, 100);
    AfterFirstExpose::run(&window, &owner, note("deferred"));
    clock.runDue();
    EXPECT_TRUE(journal.empty()) << "ran before the window was shown";
    window.show();
    deliverEvents();
    EXPECT_EQ(journal, std::vector<std::string>{"deferred"});
    window.update();
    deliverEvents();
    clock.advance(AfterFirstExpose::kLatestSeconds * 2);
    EXPECT_EQ(journal, std::vector<std::string>{"deferred"}) << "ran again";
}

TEST_F(AfterFirstExposeTest, RunsWithoutAWindowOrAnExpose) {
    AfterFirstExpose::run(nullptr, &owner, note("no window"));
    EXPECT_TRUE(journal.empty()) << "ran inside the call";
    clock.runDue();
    EXPECT_EQ(journal, std::vector<std::string>{"no window"});

    QWidget neverShown;
    AfterFirstExpose::run(&neverShown, &owner, note("never exposed"));
    clock.advance(AfterFirstExpose::kLatestSeconds * 0.9);
    EXPECT_EQ(journal.size(), 1u);
    clock.advance(AfterFirstExpose::kLatestSeconds * 0.2);
    EXPECT_EQ(journal.back(), "never exposed");
}

TEST_F(AfterFirstExposeTest, AGoneOwnerDropsTheWork) {
    auto shortLived = std::make_unique<QObject>();
    QWidget neverShown;
    AfterFirstExpose::run(&neverShown, shortLived.get(), note("dropped"));
    shortLived.reset();
    clock.advance(AfterFirstExpose::kLatestSeconds * 2);
    EXPECT_TRUE(journal.empty());
}

}  // namespace

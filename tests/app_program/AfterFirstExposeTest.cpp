// Work held back until the launch's first window is on screen: it waits for the window's first
// paint, runs once, and still runs when there is no window or the window is never exposed.
#include "app/shell/program/AfterFirstExpose.h"

#include "platform/core/Clock.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, int& paints) : paints_(paints) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    int& paints_;
};

class AfterFirstExposeTest : public ::testing::Test {
protected:
    std::function<void()> note(const char* what) {
        return [this, what] { journal.push_back(what); };
    }
    // Turns the event loop (the window system's expose and the paint come through it) and runs the
    // main queue's due work, without moving the fake time, until `done` holds.
    bool deliverEventsUntil(const std::function<bool()>& done) {
        return testsupport::waitUntil([&] {
            clock.runDue();
            return done();
        });
    }

    platform::FakeClock clock;
    QObject owner;
    std::vector<std::string> journal;
};

TEST_F(AfterFirstExposeTest, WaitsForTheFirstPaintAndRunsOnce) {
    QWidget window;
    window.resize(200, 100);
    AfterFirstExpose::run(&window, &owner, note("deferred"));
    QCoreApplication::processEvents();
    clock.runDue();
    EXPECT_TRUE(journal.empty()) << "ran before the window was shown";
    window.show();
    ASSERT_TRUE(deliverEventsUntil([&] { return !journal.empty(); }));
    EXPECT_EQ(journal, std::vector<std::string>{"deferred"});
    int paints = 0;
    PaintCounter counter(window, paints);
    window.repaint();
    ASSERT_TRUE(deliverEventsUntil([&] { return paints > 0; }));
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

// Several watchers of termination signals at once: each gets the signals it watches, and a signal's
// handler stays while anyone still watches it.
#include "platform/core/TerminationSignals.h"
#include "tests/support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>
#include <memory>
#include <string>

using platform::TerminationSignals;

namespace {

struct Journal {
    void watch(TerminationSignals& watcher, char mark) {
        QObject::connect(&watcher, &TerminationSignals::received, &receiver, [this, mark] { entries += mark; });
    }
    // Turns the event loop until `count` entries came (or 5 s passed).
    void waitFor(std::size_t count) {
        testsupport::waitUntil([this, count] { return entries.size() >= count; });
    }
    QObject receiver;
    std::string entries;
};

bool hasDefaultHandler(int signalNumber) {
    struct sigaction current {};
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

}  // namespace

TEST(TerminationSignals, EachWatcherGetsTheSignalsItWatchesAndTheLastOneToGoPutsTheDefaultBack) {
    Journal journal;
    auto appEnd = std::make_unique<TerminationSignals>(std::initializer_list<int>{SIGTERM, SIGHUP});
    auto guard = std::make_unique<TerminationSignals>(std::initializer_list<int>{SIGTERM});
    journal.watch(*appEnd, 'a');
    journal.watch(*guard, 'g');

    ::raise(SIGTERM);
    journal.waitFor(2);
    EXPECT_EQ(journal.entries, "ag");
    ::raise(SIGHUP);
    journal.waitFor(3);
    EXPECT_EQ(journal.entries, "aga");

    appEnd.reset();  // the guard still watches SIGTERM; nobody watches SIGHUP any more
    EXPECT_FALSE(hasDefaultHandler(SIGTERM));
    EXPECT_TRUE(hasDefaultHandler(SIGHUP));
    ::raise(SIGTERM);
    journal.waitFor(4);
    EXPECT_EQ(journal.entries, "agag");

    guard.reset();
    EXPECT_TRUE(hasDefaultHandler(SIGTERM));
}

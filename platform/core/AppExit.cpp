#include "platform/core/AppExit.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <iostream>

namespace platform::AppExit {

namespace {

std::atomic<bool> asked{false};
std::atomic<int> askedCode{0};

}  // namespace

void exit(int code) {
    bool expected = false;
    if (!asked.compare_exchange_strong(expected, true)) return;
    askedCode.store(code);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // Queued even on the main thread: a loop that has not started yet ends as soon as it runs,
    // and a nested loop (a menu's tracking) ends with the main one.
    QMetaObject::invokeMethod(
        application, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

bool requested() { return asked.load(); }

int requestedCode() { return askedCode.load(); }

void resetForTesting() {
    asked.store(false);
    askedCode.store(0);
}

}  // namespace platform::AppExit

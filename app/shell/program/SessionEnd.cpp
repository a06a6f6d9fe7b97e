#include "app/shell/program/SessionEnd.h"

#include "platform/gui/Termination.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <csignal>

namespace {

void endForTheSystem() { platform::Termination::terminate(platform::Termination::Request::system); }

}  // namespace

SessionEnd::SessionEnd(QGuiApplication& application, QObject* parent)
    : QObject(parent), signals_({SIGTERM, SIGHUP, SIGINT}) {
    connect(&signals_, &platform::TerminationSignals::received, this, endForTheSystem);
    connect(&application, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) { endForTheSystem(); });
}

#include "platform/gui/Termination.h"

#include "platform/core/AppExit.h"

namespace platform::Termination {

namespace {

Rules& installedRules() {
    static Rules rules;
    return rules;
}

}  // namespace

void setRules(Rules rules) { installedRules() = std::move(rules); }

Reply terminate(Request request) {
    const Rules& rules = installedRules();
    const Reply reply = rules ? rules(request) : Reply::now;
    if (reply == Reply::now) AppExit::exit(0);
    return reply;
}

}  // namespace platform::Termination

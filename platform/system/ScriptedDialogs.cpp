#include "platform/system/ScriptedDialogs.h"

namespace platform {

namespace {

// The answer with a state for every check box of the request.
AlertResponse withEveryCheckbox(AlertResponse answer, const AlertRequest& request) {
    for (std::size_t i = answer.checkboxes.size(); i < request.checkboxes.size(); ++i)
        answer.checkboxes.push_back(request.checkboxes[i].on);
    return answer;
}

}  // namespace

AlertResponse ScriptedDialogs::runAlert(const AlertRequest& request) {
    alertsShown_.push_back(request);
    if (alertAnswers_.empty()) {
        ++unanswered_;
        return withEveryCheckbox({request.buttons.empty() ? 0 : request.buttons.size() - 1, false}, request);
    }
    AlertResponse answer = alertAnswers_.front();
    alertAnswers_.pop_front();
    return withEveryCheckbox(std::move(answer), request);
}

std::optional<std::vector<std::string>> ScriptedDialogs::runOpenPanel(const OpenPanelRequest& request) {
    panelsShown_.push_back(request);
    if (panelAnswers_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> answer;
    answer.swap(panelAnswers_.front());
    panelAnswers_.pop_front();
    return answer;
}

}  // namespace platform

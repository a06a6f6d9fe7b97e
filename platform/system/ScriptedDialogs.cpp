#include "platform/system/ScriptedDialogs.h"

namespace platform {

AlertResponse ScriptedDialogs::runAlert(const AlertRequest& request) {
    alertsShown_.push_back(request);
    if (alertAnswers_.empty()) {
        ++unanswered_;
        return {request.buttons.empty() ? 0 : request.buttons.size() - 1, false};
    }
    AlertResponse answer = alertAnswers_.front();
    alertAnswers_.pop_front();
    return answer;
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

#pragma once
// Dialogs for tests: answers are queued beforehand and every request is recorded. An alert with no
// queued answer closes with its last button and the check box off; a panel with none is cancelled.
// The request's check boxes that an answer does not give (all of them when it gives none) keep
// their opening state.
// Either case counts as unanswered, so a test can tell that something asked more than expected.
#include "platform/system/Dialogs.h"

#include <deque>

namespace platform {

class ScriptedDialogs : public Dialogs {
public:
    void queueAlertAnswer(AlertResponse answer) { alertAnswers_.push_back(answer); }
    void queueOpenPanelAnswer(std::optional<std::vector<std::string>> answer) {
        panelAnswers_.push_back(std::move(answer));
    }

    AlertResponse runAlert(const AlertRequest& request) override;
    std::optional<std::vector<std::string>> runOpenPanel(const OpenPanelRequest& request) override;

    const std::vector<AlertRequest>& alertsShown() const { return alertsShown_; }
    const std::vector<OpenPanelRequest>& panelsShown() const { return panelsShown_; }
    std::size_t unansweredCount() const { return unanswered_; }
    std::size_t pendingAnswerCount() const { return alertAnswers_.size() + panelAnswers_.size(); }

private:
    std::deque<AlertResponse> alertAnswers_;
    std::deque<std::optional<std::vector<std::string>>> panelAnswers_;
    std::vector<AlertRequest> alertsShown_;
    std::vector<OpenPanelRequest> panelsShown_;
    std::size_t unanswered_ = 0;
};

}  // namespace platform

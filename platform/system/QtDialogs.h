#pragma once
// Dialogs as Qt shows them: QMessageBox for alerts (the suppression button as its check box) and
// QFileDialog for open panels. Main thread only.
#include "platform/system/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
public:
    AlertResponse runAlert(const AlertRequest& request) override;
    std::optional<std::vector<std::string>> runOpenPanel(const OpenPanelRequest& request) override;
};

}  // namespace platform

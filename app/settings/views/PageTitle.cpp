#include "app/settings/views/PageTitle.h"

#include "app/ui/IconLabel.h"
#include "app/ui/Typography.h"

namespace {

constexpr int kTitlePixelSize = 24;

}  // namespace

ui::IconLabel* makePageTitle(const std::string& symbol, const QString& title, QWidget* parent) {
    auto* label = new ui::IconLabel(symbol, title, parent);
    label->setFont(ui::systemFont(kTitlePixelSize, QFont::Bold));
    return label;
}

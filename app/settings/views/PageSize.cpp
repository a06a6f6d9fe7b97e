#include "app/settings/views/PageSize.h"

#include "app/settings/views/SettingsView.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>

QSize pageSizeHint(const QWidget& page) {
    const QSize hint = page.layout() ? page.layout()->totalSizeHint() : QSize();
    if (!page.hasHeightForWidth()) return hint;
    const int width = std::max(hint.width(), SettingsView::kMaxPageFrameWidth);
    return {width, page.heightForWidth(width)};
}

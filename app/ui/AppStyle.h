#pragma once
// The app's widget style: Qt's own, except that the icon of a menu bar's overflow button is read
// only when that button first draws it. Every window's menu bar makes that button, hidden unless
// the menus overflow, and Qt reads its icon, a PNG by name, by loading each of its image plugins
// in turn, which would delay the first window for a picture that is almost never shown.
#include <QProxyStyle>

namespace ui {

class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace ui

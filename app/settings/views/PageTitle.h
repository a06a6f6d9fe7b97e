#pragma once
// The title of a settings page (the General page's, and an effect's or Shuffle's beside its hero
// picture): the page's symbol and name in the system font at 24 pixels, bold, the symbol drawn at
// the title's size on its first line.
#include <QString>

#include <string>

class QWidget;
namespace ui {
class IconLabel;
}

ui::IconLabel* makePageTitle(const std::string& symbol, const QString& title, QWidget* parent = nullptr);

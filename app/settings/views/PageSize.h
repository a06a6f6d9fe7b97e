#pragma once
// A page's preferred size in the settings window's detail column: as wide as a page may be there,
// and as tall as its content needs at that width. Word-wrapped texts make a page taller the
// narrower it is, and the column never makes a page shorter than its preferred height: a hint
// taken at the layout's own narrow width would leave blank space under a long page.
#include <QSize>

class QWidget;

QSize pageSizeHint(const QWidget& page);

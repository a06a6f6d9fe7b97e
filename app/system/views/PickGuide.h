#pragma once
// A read-only panel that shows how to pick Lumora by hand in the system's screen-saver settings:
// four numbered steps on the left, and on the right a miniature of the screen-saver pane, drawn
// here, with this product's tile highlighted and a pointer on it. Nothing in it can be clicked.
#include "app/ui/RoundedPanel.h"

#include <QRectF>

class PickGuide : public ui::RoundedPanel {
    Q_OBJECT
public:
    explicit PickGuide(QWidget* parent = nullptr);

    // The texts of the four steps, in order.
    static QStringList stepTexts();

    // Where the highlighted tile lies, in this panel's coordinates (after layout).
    QRectF productTileRect() const;

private:
    class Miniature;
    Miniature* miniature_;
};

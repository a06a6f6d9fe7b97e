#pragma once
// A plain widget that shows a layer tree (see LayerHost).
#include "platform/gui/Layer.h"

#include <QWidget>

namespace platform {

class LayerView : public QWidget {
    Q_OBJECT
public:
    explicit LayerView(QWidget* parent = nullptr);
    // The root layer, spanning the view's bounds.
    Layer& layer();
};

}  // namespace platform

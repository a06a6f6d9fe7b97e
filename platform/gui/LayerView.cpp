#include "platform/gui/LayerView.h"

#include "platform/gui/LayerHost.h"

namespace platform {

LayerView::LayerView(QWidget* parent) : QWidget(parent) { LayerHost::attach(this); }

Layer& LayerView::layer() { return LayerHost::attach(this); }

}  // namespace platform

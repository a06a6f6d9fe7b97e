#pragma once
// Makes any widget layer-backed: the widget gets a root layer that spans its bounds and is painted
// before the widget's own drawing, and every change in the tree repaints the widget. The root
// follows the widget's size at every resize event, every paint and every call below (a hidden
// widget gets no resize events until it is shown), and its resizing sublayers follow it.
#include "platform/gui/Layer.h"

#include <QObject>

class QWidget;

namespace platform {

class LayerHost : public QObject {
    Q_OBJECT
public:
    // The widget's root layer, created on the first call; it lives as long as the widget.
    static Layer& attach(QWidget* widget);
    // The widget's root layer, or null when the widget is not layer-backed.
    static Layer* layerOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayerHost(QWidget* widget);
    Layer& syncedRoot();
    QWidget* widget_;
    Layer root_;
};

}  // namespace platform

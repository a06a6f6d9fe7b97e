#pragma once
// A sample picture under the dim and tint the settings ask for (the tint over the picture, the black
// dim over the tint), at the ratio 1.6 with rounded corners and a faint border, captioned "Sample".
// It sits on a group's panel and paints that panel's ground around its corners itself, so a change
// of the grade repaints the sample alone and nothing behind it.
#include <QImage>
#include <QWidget>

#include <optional>

class SettingsModel;

class GradeSample : public QWidget {
    Q_OBJECT
public:
    // Redraws at every change of the model's values. No picture: plain gray.
    GradeSample(SettingsModel& model, std::optional<QImage> picture, QWidget* parent = nullptr);

    void setPicture(std::optional<QImage> picture);

private:
    class Layers;
    Layers* layers_;
};

#pragma once
// The corner logo: four logo settings ("logoMode", "logoCorner", "logoSize", "logoOpacity") turned
// into a description of the logo, and the click-through WatermarkView that shows it over a view.
#include "platform/core/Value.h"
#include "platform/saver/View.h"

#include <QImage>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Layer;
}

namespace NorvaWatermark {

struct Spec {
    QUrl image;            // the picture to show (a file URL)
    std::string corner;    // "tl", "tr", "bl", "br"; others land bottom right unless "t…" or "…l"
    double size = 5;       // logo height in percent of the view's height, 2...20
    double opacity = 0.6;  // 0.1...1
    bool operator==(const Spec&) const = default;
};

}  // namespace NorvaWatermark

// A click-through view that shows one logo picture in a corner, sized in proportion to the view's
// height and laid out again whenever the view's size or window changes.
class WatermarkView : public platform::View {
    Q_OBJECT

public:
    // Largest side of the decoded picture, in pixels.
    static constexpr int kMaxPicturePixels = 1024;

    // The view for a spec; nothing when the picture cannot be read or decoded.
    static std::unique_ptr<WatermarkView> make(const QRectF& frame, const NorvaWatermark::Spec& spec);

    // The layer that shows the picture.
    platform::Layer& logo() const { return *logo_; }
    const NorvaWatermark::Spec& spec() const { return spec_; }
    // Width divided by height of the decoded picture.
    double aspect() const { return aspect_; }

    void setFrameSize(const QSizeF& size) override;
    void viewDidMoveToWindow() override;
    void layout() override;

private:
    WatermarkView(const QRectF& frame, const NorvaWatermark::Spec& spec, const QImage& picture);

    NorvaWatermark::Spec spec_;
    double aspect_ = 1;
    platform::Layer* logo_ = nullptr;
};

namespace NorvaWatermark {

// The user's own logo: "custom-logo.png" in the shared folder, as a file URL.
QUrl customLogo();

// The logo the settings ask for; nothing when the mode shows none or its picture is missing.
std::optional<Spec> spec(const platform::Dictionary& values);

// Replaces any WatermarkView among the subviews of `view` with a new one above all subviews,
// spanning its bounds and resizing with it, and gives it (owned by `view`). Nothing when the
// settings ask for no logo or the picture cannot be decoded (an earlier logo is gone all the same).
WatermarkView* install(platform::View* view, const platform::Dictionary& values);

}  // namespace NorvaWatermark

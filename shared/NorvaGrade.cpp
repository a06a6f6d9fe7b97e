#include "shared/NorvaGrade.h"

#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/saver/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace NorvaGrade {

namespace {

constexpr double kDefaultStrength = 30;
// A tint at full strength covers this much.
constexpr double kFullStrengthAlpha = 0.7;

// The overlay: a click-through, layer-backed view holding the tint layer and the dim layer.
class GradeView : public platform::View {
public:
    explicit GradeView(const QRectF& frame) : View(frame) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        platform::LayerHost::attach(this);
    }
};

std::optional<platform::Value> valueFor(const platform::Dictionary& values, const char* key) {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

double percent(const platform::Dictionary& values, const char* key, double fallback) {
    return std::clamp(num(valueFor(values, key)).value_or(fallback), 0.0, 100.0);
}

void addFillLayer(platform::Layer& root, const QColor& colour) {
    auto layer = std::make_unique<platform::Layer>();
    layer->setFrame(root.bounds());
    layer->setResizesWithSuperlayer(true);
    layer->setBackgroundColor(colour);
    root.addSublayer(std::move(layer));
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A component as a whole number 0...255: limited to 0...1, halves rounded away from zero.
int byteOf(double component) { return int(std::lround(std::clamp(component, 0.0, 1.0) * 255.0)); }

}  // namespace

QColor defaultTint() { return QColor::fromRgbF(1.0f, 0.8f, 0.5f); }

std::optional<double> num(const std::optional<platform::Value>& value) {
    if (!value) return std::nullopt;
    return value->numberValue();
}

Layers layers(const platform::Dictionary& values) {
    Layers result;
    result.dim = percent(values, "dim", 0) / 100.0;
    result.tint = QColor(Qt::transparent);
    if (valueFor(values, "tintEnabled") == platform::Value(true)) {
        const double strength = percent(values, "tintStrength", kDefaultStrength);
        std::optional<QColor> base;
        if (auto text = valueFor(values, "tintColor"); text && text->isString()) base = color(text->stringValue());
        result.tint = base.value_or(defaultTint());
        result.tint.setAlphaF(float(strength / 100.0 * kFullStrengthAlpha));
    }
    return result;
}

platform::View* install(platform::View* view, const platform::Dictionary& values) {
    if (!view) return nullptr;
    const Layers grade = layers(values);
    if (grade.dim == 0 && grade.tint.alphaF() == 0) return nullptr;
    auto* overlay = new GradeView(view->bounds());
    overlay->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
    platform::Layer& root = platform::LayerHost::attach(overlay);
    addFillLayer(root, grade.tint);
    QColor dim(Qt::black);
    dim.setAlphaF(float(grade.dim));
    addFillLayer(root, dim);
    view->addSubview(overlay);
    return overlay;
}

std::string hex(const QColor& colour) {
    const bool isRgb = colour.spec() == QColor::Rgb || colour.spec() == QColor::ExtendedRgb;
    const QColor rgb = isRgb ? colour : colour.toRgb();
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byteOf(rgb.redF()), byteOf(rgb.greenF()), byteOf(rgb.blueF()));
    return text;
}

std::optional<QColor> color(const std::optional<std::string>& hex) {
    if (!hex) return std::nullopt;
    std::string_view text = *hex;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), isHexDigit)) return std::nullopt;
    const unsigned number = unsigned(std::stoul(std::string(text), nullptr, 16));
    return QColor::fromRgb(int((number >> 16) & 0xFF), int((number >> 8) & 0xFF), int(number & 0xFF));
}

}  // namespace NorvaGrade

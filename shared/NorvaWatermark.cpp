#include "shared/NorvaWatermark.h"

#include "shared/SharedFolder.h"

#include "platform/core/Files.h"
#include "platform/saver/Bundle.h"
#include "platform/system/MainBundle.h"

#include <algorithm>

namespace NorvaWatermark {

namespace {

// Lies in this code; finds the bundle that holds it.
const char kWatermarkToken = 0;

constexpr double kDefaultSize = 5;
constexpr double kDefaultOpacity = 60;

// The maker's logo: from the bundle that holds this code, else from the process's main bundle.
std::optional<std::string> makerLogo() {
    if (auto own = platform::Bundle::containing(&kWatermarkToken)) {
        if (auto path = own->resource("zindle-logo", "png")) return path;
    }
    if (auto main = platform::MainBundle::bundle()) return main->resource("zindle-logo", "png");
    return std::nullopt;
}

const platform::Value* valueFor(const platform::Dictionary& values, const char* key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

double number(const platform::Dictionary& values, const char* key, double fallback) {
    const platform::Value* value = valueFor(values, key);
    return value ? value->numberValue().value_or(fallback) : fallback;
}

std::string text(const platform::Dictionary& values, const char* key, const char* fallback) {
    const platform::Value* value = valueFor(values, key);
    return value ? value->stringValue().value_or(fallback) : fallback;
}

}  // namespace

QUrl customLogo() { return QUrl::fromLocalFile(QString::fromStdString(SharedFolder::customLogo())); }

std::optional<Spec> spec(const platform::Dictionary& values) {
    const std::optional<std::string> maker = makerLogo();
    Spec result;
    result.corner = text(values, "logoCorner", "br");
    result.size = std::clamp(number(values, "logoSize", kDefaultSize), 2.0, 20.0);
    const double opacity = number(values, "logoOpacity", kDefaultOpacity);
    result.opacity = opacity <= 10 ? 0.1 : std::min(opacity, 100.0) / 100.0;
    const std::string mode = text(values, "logoMode", "none");
    if (mode == "zindle") {
        if (!maker) return std::nullopt;
        result.image = QUrl::fromLocalFile(QString::fromStdString(*maker));
        return result;
    }
    if (mode == "custom") {
        if (!platform::Files::exists(SharedFolder::customLogo())) return std::nullopt;
        result.image = customLogo();
        return result;
    }
    return std::nullopt;
}

WatermarkView* install(platform::View* view, const platform::Dictionary& values) {
    if (!view) return nullptr;
    for (platform::View* subview : view->subviews()) {
        if (auto* logo = qobject_cast<WatermarkView*>(subview)) {
            logo->removeFromSuperview();
            delete logo;
        }
    }
    const std::optional<Spec> wanted = spec(values);
    if (!wanted) return nullptr;
    std::unique_ptr<WatermarkView> logo = WatermarkView::make(view->bounds(), *wanted);
    if (!logo) return nullptr;
    logo->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
    view->addSubview(logo.get());
    return logo.release();
}

}  // namespace NorvaWatermark

#include "app/ui/FontWarmUp.h"

#include "app/ui/Typography.h"

#include <QFontMetrics>
#include <QString>

#include <future>

namespace ui::FontWarmUp {

namespace {

// Every text style's font measures a text, which loads its font engine for Latin script.
void openStyleFonts() {
    for (const TextStyle style :
         {TextStyle::body, TextStyle::headline, TextStyle::title, TextStyle::callout, TextStyle::caption}) {
        (void)QFontMetrics(font(style)).horizontalAdvance(QStringLiteral("Aa 0%"));
    }
}

std::future<void>& opening() {
    static std::future<void> started;
    return started;
}

}  // namespace

void start() {
    if (!opening().valid()) opening() = std::async(std::launch::async, openStyleFonts);
}

void finish() {
    if (opening().valid()) opening().get();
}

}  // namespace ui::FontWarmUp

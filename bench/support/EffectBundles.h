#pragma once
// Effect bundles for discovery benchmarks: Info.plist-only bundles like the suite's effects, with
// their identity, a description and eight options, split between the saver's and the user's
// effect folders of the current home.
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QImage>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

inline std::string saverEffects() { return platform::Paths::inHome("Library/Screen Savers/Lumora.saver/Contents/Resources/Effects"); }
inline std::string userEffects() { return platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects"); }

// An Info.plist like the suite's effects declare: identity, description and eight options.
inline std::string infoPlist(int index) {
    const std::string id = "com.norvaworks.savers.bench.effect" + std::to_string(index);
    auto option = [](const std::vector<std::pair<std::string, std::string>>& items) {
        std::string text = "<dict>";
        for (const auto& [key, value] : items) text += "<key>" + key + "</key><string>" + value + "</string>";
        return text + "</dict>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>CFBundleIdentifier</key><string>" + id + "</string>\n"
           "<key>CFBundleDisplayName</key><string>Effect " + std::to_string(index) + "</string>\n"
           "<key>CFBundleExecutable</key><string>Effect</string>\n"
           "<key>NSPrincipalClass</key><string>EffectView</string>\n"
           "<key>NorvaDescription</key><string>A benchmark effect that draws nothing at all.</string>\n"
           "<key>NorvaOptions</key><array>\n" +
           option({{"key", "marblesStyle"}, {"type", "segmented"}, {"choices", "glass|chrome|billiard|planets|sports"},
                   {"labels", "Glass|Chrome|Billiard|Planets|Sports"}, {"default", "glass"}}) +
           option({{"key", "marblesSports"}, {"type", "segmented"}, {"choices", "mixed|tennis|golf"}}) +
           option({{"key", "marblesCount"}, {"type", "slider"}, {"min", "3"}, {"max", "30"}, {"default", "12"}}) +
           option({{"key", "marblesSize"}, {"type", "slider"}, {"min", "50"}, {"max", "200"}, {"default", "100"}}) +
           option({{"key", "marblesEdges"}}) +
           option({{"key", "benchMessage" + std::to_string(index)}, {"type", "text"}, {"default", "Back soon"}, {"lines", "2"},
                   {"title", "Message"}, {"icon", "text.bubble"}}) +
           option({{"key", "benchFont" + std::to_string(index)}, {"type", "segmented"}, {"fonts", "installed"},
                   {"sampleKey", "benchMessage" + std::to_string(index)}}) +
           option({{"key", "benchSpeed" + std::to_string(index)}, {"type", "slider"}, {"visibleWhen", "marblesStyle=glass"}}) +
           "</array>\n</dict>\n</plist>\n";
}

// Bundles 0, 3, 6, ... in the saver's folder, the others in the user's folder.
inline void makeBundles(int count, bool withPreviews) {
    QImage picture(480, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < count; ++i) {
        const std::string bundle =
            platform::Paths::join(i % 3 == 0 ? saverEffects() : userEffects(), "Effect" + std::to_string(i) + ".effect");
        platform::Files::createFolders(bundle + "/Contents/Resources");
        platform::Files::writeAtomically(bundle + "/Contents/Info.plist", infoPlist(i));
        if (withPreviews) picture.save(QString::fromStdString(bundle + "/Contents/Resources/preview.jpg"), "JPG");
    }
}

}  // namespace benchsupport

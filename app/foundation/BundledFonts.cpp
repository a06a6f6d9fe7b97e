#include "app/foundation/BundledFonts.h"

#include "app/foundation/BundledFontsNames.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <set>

namespace BundledFonts {

namespace {

struct State {
    std::vector<std::string> families;
    std::set<std::string> done;  // font file paths already registered
};

State& state() {
    static State* instance = new State;
    return *instance;
}

bool isFontFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf";
}

// The font system needs the GUI application; without one (a command-line mode) only the names
// are recorded.
void registerWithFontSystem(const std::string& bytes) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QFontDatabase::addApplicationFontFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void addFamily(std::string family) {
    std::vector<std::string>& families = state().families;
    if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(std::move(family));
}

}  // namespace

const std::vector<std::string>& families() { return state().families; }

void registerFonts(const std::string& effect) {
    const std::string folder = platform::Paths::join(effect, "Contents/Resources/Fonts");
    for (const std::string& name : platform::Files::listFolder(folder)) {
        if (!isFontFileName(name)) continue;
        const std::string path = platform::Paths::join(folder, name);
        if (!state().done.insert(path).second) continue;

        const auto bytes = platform::Files::readBounded(path, kMaxFontBytes);
        if (!bytes) continue;
        registerWithFontSystem(*bytes);
        for (std::string& family : familyNames(*bytes)) addFamily(std::move(family));
    }
}

}  // namespace BundledFonts

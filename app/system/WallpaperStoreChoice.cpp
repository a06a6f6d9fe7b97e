#include "app/system/WallpaperStoreChoice.h"

#include "app/system/InstallerFileOperations.h"
#include "app/system/WallpaperStoreURL.h"
#include "platform/system/FileURL.h"

#include <QChar>
#include <QList>
#include <QString>

namespace WallpaperStoreChoice {

using Installer::Selection;
using platform::PlistData;
using platform::PlistDict;
using platform::PlistNode;

namespace {

void removeEvery(std::string& text, std::string_view piece) {
    std::string result;
    std::size_t start = 0;
    for (auto found = text.find(piece); found != std::string::npos; found = text.find(piece, start)) {
        result.append(text, start, found - start);
        start = found + piece.size();
    }
    result.append(text, start);
    text = std::move(result);
}

bool namesThisProduct(const std::string& name) {
    QString folded = QString::fromStdString(name).toLower();
    folded.remove(QLatin1Char(' '));
    return folded.startsWith(QLatin1String("norvasavers")) || folded.startsWith(QLatin1String("lumora"));
}

// First letter of every word upper case, the rest lower case; words are parted by white space.
std::string capitalized(const std::string& text) {
    std::u32string result;
    bool wordStart = true;
    for (char32_t c : QString::fromStdString(text).toUcs4()) {
        result.push_back(wordStart ? QChar::toUpper(c) : QChar::toLower(c));
        wordStart = QChar::isSpace(c);
    }
    return QString::fromUcs4(result.data(), static_cast<qsizetype>(result.size())).toStdString();
}

Selection describeLocation(const std::string& location, const std::string& installedPath) {
    const auto url = WallpaperStoreURL::parseURL(location);
    const std::string encodedName = url ? WallpaperStoreURL::encodedLastComponent(*url) : location;
    const std::string name = WallpaperStoreURL::decodeText(encodedName).value_or(location);
    const auto path = url ? WallpaperStoreURL::decodedPath(*url) : std::nullopt;
    // A relative path is never looked up against the current folder: it names nothing that exists.
    const bool exists = path && !path->empty() && path->front() == '/' && Installer::FileOperations::isPresent(*path);
    if (path && *path == installedPath && exists) return Selection::ours();
    if (namesThisProduct(name)) return Selection::stale();
    if (url && !exists) return Selection::stale();
    std::string shown = name;
    removeEvery(shown, ".saver");
    removeEvery(shown, ".appex");
    return Selection::other(std::move(shown));
}

Selection describeProvider(const std::string& provider) {
    std::string lastPiece;
    std::size_t start = 0;
    while (start <= provider.size()) {
        auto dot = provider.find('.', start);
        if (dot == std::string::npos) dot = provider.size();
        if (dot > start) lastPiece = provider.substr(start, dot - start);
        start = dot + 1;
    }
    return Selection::other(lastPiece.empty() ? provider : capitalized(lastPiece));
}

}  // namespace

Selection describe(const PlistDict* choice, const std::string& installedPath) {
    if (platform::WallpaperStore::isDefaultChoice(choice)) return Selection::appleDefault();
    if (const auto location = platform::WallpaperStore::configuredLocation(*choice))
        return describeLocation(*location, installedPath);
    return describeProvider(choice->find("Provider")->string().value());  // not the default: it has one
}

std::optional<std::string> screenSaverConfiguration(const std::string& saverPath) {
    PlistDict module;
    module.set("relative", PlistNode(platform::FileURL::fromPath(saverPath)));
    PlistDict configuration;
    configuration.set("module", PlistNode(std::move(module)));
    return platform::Plist::write(PlistNode(std::move(configuration)), platform::Plist::Format::Binary);
}

PlistNode screenSaverChoice(std::string configuration) {
    PlistDict choice;
    choice.set("Configuration", PlistNode(PlistData{std::move(configuration)}));
    choice.set("Files", PlistNode(platform::PlistArray{}));
    choice.set("Provider", PlistNode(std::string(platform::WallpaperStore::kScreenSaverProvider)));
    return PlistNode(std::move(choice));
}

}  // namespace WallpaperStoreChoice

#include "platform/gui/Workspace.h"

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/gui/Screens.h"
#include "platform/gui/SystemSettingsPane.h"

#include <QDesktopServices>

#include <mutex>

namespace platform::Workspace {

const std::string kDesktopPicturesDomain = "com.norvaworks.savers.platform.desktop";

namespace {

constexpr const char* kDefaultEntry = "default";

std::mutex& openerMutex() {
    static std::mutex mutex;
    return mutex;
}

ScopedOpener::Opener& installedOpener() {
    static ScopedOpener::Opener opener;
    return opener;
}

std::string entryKey(const QScreen* screen) {
    return screen ? std::to_string(Screens::displayID(screen)) : kDefaultEntry;
}

std::optional<std::string> pictureEntry(const std::string& key) {
    auto value = Preferences::value(key, kDesktopPicturesDomain, Preferences::Host::Any);
    auto path = value ? value->string() : std::nullopt;
    if (!path || path->empty() || path->front() != '/') return std::nullopt;
    return path;
}

}  // namespace

bool openURL(const QUrl& url) {
    if (SystemSettingsPane::refuse(url)) return false;
    ScopedOpener::Opener opener;
    {
        std::lock_guard lock(openerMutex());
        opener = installedOpener();
    }
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

ScopedOpener::ScopedOpener(Opener opener) {
    std::lock_guard lock(openerMutex());
    previous_ = std::exchange(installedOpener(), std::move(opener));
}

ScopedOpener::~ScopedOpener() {
    std::lock_guard lock(openerMutex());
    installedOpener() = std::move(previous_);
}

QUrl desktopImageURL(const QScreen* screen) {
    if (!screen) return {};
    auto path = pictureEntry(entryKey(screen));
    if (!path) path = pictureEntry(kDefaultEntry);
    return path ? QUrl::fromLocalFile(QString::fromStdString(*path)) : QUrl();
}

bool setDesktopImageURL(const QScreen* screen, const QUrl& url) {
    std::optional<PlistNode> value;
    if (!url.isEmpty()) {
        if (!url.isLocalFile() || !url.toLocalFile().startsWith(QLatin1Char('/'))) return false;
        value = PlistNode(url.toLocalFile().toStdString());
    }
    return Preferences::setValue(entryKey(screen), std::move(value), kDesktopPicturesDomain,
                                 Preferences::Host::Any);
}

}  // namespace platform::Workspace

#include "platform/gui/Workspace.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/gui/Screens.h"
#include "platform/gui/SystemSettingsPane.h"

#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <unistd.h>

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

// The user's own Trash, "$XDG_DATA_HOME/Trash".
std::string homeTrashFolder() {
    return Paths::join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(), "Trash");
}

// QFile::moveToTrash makes only the last folder of the user's Trash; when it cannot, Qt 6.4 moves
// the file into "files" under the working folder instead. So the Trash with its "files" and
// "info" folders (mode 0700) is made first.
bool makeTrashFolders(const std::string& trash) {
    for (const char* part : {"files", "info"}) {
        const std::string folder = Paths::join(trash, part);
        if (!Files::createFolders(folder)) return false;
    }
    return ::chmod(trash.c_str(), 0700) == 0;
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

void recycle(const std::string& path, std::function<void(const Status&)> done) {
    Status outcome;
    const std::string trash = homeTrashFolder();
    if (!Files::exists(path)) {
        outcome = Failure{"cannot move " + path + " to the Trash: it does not exist"};
    } else if (!makeTrashFolders(trash)) {
        outcome = Failure{"cannot move " + path + " to the Trash: the Trash folder " + trash + " cannot be made"};
    } else {
        QFile file(QString::fromStdString(path));
        if (!file.moveToTrash())
            outcome = Failure{"cannot move " + path + " to the Trash: " + file.errorString().toStdString()};
    }
    MainQueue::async(nullptr, [done = std::move(done), outcome] {
        if (done) done(outcome);
    });
}

}  // namespace platform::Workspace

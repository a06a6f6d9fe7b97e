#include "app/shell/windows/HelpLinks.h"

#include <filesystem>
#include <system_error>

namespace HelpLinks {

namespace {

// Whether the file, with every symbolic link and "." or ".." resolved, lies inside the folder.
bool liesInside(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return false;
    const fs::path target = fs::weakly_canonical(path, error);
    if (error) return false;
    const std::string rootText = root.string() + "/";
    return target.string().compare(0, rootText.size(), rootText) == 0;
}

}  // namespace

Destination of(const QUrl& url, const std::string& helpFolder) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return Destination::webBrowser;
    if (scheme != QLatin1String("file") || !url.host().isEmpty()) return Destination::nowhere;
    const QString path = url.toLocalFile();
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/'))) return Destination::nowhere;
    return liesInside(path.toStdString(), helpFolder) ? Destination::helpWindow : Destination::nowhere;
}

}  // namespace HelpLinks

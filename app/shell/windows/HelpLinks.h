#pragma once
// Where a link of the help pages may lead: files inside the Help folder are shown in the help
// window; web addresses go to the desktop's browser; everything else (files elsewhere, also
// through "../" or a symbolic link that leaves the folder, and other schemes) goes nowhere.
#include <QUrl>

#include <string>

namespace HelpLinks {

enum class Destination { helpWindow, webBrowser, nowhere };

// `url` is absolute (already resolved against the page it appears on).
Destination of(const QUrl& url, const std::string& helpFolder);

}  // namespace HelpLinks

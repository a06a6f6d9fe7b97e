#include "app/shell/windows/HelpBrowser.h"

#include "app/shell/windows/HelpLinks.h"
#include "platform/gui/Workspace.h"

namespace {

constexpr int kPageMargin = 28;

}  // namespace

HelpBrowser::HelpBrowser(std::string helpFolder, QWidget* parent)
    : QTextBrowser(parent), helpFolder_(std::move(helpFolder)) {
    setOpenLinks(true);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(kPageMargin);
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    const QUrl resolved = url.isRelative() && source().isValid() ? source().resolved(url) : url;
    switch (HelpLinks::of(resolved, helpFolder_)) {
    case HelpLinks::Destination::helpWindow: QTextBrowser::doSetSource(resolved, type); return;
    case HelpLinks::Destination::webBrowser: platform::Workspace::openURL(resolved); return;
    case HelpLinks::Destination::nowhere: return;
    }
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl resolved = name.isRelative() && source().isValid() ? source().resolved(name) : name;
    if (HelpLinks::of(resolved, helpFolder_) != HelpLinks::Destination::helpWindow) {
        // Empty, not null: a null answer would make the document read the file itself.
        return QByteArray("");
    }
    return QTextBrowser::loadResource(type, resolved);
}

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

QUrl HelpBrowser::resolved(const QUrl& link) const {
    return link.isRelative() && source().isValid() ? source().resolved(link) : link;
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    const QUrl target = resolved(url);
    switch (HelpLinks::of(target, helpFolder_)) {
    case HelpLinks::Destination::helpWindow: QTextBrowser::doSetSource(target, type); return;
    case HelpLinks::Destination::webBrowser: platform::Workspace::openURL(target); return;
    case HelpLinks::Destination::nowhere: return;
    }
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl target = resolved(name);
    if (HelpLinks::of(target, helpFolder_) != HelpLinks::Destination::helpWindow) {
        // Empty, not null: a null answer would make the document read the file itself.
        return QByteArray("");
    }
    return QTextBrowser::loadResource(type, target);
}

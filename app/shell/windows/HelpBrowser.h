#pragma once
// The help window's page view: shows pages and loads their style sheets and pictures only from
// inside the Help folder; a web link is handed to the desktop's browser, any other link is not
// followed.
#include <QTextBrowser>

#include <string>

class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(std::string helpFolder, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;

private:
    // A link of the page shown, made absolute against that page.
    QUrl resolved(const QUrl& link) const;

    const std::string helpFolder_;
};

#pragma once
// A credit of the About window: a borderless link button around its label (the content widget,
// which it owns). Clicking it hands the URL to the desktop's browser. While the pointer is over it
// the label's texts take the accent colour and are underlined, and the pointer is the pointing
// hand (set on this widget alone, never on the application's cursor stack).
#include <QAbstractButton>
#include <QUrl>

class AboutCredit : public QAbstractButton {
    Q_OBJECT

public:
    // `help` is the tooltip; an empty help shows the URL's host, or the whole URL without one.
    AboutCredit(QUrl url, const QString& help, QWidget* content, QWidget* parent = nullptr);

    static QString tooltip(const QUrl& url, const QString& help);

    const QUrl& url() const { return url_; }
    bool isHovering() const { return hovering_; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovering(bool hovering);
    void applyLook();

    QUrl url_;
    QWidget* content_;
    bool hovering_ = false;
};

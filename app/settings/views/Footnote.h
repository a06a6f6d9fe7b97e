#pragma once
// The note that closes the General, effect and Shuffle pages.
#include <QWidget>

class Footnote : public QWidget {
    Q_OBJECT
public:
    explicit Footnote(QWidget* parent = nullptr);
    // "Changes apply the next time the screen saver starts. Pick Lumora in System Settings →
    // Screen Saver."
    static QString text();
};

#pragma once
// Tells when the display configuration changes (a screen added or removed, a screen moved or
// resized) and when the active virtual desktop changes, as far as a window manager publishes it in
// the root window's _NET_CURRENT_DESKTOP. Signals come on the thread the watcher lives in. Screen
// changes are reported only when a QGuiApplication exists at construction.
#include <QObject>

#include <memory>

class QScreen;

namespace platform {

namespace x11 {
class RootPropertyWatcher;
}

class DisplayChangeWatcher : public QObject {
    Q_OBJECT
public:
    explicit DisplayChangeWatcher(QObject* parent = nullptr);
    ~DisplayChangeWatcher() override;

    // False when no X display could be opened: spaceChanged() then never comes.
    bool watchesSpaces() const;

signals:
    void screensChanged();
    void spaceChanged();

private:
    void watchScreen(QScreen* screen);

    std::unique_ptr<x11::RootPropertyWatcher> currentDesktop_;
};

}  // namespace platform

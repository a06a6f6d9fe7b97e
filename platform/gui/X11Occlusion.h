#pragma once
// What the X server tells about one top-level window's coverage, which Qt does not pass on: its
// VisibilityNotify events (fully obscured by other windows, or not) and the window manager's
// _NET_WM_STATE_HIDDEN in the window's _NET_WM_STATE. Only on the xcb platform. Main thread only.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QWidget;

namespace platform {

class X11Occlusion : public QObject, public QAbstractNativeEventFilter {
public:
    // Whether the window is covered: fully obscured or hidden by the window manager.
    using Report = std::function<void(bool covered)>;

    // A watcher of `window` (a top-level widget) owned by `parent`, reporting each change of
    // coverage; nullptr when the app does not run on X11.
    static X11Occlusion* follow(QWidget* window, Report report, QObject* parent);
    ~X11Occlusion() override;

    // Asks the server for the window's visibility and property events, on the native window the
    // widget's QWindow has now (its owner calls it at each show). Does nothing while there is no
    // native window.
    void watchNativeWindow();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11Occlusion(QWidget* window, Report report, QObject* parent, void* connection);
    void selectEvents(std::uint32_t native);
    bool readHidden() const;
    void update();

    QPointer<QWidget> window_;
    Report report_;
    void* connection_;  // the xcb_connection_t Qt uses
    std::uint32_t nativeWindow_ = 0;
    std::uint32_t netWmState_ = 0;
    std::uint32_t netWmStateHidden_ = 0;
    bool obscured_ = false;
    bool hidden_ = false;
    bool covered_ = false;
};

}  // namespace platform

#pragma once
// The part of a window manager that minimising needs, for tests on X11, where Xvfb runs none: when
// a client asks for a window's iconic state (ICCCM WM_CHANGE_STATE, as Qt's showMinimized() sends
// it), the window is unmapped and its WM_STATE becomes Iconic; when the client maps it again, its
// WM_STATE becomes Normal. It neither redirects nor places windows. It listens on a connection of
// its own to Qt's display, read through the event loop. Off X11 it does nothing. Main thread only.
#include <QObject>

#include <cstdint>
#include <memory>
#include <set>

class QSocketNotifier;
class QWidget;
struct xcb_connection_t;

namespace testsupport {

class MinimisingWindowManager : public QObject {
public:
    MinimisingWindowManager();
    ~MinimisingWindowManager() override;

    // Whether it runs (the app is on X11 and the display could be reached).
    bool isRunning() const { return connection_ != nullptr; }

    // On X11, whether the window's native window is mapped and viewable; elsewhere, whether the
    // window is visible and not minimised.
    static bool isViewable(const QWidget& window);

private:
    void readEvents();
    void iconify(std::uint32_t window);
    void setState(std::uint32_t window, std::uint32_t state);

    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::uint32_t changeState_ = 0;
    std::uint32_t wmState_ = 0;
    std::set<std::uint32_t> iconic_;
};

}  // namespace testsupport

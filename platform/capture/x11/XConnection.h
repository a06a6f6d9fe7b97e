#pragma once
// The process's own X connection for work off the main thread (capture, idle time). It is opened
// from $DISPLAY at first use, kept open for the life of the process, and used by one thread at a
// time: a Lease holds it exclusively while it lives.
#include <memory>
#include <mutex>

typedef struct _XDisplay Display;

namespace platform::x11 {

class DisplayGeometry;
class ShmFrames;

class XConnection {
public:
    class Lease {
    public:
        // Null when no X display can be opened ($DISPLAY unset or unreachable).
        Display* display() const { return connection_.display_; }
        explicit operator bool() const { return display() != nullptr; }
        // The shared-memory stills of this connection; null when MIT-SHM cannot be used.
        ShmFrames* sharedMemoryFrames() const;
        // The displays of this connection as last asked (made at the first call); null without a
        // display.
        DisplayGeometry* displayGeometry() const;

    private:
        friend class XConnection;
        explicit Lease(XConnection& connection);
        std::unique_lock<std::mutex> lock_;
        XConnection& connection_;
    };

    // Waits until no other thread uses the connection, opening it when needed.
    static Lease lease();

    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

private:
    XConnection();
    ~XConnection();
    void openIfNeeded();

    std::mutex mutex_;
    Display* display_ = nullptr;
    // Made at the first sharedMemoryFrames(), which lives with the capture code (it needs QtGui):
    // the connection itself needs only Xlib, so that processes without QtGui can use it.
    std::unique_ptr<ShmFrames, void (*)(ShmFrames*)> shmFrames_{nullptr, nullptr};
    bool triedShmFrames_ = false;
    // Made at the first displayGeometry(), which lives apart (XConnectionGeometry.cpp) for the same
    // reason: it speaks in Qt's rectangles, and processes without Qt use the connection too.
    std::unique_ptr<DisplayGeometry, void (*)(DisplayGeometry*)> displayGeometry_{nullptr, nullptr};
};

}  // namespace platform::x11

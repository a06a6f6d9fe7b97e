#include "platform/capture/x11/RootPropertyWatcher.h"

#include "platform/capture/x11/OpenDisplay.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>

namespace platform::x11 {

RootPropertyWatcher::RootPropertyWatcher(const char* propertyName, QObject* parent) : QObject(parent) {
    display_ = openDisplay();
    if (!display_) return;
    // Created when missing: a window manager that starts later sets it under this same atom.
    property_ = XInternAtom(display_, propertyName, False);
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    XFlush(display_);
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &RootPropertyWatcher::readEvents);
}

RootPropertyWatcher::~RootPropertyWatcher() {
    notifier_.reset();
    if (display_) XCloseDisplay(display_);
}

void RootPropertyWatcher::readEvents() {
    bool sawChange = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == property_) sawChange = true;
    }
    if (sawChange) emit changed();
}

}  // namespace platform::x11

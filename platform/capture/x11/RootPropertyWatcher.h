#pragma once
// Reports changes of one property of the X root window (set, changed or deleted). It listens on a
// connection of its own, read on the thread the watcher lives in. Without an X display it never
// reports.
#include <QObject>

#include <memory>

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace platform::x11 {

class RootPropertyWatcher : public QObject {
    Q_OBJECT
public:
    explicit RootPropertyWatcher(const char* propertyName, QObject* parent = nullptr);
    ~RootPropertyWatcher() override;

    bool isWatching() const { return display_ != nullptr; }

signals:
    void changed();

private:
    void readEvents();

    Display* display_ = nullptr;
    unsigned long property_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform::x11

#pragma once
// Says when a window is closed or hidden (a preview window closed by the user, a sheet ended by
// its buttons).
#include <QObject>

class QWidget;

namespace engine {

class WindowClosedWatcher : public QObject {
    Q_OBJECT

public:
    explicit WindowClosedWatcher(QWidget* window, QObject* parent = nullptr);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace engine

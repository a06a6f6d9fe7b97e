#pragma once
// Watches the engine's windows for the input that ends a screen-saver run: a key, a click or a real
// mouse movement (see MouseMoveJudge). It filters the windows' own events, ahead of any widget, so
// a saver view cannot swallow them.
#include "engine/MouseMoveJudge.h"

#include <QObject>

class QWindow;

namespace engine {

class InputEndWatcher : public QObject {
    Q_OBJECT

public:
    explicit InputEndWatcher(MouseMoveJudge judge, QObject* parent = nullptr);

    void watch(QWindow* window);

signals:
    // Once, with "key", "click" or "mouse movement".
    void inputEnded(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(const QString& reason);

    MouseMoveJudge judge_;
    bool ended_ = false;
};

}  // namespace engine

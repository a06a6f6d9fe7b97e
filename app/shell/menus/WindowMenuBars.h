#pragma once
// Gives the app's windows their menu bar: the first time a chosen top-level window is shown, a menu
// bar filled by the caller goes at the top of its layout. A window without a layout, or whose
// layout has a menu bar already, is left alone. Main thread only.
#include <QObject>

#include <functional>

class QMenuBar;
class QWidget;

class WindowMenuBars : public QObject {
    Q_OBJECT

public:
    using Wants = std::function<bool(const QWidget& window)>;
    using Fill = std::function<void(QMenuBar& bar)>;

    // Watches the application's windows for as long as this object lives.
    WindowMenuBars(Wants wants, Fill fill, QObject* parent = nullptr);
    ~WindowMenuBars() override;

    // Puts a menu bar into the window now, under the same rules as on its first show.
    void install(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Wants wants_;
    Fill fill_;
};

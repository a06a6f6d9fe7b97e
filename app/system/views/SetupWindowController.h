#pragma once
// The first-run setup window: built on the first show() and kept, with the controller's own
// SetupModel behind it. Every show() brings the app, as a regular app, and the window to the front
// (back from minimised), then starts the model (install or update on the thread pool, the
// screen-saver step saying "Installing…" meanwhile, then a refresh every 2.0 s until the window
// closes).
// "Done" marks setup done, registers the login item again when open-at-login is on, closes the
// window and runs onDone; closing the window any way stops the refresh and marks setup done when
// the saver is installed. Main thread only.
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class SetupModel;

class SetupWindowController : public QObject {
    Q_OBJECT

public:
    // No window yet, a new model, onDone doing nothing.
    explicit SetupWindowController(QObject* parent = nullptr);
    // The same with the given model (a model with another install work, in tests).
    explicit SetupWindowController(std::shared_ptr<SetupModel> model, QObject* parent = nullptr);
    ~SetupWindowController() override;

    void show();

    // The window's native id; none before the first show().
    std::optional<unsigned long long> windowNumber() const;
    // The window exists and is shown.
    bool isVisible() const;
    // The window, null before the first show() (pictures of it, tests).
    QWidget* window() const { return window_; }

    // Run after "Done".
    std::function<void()> onDone = [] {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void windowWillClose();
    void done();

    QPointer<QWidget> window_;
    std::shared_ptr<SetupModel> model_;
};

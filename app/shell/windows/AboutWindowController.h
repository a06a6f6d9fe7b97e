#pragma once
// The About window: the app's icon, name and version, the two credits and the copyright line,
// built on the first show() and kept. Showing it makes the app a regular app and brings the window
// to the front, back from minimised; closing it makes the app an accessory app again unless another
// visible window can become the main window. Main thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>


class AboutWindowController : public QObject {
    Q_OBJECT

public:
    explicit AboutWindowController(QObject* parent = nullptr);
    ~AboutWindowController() override;

    void show();
    // The window's number; none before the first show().
    std::optional<unsigned long long> windowNumber() const;
    // The window; null before the first show().
    QWidget* window() const { return window_; }

    // Takes the window's picture (null: there is no window) into the path and ends the process.
    using Photograph = std::function<void(QWidget* window, const std::string& pngPath)>;

    // "--about-shot": shows a new About window in the light or dark look, kept above the app's
    // other windows, and about 1.2 s later hands it to `photograph`; without one, its picture is
    // written to the path then and the process ends (status 0 when the picture was written).
    // Gives the new controller, which lives until the event loop ends.
    static AboutWindowController* screenshot(const std::string& pngPath, bool dark, Photograph photograph = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void windowWillClose();

    QPointer<QWidget> window_;
};

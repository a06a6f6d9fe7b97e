#pragma once
// The About window: the app's icon, name and version, the two credits and the copyright line,
// built on the first show() and kept. Showing it makes the app a regular app and brings the window
// to the front, back from minimised; closing it makes the app an accessory app again unless another
// visible window can become the main window. Main thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>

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

    // "--about-shot": shows a new About window in the light or dark look, writes its picture to
    // the path about 1.2 s later and ends the process (status 0 when the picture was written).
    static void screenshot(const std::string& pngPath, bool dark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void windowWillClose();

    QPointer<QWidget> window_;
};

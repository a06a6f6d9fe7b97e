#pragma once
// A window's frame kept in the app's standard defaults under "NSWindow Frame <name>" as the text
// "<x> <y> <width> <height> <screen x> <screen y> <screen width> <screen height> ", written each
// time the window is moved or resized and when it is hidden, and put back by restore() in this or
// a later run. Main thread only.
#include <QObject>
#include <QRect>

#include <optional>
#include <string>

class QWidget;

class WindowFrameAutosave : public QObject {
    Q_OBJECT
public:
    // Watches `window` from now on; its frame is written at once only when it changes.
    WindowFrameAutosave(QWidget* window, std::string name);

    // The defaults key of the frame.
    std::string key() const;
    // The stored frame; nothing when none is stored or it cannot be read.
    std::optional<QRect> stored() const;
    // Gives the window the stored frame, at least its minimum size; a frame that lies on no screen
    // keeps its size and is centred on the primary screen. False when nothing is stored.
    bool restore();

    static std::optional<QRect> parse(const std::string& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QWidget* window_;
    const std::string name_;
};

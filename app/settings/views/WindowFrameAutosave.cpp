#include "app/settings/views/WindowFrameAutosave.h"

#include "platform/core/Defaults.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <sstream>

WindowFrameAutosave::WindowFrameAutosave(QWidget* window, std::string name)
    : QObject(window), window_(window), name_(std::move(name)) {
    window_->installEventFilter(this);
}

std::string WindowFrameAutosave::key() const { return "NSWindow Frame " + name_; }

std::optional<QRect> WindowFrameAutosave::parse(const std::string& text) {
    std::istringstream in(text);
    int x = 0, y = 0, width = 0, height = 0;
    if (!(in >> x >> y >> width >> height) || width <= 0 || height <= 0) return std::nullopt;
    return QRect(x, y, width, height);
}

std::optional<QRect> WindowFrameAutosave::stored() const {
    const auto text = platform::Defaults::standard().string(key());
    return text ? parse(*text) : std::nullopt;
}

bool WindowFrameAutosave::restore() {
    const auto frame = stored();
    if (!frame) return false;
    QRect restored(frame->topLeft(), frame->size().expandedTo(window_->minimumSize()));
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens()) onScreen = onScreen || screen->geometry().intersects(restored);
    if (!onScreen && QGuiApplication::primaryScreen())
        restored.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window_->setGeometry(restored);
    return true;
}

bool WindowFrameAutosave::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Hide)) {
        if (window_->isVisible() || event->type() == QEvent::Hide) save();
    }
    return QObject::eventFilter(watched, event);
}

void WindowFrameAutosave::save() {
    const QRect frame = window_->geometry();
    if (stored() == frame) return;
    const QScreen* screen = window_->screen();
    const QRect area = screen ? screen->geometry() : QRect();
    std::ostringstream text;
    text << frame.x() << ' ' << frame.y() << ' ' << frame.width() << ' ' << frame.height() << ' ' << area.x() << ' '
         << area.y() << ' ' << area.width() << ' ' << area.height() << ' ';
    platform::Defaults::standard().set(key(), platform::PlistNode(text.str()));
}

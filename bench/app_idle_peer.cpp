// The idle Qt program that bench/app_idle.sh measures the idle Lumora.app against. It keeps running
// what the app's normal start-up leaves running on an X display and a session bus, each doing
// nothing when it fires:
//   - the 10 s repeating desktop-snapshot timer;
//   - the camera re-take scheduler's 60 s repeating timer;
//   - the menu-bar item: a tray icon with its menu, and the one-shot 1 s timer that reports on it;
//   - the single running copy's local socket in XDG_RUNTIME_DIR (platform::SingleInstance, as the app);
//   - the SIGTERM/SIGHUP self-pipe and its socket notifier;
//   - the display-change watch: the screens' signals and a second X connection that watches the
//     root window's "_NET_CURRENT_DESKTOP";
//   - the session bus connection with the left-Shift snapshot service's observers (the
//     distributed-notification signal and the engine's bus name).
// It draws nothing and shows no window. SIGTERM or SIGINT ends it.
//   app_idle_peer
#include "platform/system/SingleInstance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTimer>

#include <X11/Xlib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>

namespace {

int signalPipe[2];

// Receives the distributed notifications and drops them.
class Receiver : public QObject {
    Q_OBJECT
public slots:
    void notified(const QString&, const QString&) {}
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, [](int) { (void)!write(signalPipe[0], "x", 1); });
    QSocketNotifier endRequests(signalPipe[1], QSocketNotifier::Read);
    QObject::connect(&endRequests, &QSocketNotifier::activated, [] { QCoreApplication::exit(0); });

    QTimer snapshotTimer;
    snapshotTimer.start(10000);
    QTimer cameraTimer;
    cameraTimer.start(60000);

    QPixmap picture(22, 22);
    picture.fill(Qt::darkCyan);
    QSystemTrayIcon item{QIcon(picture)};
    QMenu menu;
    item.setContextMenu(&menu);
    item.show();
    QTimer::singleShot(1000, [] {});

    bool forwarded = false;
    const auto instance = platform::SingleInstance::claimOrForward("app-idle-peer", {}, &forwarded);
    if (forwarded) return 1;  // another peer runs for this user

    for (QScreen* screen : QGuiApplication::screens())
        QObject::connect(screen, &QScreen::geometryChanged, [] {});
    QObject::connect(&application, &QGuiApplication::screenAdded, [] {});
    Display* display = XOpenDisplay(nullptr);
    std::unique_ptr<QSocketNotifier> desktopChanges;
    if (display) {
        XInternAtom(display, "_NET_CURRENT_DESKTOP", False);
        XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
        XFlush(display);
        desktopChanges = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
        QObject::connect(desktopChanges.get(), &QSocketNotifier::activated, [display] {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
            }
        });
    }

    Receiver receiver;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(QString(), QStringLiteral("/com/norvaworks/savers/platform/Distributed"),
                QStringLiteral("com.norvaworks.savers.platform.Distributed"), QStringLiteral("Notify"), &receiver,
                SLOT(notified(QString, QString)));
    QDBusServiceWatcher engine(QStringLiteral("com.norvaworks.savers.platform.ScreenSaverEngine"), bus);

    const int status = QApplication::exec();
    desktopChanges.reset();
    if (display) XCloseDisplay(display);
    return status;
}

#include "app_idle_peer.moc"

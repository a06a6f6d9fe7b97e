// The peer that engine_supervision_bench measures the waiting daemon against: an idle Qt program on
// the X display with one repeating 10 s timer and nothing else. SIGTERM ends it.
#include <QGuiApplication>
#include <QTimer>

#include <csignal>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTimer timer;
    timer.start(10000);
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    return QGuiApplication::exec();
}

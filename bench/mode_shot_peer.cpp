// The bare Qt program that bench/mode_shot_bench.sh measures the app's screenshot modes against:
// shows one plain window of the given size, grabs it as soon as the event loop runs, writes the
// picture as a PNG whole and atomically, and ends.
//   mode_shot_peer <width> <height> <png>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: mode_shot_peer <width> <height> <png>\n");
        return 2;
    }
    QLabel window(QStringLiteral("A window of the same size"));
    window.resize(arguments[1].toInt(), arguments[2].toInt());
    window.show();
    QTimer::singleShot(0, &window, [&window, path = arguments[3]] {
        QSaveFile file(path);
        const bool written = file.open(QIODevice::WriteOnly) && window.grab().save(&file, "PNG") && file.commit();
        QCoreApplication::exit(written ? 0 : 1);
    });
    return QApplication::exec();
}

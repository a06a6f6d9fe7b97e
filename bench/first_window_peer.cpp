// The bare Qt program that first_window_bench measures Lumora.app's first windows against: it
// decodes the given JPEGs at the sidebar's thumbnail size (64 x 40), shows them under a line of
// text in the app's body size (13 pixels), so that it loads fonts as any window with text does, in
// a 900 x 640 window of the given title and waits for SIGTERM.
//   first_window_peer <title> [picture.jpg...]
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(arguments.value(1));
    auto* column = new QVBoxLayout(&window);
    auto* text = new QLabel(arguments.value(1), &window);
    QFont font = text->font();
    font.setPixelSize(13);
    text->setFont(font);
    column->addWidget(text);
    for (const QString& path : arguments.mid(2)) {
        QImageReader reader(path);
        reader.setScaledSize(QSize(64, 40));
        auto* thumb = new QLabel(&window);
        thumb->setPixmap(QPixmap::fromImage(reader.read()));
        column->addWidget(thumb);
    }
    window.resize(900, 640);
    window.show();
    return QApplication::exec();
}

// The floor that start-up is measured against: a Qt Widgets program that
// does nothing but show an empty window of the main window's size. Run it
// as the program runs itself, with QT_XCB_GL_INTEGRATION=none.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(940, 636);
    window.show();
    return app.exec();
}

// The raw limit of the start benchmark: a bare Qt main window of the main program's size.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.resize(800, 600);
    fenster.show();
    return QApplication::exec();
}

// The reference of the start benchmark, deliberately less than the main program's start: a bare Qt main
// window of the main program's size, which reads no data and fills no list; a floor, not the same work.
#include "Startmessung.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StartmessungEinrichten();
    QMainWindow fenster;
    fenster.resize(800, 600);
    fenster.show();
    return QApplication::exec();
}

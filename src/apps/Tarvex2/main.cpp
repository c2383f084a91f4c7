#include <QApplication>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QMessageBox::information(nullptr, QStringLiteral("Tarvex"),
                             QStringLiteral("Das Hauptfenster ist noch nicht gebaut."));
    return 0;
}

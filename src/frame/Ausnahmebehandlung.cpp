/*
 * Turns exceptions into messages for the user and keeps them from leaving Qt's event delivery.
 * TarvexAnwendung::notify catches what an event handler throws and passes it to AusnahmeAnzeigen,
 * which rethrows it to pick the reaction by type.
 */
#include "frame/Ausnahmebehandlung.h"

#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "frame/core/Datenfehler.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"

QString AusnahmeText(std::exception_ptr ausnahme)
{
    try {
        std::rethrow_exception(ausnahme);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void AusnahmeAnzeigen(std::exception_ptr ausnahme)
{
    try {
        std::rethrow_exception(ausnahme);
    } catch (const db::Abort&) {
        // A silent abort is no error for the user, so it ends here without a box.
        return;
    } catch (const db::Error& e) {
        // The database itself cannot be used any more: one message, and the program ends.
        if (e.fileFault() != db::FileFault::None && DM) {
            // Needs the data module for its shared values; while DM is null, a file fault is shown
            // in the ordinary error box below.
            DatenUnbrauchbar(DM->Programm, DatenbankfehlerText(e, DM->Programm.Programmverzeichnis + QStringLiteral("Daten")));
            return;
        }
        MeldungAnzeigen(e.message(), MeldungsArt::Fehler, Schaltflaeche::Ok, AnwendungsTitel.toString());
    } catch (...) {
        MeldungAnzeigen(AusnahmeText(ausnahme), MeldungsArt::Fehler, Schaltflaeche::Ok, AnwendungsTitel.toString());
    }
}

TarvexAnwendung::TarvexAnwendung(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TarvexAnwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        // current_exception has to be called inside the handler, while the exception is still the
        // current one.
        AusnahmeAnzeigen(std::current_exception());
        return false;
    }
}

/*
 * Checks the issue of a sticker, stores it and takes it back. PlakettenvergabePruefen talks to the
 * user and writes nothing; PlakettenvergabeEintragen inserts the row and books sticker and seal
 * under its new ID; PlakettenvergabeAlsGeloeschtMarkieren undoes the bookings by the same ID and
 * kind. The two writing functions each use one transaction, so row and bookings change together or
 * not at all.
 */
#include "records/core/Plakettenvergabe.h"

#include "records/core/FeinstaubFelder.h"
#include "records/core/Feldwerte.h"
#include "records/core/Kennzeichen.h"
#include "records/core/PlakettenArten.h"
#include "records/core/PlakettenJournal.h"
#include "records/core/Verklebesiegel.h"

#include "platform/core/Meldungen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

bool ja(const QString& text)
{
    return MeldungAnzeigen(text, MeldungsArt::Frage, Schaltflaeche::JaNein) == ui::Button::Ja;
}

// An empty colour equals none of the three, so it counts as no sticker.
bool mitPlakette(std::optional<int> farbe)
{
    return farbe == Plakettenfarbe::Rot || farbe == Plakettenfarbe::Gelb || farbe == Plakettenfarbe::Gruen;
}

} // namespace

Siegelverwaltung SiegelverwaltungLesen(bool kfzSiegelVerwalten, bool kfzSiegelNummernVerwalten)
{
    // The number setting counts only when seals are kept at all: false and true give Keine.
    if (!kfzSiegelVerwalten)
        return Siegelverwaltung::Keine;
    return kfzSiegelNummernVerwalten ? Siegelverwaltung::Nummern : Siegelverwaltung::Anzahl;
}

Vergabepruefung PlakettenvergabePruefen(const Datensatz& vergabe, const QDate& heute)
{
    const std::optional<QDate> ausgabe = vergabe.datum(FeinstaubFeld::AusgabeDatum);
    if (!ausgabe) {
        MeldungAnzeigen(QStringLiteral("Bitte geben Sie das Datum der Ausgabe ein."), MeldungsArt::Warnung,
                        Schaltflaeche::Ok);
        return Vergabepruefung::DatumFehlt;
    }
    if (vergabe.zahl(FeinstaubFeld::Feinstaubplakette).value_or(Plakettenfarbe::NichtErmittelt) < 0) {
        MeldungAnzeigen(QStringLiteral("Bitte geben Sie die Farbe der verklebten\r\nFeinstaubplakette an."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok);
        return Vergabepruefung::Abbruch;
    }
    // Exactly 180 days pass without a question, 181 ask. For a future date daysTo is negative, so
    // at most one of the two questions appears.
    if (ausgabe->daysTo(heute) > 180
        && !ja(QStringLiteral("Das Datum der Ausgabe liegt mehr\r\nals 6 Monate in der Vergangenheit.\r\n\r\n"
                              "Plakettenvergabe trotzdem speichern?")))
        return Vergabepruefung::Abbruch;
    if (*ausgabe > heute
        && !ja(QStringLiteral("Das Datum der Ausgabe liegt in der Zukunft.\r\nSind Sie sicher, daß die Plakette am ")
               + ausgabe->toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" verklebt wurde?")))
        return Vergabepruefung::Abbruch;
    return Vergabepruefung::Speichern;
}

std::optional<int> PlakettenvergabeEintragen(db::Database& db, const db::DataSet& vergabe, Siegelverwaltung siegel,
                                             std::optional<int> siegelnummer)
{
    Feldwerte zeile = FelderUebernehmen(vergabe);
    KennungenGrossschreiben(zeile);

    db::Transaction transaktion(db);
    Zeileneinfuegung einfuegung(db, QStringLiteral("Feinstaub"));
    // The converted values serve the insert and the bookings alike, so the journal gets the same
    // colour and date as the row.
    const Feldwerte gespeichert = einfuegung.Umwandeln(zeile);
    const int id = int(einfuegung.Einfuegen(gespeichert));

    const std::optional<int> farbe = gespeichert.zahl(FeinstaubFeld::Feinstaubplakette);
    if (mitPlakette(farbe)) {
        PlakettenJournal journal(db);
        const QDate datum = gespeichert.datum(FeinstaubFeld::AusgabeDatum).value_or(QDate());
        const Verbrauch plakette{.typ = FeinstaubTyp(*farbe), .art = PlakettenArt::Feinstaub, .verwendetVon = id,
                                 .datum = datum};
        switch (siegel) {
        case Siegelverwaltung::Nummern: {
            // The sticker row comes first because the seal row refers to its ID.
            const int plaketteId = journal.verbrauchBuchen(plakette);
            const std::optional<QString> koppeltyp =
                journal.siegelNummerVerwenden(siegelnummer.value_or(0), id, PlakettenArt::Feinstaub);
            // No value means the number was not free. Returning without commit drops the inserted
            // issue and the sticker booking too.
            if (!koppeltyp)
                return std::nullopt;
            journal.verbrauchBuchen({.typ = PlakettenTyp::KfzSiegel, .art = PlakettenArt::Feinstaub,
                                     .verwendetVon = id, .datum = datum,
                                     .koppeltyp = koppeltyp->isEmpty() ? std::nullopt : koppeltyp,
                                     .koppelverweis = plaketteId});
            break;
        }
        case Siegelverwaltung::Anzahl:
            // Here the seal goes out by count, so no number is passed and no link to the sticker
            // row.
            SiegelabgangBuchen(db, {id, PlakettenArt::Feinstaub, datum});
            journal.verbrauchBuchen(plakette);
            break;
        case Siegelverwaltung::Keine:
            journal.verbrauchBuchen(plakette);
            break;
        }
    }
    transaktion.commit();
    return id;
}

void PlakettenvergabeAlsGeloeschtMarkieren(db::Database& db, int id)
{
    db::Transaction transaktion(db);
    // Must use the ID and kind the bookings were made with. The issue row itself stays and only
    // gets its mark.
    PlakettenJournal(db).verbrauchAufheben(id, PlakettenArt::Feinstaub);
    db::Query q(db, QStringLiteral("UPDATE Feinstaub SET Geloescht = 1 WHERE ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ExecSQL();
    transaktion.commit();
}

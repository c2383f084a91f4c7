/*
 * Manages devices, their maintenance and calibration cycles, and documents whose rows and files
 * must stay in step with an edit that may still be discarded. Oeffnen reads the settings, opens
 * the tables and attaches the field rules. During an edit two lists collect document ids, one for
 * added and one for marked documents; Speichern and Verwerfen settle them in opposite ways and
 * then empty them. The flag m_eingefuegt, set through the post events, tells Verwerfen whether the
 * device row itself has to go, while m_neuesGeraet only decides about the note on reporting the
 * device.
 */
#include "register/core/Pruefgeraete.h"

#include "register/core/Dokumente.h"

#include "common/Codes.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/core/OpenExternally.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <QScopeGuard>
#include <QUrl>

QString PruefgeraeteTexte::EichbehoerdeHinweis(const QString& internet)
{
    QString text = QStringLiteral("Wenn Sie neue oder erneuerte Messgeräte verwenden, so müssen diese\r\n"
                                  "spätestens sechs Wochen nach der Inbetriebnahme des Gerätes bei\r\n"
                                  "der Eichbehörde gemeldet werden.\r\n");
    // The fixed text ends with a line break, so the optional sentence starts on a line of its own.
    if (!internet.isEmpty())
        text += QStringLiteral("Dies kann im Internet unter ") + internet + QStringLiteral(" erfolgen.");
    return text;
}

Pruefgeraete::Pruefgeraete(db::Database& datenbank, const QString& dokumentenOrdner)
    : T_Geraete(datenbank, QStringLiteral("Geraete"))
    , T_codesgeraete(datenbank, QStringLiteral("codesgeraete"))
    , T_dokumente(datenbank, QStringLiteral("dokumente"))
    , m_datenbank(datenbank)
    , m_geraetequelle(&T_Geraete)
    , m_dokumentenOrdner(dokumentenOrdner)
{
    T_Geraete.SetIndexName(QStringLiteral("ixBezeichnung"));
    T_dokumente.SetIndexName(QStringLiteral("ixGeraet"));
    // Ties the document list to the current device: it shows the rows whose ID_Geraet equals the
    // device's ID. DokumentLoeschen relies on this when it takes a document out of the list.
    T_dokumente.SetMasterSource(&m_geraetequelle, QStringLiteral("ID"), QStringLiteral("ID_Geraet"));

    T_Geraete.OnNewRecord = [](db::DataSet& ds) {
        for (const Geraetezyklus* zyklus : Geraetezyklen) {
            ds.FieldByName(zyklus->art).SetAsBoolean(true);
            ds.FieldByName(zyklus->intervall).SetAsInteger(0);
            ds.FieldByName(zyklus->bestaetigt).SetAsBoolean(false);
        }
        ds.FieldByName(QStringLiteral("id_art")).SetAsInteger(0);
        ds.FieldByName(QStringLiteral("au_geraet")).SetAsBoolean(true);
    };
    T_Geraete.BeforePost = [this](db::DataSet& ds) {
        // The first store in Neu has both cycles ticked with interval 0, which the check would
        // refuse.
        if (!m_neuAnlegen)
            vorDemSpeichern();
        // The state has to be noted before the store, since afterwards the record is no longer in
        // insert state. AfterPost takes the value over, so a store that fails leaves m_eingefuegt
        // unchanged.
        m_postEinfuegen = ds.State() == db::DataSetState::Insert;
    };
    T_Geraete.AfterPost = [this](db::DataSet&) { m_eingefuegt = m_postEinfuegen; };
}

void Pruefgeraete::Oeffnen()
{
    m_teiler = HaltbarTeilerLesen(m_datenbank);
    // A missing entry ends as an empty string, and EichbehoerdeHinweis then leaves out its last
    // sentence.
    m_eichbehoerdeInternet = Codetabelle(m_datenbank, QStringLiteral("Codes"))
                                 .Lesen(QStringLiteral("WertTextLang"), QStringLiteral("TextKurz"),
                                        QStringLiteral("Eichbehoerde"), QStringLiteral("Internet"),
                                        Codetabelle::Vergleich::OhneGrossKlein)
                                 .value_or(QVariant())
                                 .toString();
    T_codesgeraete.Open();
    T_Geraete.Open();
    T_dokumente.Open();
    feldregelnSetzen();
}

void Pruefgeraete::feldregelnSetzen()
{
    for (const Geraetezyklus* zyklus : Geraetezyklen) {
        // A new last date starts the cycle again: the planned date (and with it its confirmation) goes.
        T_Geraete.FieldByName(zyklus->letzte).OnChange = [this, zyklus](db::Field&) {
            T_Geraete.FieldByName(zyklus->geplant).Clear();
            fristBerechnen(*zyklus);
        };
        // The deadline depends on the last date and the interval, so both fields recompute it; a
        // changed interval keeps the planned date.
        T_Geraete.FieldByName(zyklus->intervall).OnChange = [this, zyklus](db::Field&) { fristBerechnen(*zyklus); };
        T_Geraete.FieldByName(zyklus->geplant).OnChange = [this, zyklus](db::Field& geplant) {
            if (geplant.IsNull())
                T_Geraete.FieldByName(zyklus->bestaetigt).SetAsBoolean(false);
        };
    }
    T_Geraete.FieldByName(Wartungszyklus.art).OnChange = [this](db::Field& wartung) {
        if (!wartung.AsBoolean())
            T_Geraete.FieldByName(Wartungszyklus.bestaetigt).SetAsBoolean(false);
    };
    T_Geraete.FieldByName(QStringLiteral("id_art")).OnChange = [this](db::Field&) { artUebernehmen(); };
}

void Pruefgeraete::fristBerechnen(const Geraetezyklus& zyklus)
{
    const QDate frist = Fristende(T_Geraete.FieldByName(zyklus.letzte).AsDate(),
                                  T_Geraete.FieldByName(zyklus.intervall).AsInteger());
    // A deadline that cannot be computed is stored as null, so an outdated one does not stay
    // behind.
    T_Geraete.FieldByName(zyklus.naechste).SetValue(frist.isValid() ? QVariant(frist) : QVariant());
}

void Pruefgeraete::artUebernehmen()
{
    db::Query art(m_datenbank, QStringLiteral("SELECT au_geraet, intervall_wartung, intervall_eichung FROM "
                                              "codesgeraete WHERE ID = :ID"));
    art.ParamByName(QStringLiteral("ID")).SetAsInteger(T_Geraete.FieldByName(QStringLiteral("id_art")).AsInteger());
    art.Open();
    // An id without a row in codesgeraete leaves the device's settings as they are.
    if (art.Eof())
        return;
    T_Geraete.FieldByName(QStringLiteral("au_geraet")).SetAsBoolean(art.Fields(0).AsBoolean());
    const std::array<std::pair<const Geraetezyklus*, int>, 2> intervalle{
        {{&Wartungszyklus, art.Fields(1).AsInteger()}, {&Eichungszyklus, art.Fields(2).AsInteger()}}};
    // A negative interval means that the kind does not need this cycle. Example: intervall_wartung
    // 12 and intervall_eichung -1 tick maintenance with 12 and untick calibration, whose old
    // interval stays until vorDemSpeichern clears it. An interval of 0 ticks the cycle, but the
    // user must enter a value before the device can be saved.
    for (const auto& [zyklus, intervall] : intervalle) {
        T_Geraete.FieldByName(zyklus->art).SetAsBoolean(intervall >= 0);
        if (intervall >= 0)
            T_Geraete.FieldByName(zyklus->intervall).SetAsInteger(intervall);
    }
}

void Pruefgeraete::vorDemSpeichern()
{
    // All cycles are checked before the second loop clears anything. With maintenance unticked and
    // calibration ticked at interval 0, the save is refused and the maintenance dates are still
    // there.
    for (const Geraetezyklus* zyklus : Geraetezyklen) {
        if (T_Geraete.FieldByName(zyklus->art).AsBoolean() && T_Geraete.FieldByName(zyklus->intervall).AsInteger() == 0) {
            MeldungAnzeigen(PruefgeraeteTexte::IntervallFehlt, MeldungsArt::Warnung, Schaltflaeche::Ok);
            throw db::Abort();
        }
    }
    for (const Geraetezyklus* zyklus : Geraetezyklen) {
        if (T_Geraete.FieldByName(zyklus->art).AsBoolean())
            continue;
        // Clearing letzte and intervall starts their field rules, which recompute the deadline;
        // letzte goes first, so the later recomputation has no last date to work from. Clearing
        // geplant takes the confirmation along.
        for (const QString& feld : {zyklus->letzte, zyklus->geplant, zyklus->naechste, zyklus->intervall})
            T_Geraete.FieldByName(feld).Clear();
    }
}

void Pruefgeraete::Neu()
{
    T_Geraete.Append();
    m_neuAnlegen = true;
    // Resets the flag even when Post throws; otherwise later saves would skip the check.
    const auto zuruecksetzen = qScopeGuard([this] { m_neuAnlegen = false; });
    // The store gives the device a row that documents can refer to, and AfterPost sets
    // m_eingefuegt, so Verwerfen later deletes this row.
    T_Geraete.Post();
    T_Geraete.Edit();
    m_neuesGeraet = true;
}

void Pruefgeraete::Aendern()
{
    T_Geraete.Edit();
    m_neuesGeraet = false;
}

bool Pruefgeraete::Bearbeitet() const
{
    return T_Geraete.State() == db::DataSetState::Edit || T_Geraete.State() == db::DataSetState::Insert;
}

bool Pruefgeraete::Speichern()
{
    if (!Bearbeitet())
        return true;
    try {
        T_Geraete.Post();
    } catch (const db::Abort&) {
        return false;
    }
    // Documents are touched only after Post has succeeded, which is why a refused save can simply
    // return and leave both lists intact for the next attempt.
    const bool eichbehoerdeMelden = m_neuesGeraet && T_Geraete.FieldByName(Eichungszyklus.art).AsBoolean();
    DokumenteLoeschen(m_datenbank, m_vorgemerkt, m_dokumentenOrdner);
    listenVergessen();
    if (eichbehoerdeMelden)
        MeldungAnzeigen(PruefgeraeteTexte::EichbehoerdeHinweis(m_eichbehoerdeInternet), MeldungsArt::Information,
                        Schaltflaeche::Ok);
    // From here on the device is kept: discarding a later edit must restore it, not delete it.
    m_eingefuegt = false;
    return true;
}

void Pruefgeraete::Verwerfen()
{
    // A document added and then marked in the same edit stands in both lists. It is deleted here,
    // so giving the marked ones back below finds no row for it.
    DokumenteLoeschen(m_datenbank, m_hinzugefuegt, m_dokumentenOrdner);
    T_Geraete.Cancel();
    if (m_eingefuegt) {
        // Marked documents carry ID_Geraet 0 and no longer hang on the device, so they must be
        // deleted by their ids before the device goes.
        DokumenteLoeschen(m_datenbank, m_vorgemerkt, m_dokumentenOrdner);
        T_Geraete.Delete();
    } else if (!T_Geraete.IsEmpty()) {
        // Cancel has run by now, so the ID is that of the device in its stored form. An empty
        // table has no device to give documents back to.
        DokumenteZuordnen(m_datenbank, m_vorgemerkt, T_Geraete.FieldByName(QStringLiteral("ID")).AsInteger());
    }
    // The helpers change the documents through the database and not through this table, so the
    // open list has to be read again.
    T_dokumente.Refresh();
    m_eingefuegt = false;
    listenVergessen();
}

void Pruefgeraete::listenVergessen()
{
    m_hinzugefuegt.clear();
    m_vorgemerkt.clear();
}

bool Pruefgeraete::KannLoeschen()
{
    return T_Geraete.State() == db::DataSetState::Browse && !T_Geraete.IsEmpty();
}

bool Pruefgeraete::Loeschen()
{
    if (MeldungAnzeigen(PruefgeraeteTexte::GeraetLoeschen, MeldungsArt::Frage, Schaltflaeche::JaNein) != ui::Button::Ja)
        return false;
    // The ids are collected first, because they name the files and the rows holding them are about
    // to be deleted.
    const QList<int> dokumente = DokumenteDesGeraets(m_datenbank, T_Geraete.FieldByName(QStringLiteral("ID")).AsInteger());
    {
        db::Transaction transaktion(m_datenbank);
        db::Query q(m_datenbank, QStringLiteral("DELETE FROM dokumente WHERE ID_Geraet = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(T_Geraete.FieldByName(QStringLiteral("ID")).AsInteger());
        q.ExecSQL();
        T_Geraete.Delete();
        transaktion.commit();
    }
    // Files go only after the commit: a failure inside the transaction leaves them in place, since
    // a deleted file could not be rolled back.
    for (int id : dokumente)
        DokumentdateiLoeschen(m_dokumentenOrdner, id);
    T_dokumente.Refresh();
    return true;
}

bool Pruefgeraete::SchliessenErlaubt()
{
    if (!Bearbeitet())
        return true;
    switch (MeldungAnzeigen(PruefgeraeteTexte::EingabenSpeichern, MeldungsArt::Frage, Schaltflaeche::JaNeinAbbrechen)) {
    case ui::Button::Ja:
        // A refused save returns false and keeps the screen open with the input; the default
        // branch does the same for cancelling.
        return Speichern();
    case ui::Button::Nein:
        Verwerfen();
        return true;
    default:
        return false;
    }
}

bool Pruefgeraete::DokumenteVorhanden()
{
    return T_dokumente.Active() && !T_dokumente.IsEmpty();
}

bool Pruefgeraete::DokumentHinzufuegen(const QString& quelle)
{
    T_dokumente.Append();
    T_dokumente.FieldByName(QStringLiteral("Dokument")).SetAsString(DokumentAnzeigename(quelle));
    // The row is stored before the copy, because the copy is made under the document's ID.
    T_dokumente.Post();
    const int id = T_dokumente.FieldByName(QStringLiteral("ID")).AsInteger();
    const QString fehler = DokumentKopieren(quelle, m_dokumentenOrdner, id);
    if (!fehler.isEmpty()) {
        // Only the row goes: a file of that name is not this document's.
        T_dokumente.Delete();
        MeldungAnzeigen(fehler, MeldungsArt::Fehler, Schaltflaeche::Ok);
        return false;
    }
    // Noted only after a successful copy, so Verwerfen removes both row and file of this document.
    m_hinzugefuegt << id;
    return true;
}

bool Pruefgeraete::DokumentLoeschen()
{
    if (!DokumenteVorhanden())
        return false;
    if (MeldungAnzeigen(PruefgeraeteTexte::DokumentLoeschen, MeldungsArt::Frage, Schaltflaeche::JaNein) != ui::Button::Ja)
        return false;
    // The id is noted while the row is still current, as Refresh drops it from the list. Example:
    // document 12 of device 5 gets ID_Geraet 0 and enters m_vorgemerkt; saving deletes it,
    // discarding assigns it to device 5 again.
    m_vorgemerkt << T_dokumente.FieldByName(QStringLiteral("ID")).AsInteger();
    T_dokumente.Edit();
    T_dokumente.FieldByName(QStringLiteral("ID_Geraet")).SetAsInteger(0);
    T_dokumente.Post();
    T_dokumente.Refresh();
    return true;
}

void Pruefgeraete::DokumentAnzeigen()
{
    if (!DokumenteVorhanden())
        return;
    const int id = T_dokumente.FieldByName(QStringLiteral("ID")).AsInteger();
    const QString datei = DokumentdateiSuchen(m_dokumentenOrdner, id);
    // An empty path means no file was found; the warning then names the pattern that was searched
    // for.
    if (datei.isEmpty())
        MeldungAnzeigen(DokumentNichtGefundenMeldung(DokumentSuchmuster(m_dokumentenOrdner, id)), MeldungsArt::Warnung,
                        Schaltflaeche::Ok);
    else
        ui::openExternally(QUrl::fromLocalFile(datei), DokumentNichtAnzeigbarMeldung(datei));
}

bool Pruefgeraete::ZyklusFreigegeben(const Geraetezyklus& zyklus) const
{
    return T_Geraete.Active() && T_Geraete.FieldByName(zyklus.art).AsBoolean();
}

bool Pruefgeraete::BestaetigungFreigegeben(const Geraetezyklus& zyklus, const QDate& geplant) const
{
    // The planned date is the caller's value and not the field's, so a date not yet written to the
    // record already counts.
    return ZyklusFreigegeben(zyklus) && geplant.isValid();
}

Fristfarbe Pruefgeraete::Farbe(const Geraetezyklus& zyklus, const QDate& geplant) const
{
    if (!T_Geraete.Active())
        return Fristfarbe::Grau;
    return GeraetFristfarbe(T_Geraete, zyklus, geplant, m_teiler, Clock::heute());
}

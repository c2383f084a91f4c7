/*
 * Keeps the personnel table consistent by hanging rules on its events and fields, so they apply to
 * each store and not just to one button. The constructor installs the computed texts, the defaults
 * of a new row and the last check before a store; Oeffnen reads the two training settings, opens
 * the table and only then attaches the rules that react to single fields. Speichern merely posts:
 * BeforePost refuses by throwing db::Abort, which Speichern turns into false. The remaining
 * queries tell the caller which inputs to enable and which colour a deadline has.
 */
#include "register/core/Personaldaten.h"

#include "common/Codes.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace {

const QString FunktionAUB = QStringLiteral("FunktionAUB");
const QString FunktionAUFK = QStringLiteral("FunktionAUFK");
const QString FunktionAUVP = QStringLiteral("FunktionAUVP");

} // namespace

QString GanzerName(const QString& name, const QString& vorname)
{
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

QString TerminJaNein(bool bestaetigt, bool geplant)
{
    // The confirmation wins over the plan: confirmed without a planned date still gives "ja",
    // while "nein" needs a planned date that is not confirmed.
    if (bestaetigt)
        return QStringLiteral("ja");
    return geplant ? QStringLiteral("nein") : QString();
}

Personaldaten::Personaldaten(db::Database& datenbank)
    : Q_Personal(datenbank, QStringLiteral("Personal"))
    , m_datenbank(datenbank)
{
    Q_Personal.SetIndexFieldNames(QStringLiteral("Name;Vorname"));
    Q_Personal.AddCalcField(QStringLiteral("GanzerName"), db::FieldType::String, 102);
    for (const Schulungsart& art : Schulungsarten)
        Q_Personal.AddCalcField(art.jaNein, db::FieldType::String, 4);
    Q_Personal.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(QStringLiteral("GanzerName"))
            .SetAsString(GanzerName(ds.FieldByName(QStringLiteral("Name")).AsString(),
                                    ds.FieldByName(QStringLiteral("Vorname")).AsString()));
        for (const Schulungsart& art : Schulungsarten)
            ds.FieldByName(art.jaNein)
                .SetAsString(TerminJaNein(ds.FieldByName(art.bestaetigt).AsBoolean(),
                                          !ds.FieldByName(art.geplant).IsNull()));
    };
    Q_Personal.OnNewRecord = [](db::DataSet& ds) {
        ds.FieldByName(FunktionAUB).SetAsBoolean(false);
        for (const Schulungsart& art : Schulungsarten)
            ds.FieldByName(art.bestaetigt).SetAsBoolean(false);
    };
    // The dates are checked before anything is corrected, so a refused store leaves the input as
    // typed. The warning has to come before the throw, because Speichern swallows the Abort
    // without a message of its own.
    Q_Personal.BeforePost = [this](db::DataSet& ds) {
        if (!TermineGueltig()) {
            MeldungAnzeigen(PersonaldatenTexte::GeplantVorLetzter, MeldungsArt::Warnung, Schaltflaeche::Ok);
            throw db::Abort();
        }
        // The field rules react only when FunktionAUFK or FunktionAUVP changes; a FunktionAUB
        // ticked without either of them is caught here.
        if (!ds.FieldByName(FunktionAUVP).AsBoolean() && !ds.FieldByName(FunktionAUFK).AsBoolean())
            ds.FieldByName(FunktionAUB).SetAsBoolean(false);
        // For the first entry of Schulungsarten, a confirmation that was set while the planned
        // date was already empty is dropped on storing.
        const Schulungsart& otto = Schulungsarten[0];
        if (ds.FieldByName(otto.geplant).IsNull())
            ds.FieldByName(otto.bestaetigt).SetAsBoolean(false);
    };
}

void Personaldaten::Oeffnen()
{
    const Codetabelle codes(m_datenbank, QStringLiteral("Codes"));
    const QString au = QStringLiteral("AU");
    // A missing setting becomes 0 instead of stopping the opening.
    m_haltbar = codes.ZahlLesen(QStringLiteral("SchulungHaltbar"), au, QString()).value_or(0);
    m_anmeldung = codes.ZahlLesen(QStringLiteral("SchulungAnmeldung"), au, QString()).value_or(0);
    Q_Personal.Open();
    feldregelnSetzen();
}

QStringList Personaldaten::Anreden()
{
    db::Query q(m_datenbank, QStringLiteral("SELECT TextKurz FROM Codes WHERE Typ = 'PersonalAnrede' ORDER BY TextKurz"));
    q.Open();
    QStringList anreden;
    for (q.First(); !q.Eof(); q.Next())
        anreden << q.Fields(0).AsString();
    return anreden;
}

void Personaldaten::feldregelnSetzen()
{
    for (const Schulungsart& art : Schulungsarten) {
        // art is captured by reference and refers to the element of Schulungsarten itself, so that
        // table must live as long as these rules.
        Q_Personal.FieldByName(art.letzte).OnChange = [this, &art](db::Field& letzte) {
            Q_Personal.FieldByName(art.geplant).Clear();
            Q_Personal.FieldByName(art.bestaetigt).SetAsBoolean(false);
            const QDate frist = Fristende(letzte.AsDate(), m_haltbar);
            // Without a valid deadline the field is set to null, so no date derived from the
            // former training remains.
            Q_Personal.FieldByName(art.naechste).SetValue(frist.isValid() ? QVariant(frist) : QVariant());
        };
        Q_Personal.FieldByName(art.geplant).OnChange = [this, &art](db::Field& geplant) {
            if (geplant.IsNull() && Q_Personal.FieldByName(art.bestaetigt).AsBoolean())
                Q_Personal.FieldByName(art.bestaetigt).SetAsBoolean(false);
        };
    }
    // Example: FunktionAUFK and FunktionAUB are set and FunktionAUVP gets ticked. Its rule clears
    // FunktionAUFK, whose own rule then runs with false, finds FunktionAUVP already true and
    // leaves FunktionAUB alone. Only when the last of the two functions goes does FunktionAUB go
    // with it.
    Q_Personal.FieldByName(FunktionAUFK).OnChange = [this](db::Field& f) {
        if (f.AsBoolean())
            funktionGesetzt(FunktionAUVP);
        else if (!Q_Personal.FieldByName(FunktionAUVP).AsBoolean())
            Q_Personal.FieldByName(FunktionAUB).SetAsBoolean(false);
    };
    Q_Personal.FieldByName(FunktionAUVP).OnChange = [this](db::Field& f) {
        if (f.AsBoolean())
            funktionGesetzt(FunktionAUFK);
        else if (!Q_Personal.FieldByName(FunktionAUFK).AsBoolean())
            Q_Personal.FieldByName(FunktionAUB).SetAsBoolean(false);
    };
}

void Personaldaten::funktionGesetzt(const QString& andere)
{
    // Writes only when the other function is set, so its change rule is not started for nothing.
    if (Q_Personal.FieldByName(andere).AsBoolean())
        Q_Personal.FieldByName(andere).SetAsBoolean(false);
}

bool Personaldaten::Bearbeitet() const
{
    return Q_Personal.State() == db::DataSetState::Edit || Q_Personal.State() == db::DataSetState::Insert;
}

bool Personaldaten::TermineGueltig() const
{
    for (const Schulungsart& art : Schulungsarten) {
        const QDate letzte = Q_Personal.FieldByName(art.letzte).AsDate();
        const QDate geplant = Q_Personal.FieldByName(art.geplant).AsDate();
        // The same day passes: with a last training on 10 May, a repeat planned for 10 May is
        // accepted and one for 9 May refused. An empty date on either side skips the comparison.
        if (letzte.isValid() && geplant.isValid() && geplant < letzte)
            return false;
    }
    return true;
}

bool Personaldaten::Speichern()
{
    // Nothing being edited counts as success, so a caller can go on without checking the state
    // first.
    if (!Bearbeitet())
        return true;
    try {
        Q_Personal.Post();
    } catch (const db::Abort&) {
        // Only the refusal from BeforePost ends here; other database errors pass on to the caller.
        return false;
    }
    return true;
}

bool Personaldaten::Loeschen()
{
    if (MeldungAnzeigen(PersonaldatenTexte::DatensatzLoeschen, MeldungsArt::Frage, Schaltflaeche::JaNein) != ui::Button::Ja)
        return false;
    Q_Personal.Delete();
    return true;
}

bool Personaldaten::KannLoeschen()
{
    return Q_Personal.State() == db::DataSetState::Browse && !Q_Personal.IsEmpty();
}

Fristfarbe Personaldaten::Farbe(const Schulungsart& art) const
{
    // Checked first, because the fields are read from the current record of an open table.
    if (!Q_Personal.Active())
        return Fristfarbe::Grau;
    return SchulungFristfarbe(Q_Personal.FieldByName(art.naechste).AsDate(),
                              Q_Personal.FieldByName(art.bestaetigt).AsBoolean(), m_anmeldung, Clock::heute());
}

bool Personaldaten::AUBeauftragterFreigegeben() const
{
    if (!Bearbeitet())
        return true;
    return Q_Personal.FieldByName(FunktionAUFK).AsBoolean() || Q_Personal.FieldByName(FunktionAUVP).AsBoolean();
}

bool Personaldaten::BestaetigungFreigegeben(bool geplantEingegeben) const
{
    // The caller passes in whether a date has been entered, so this answer does not depend on the
    // geplant field of the record.
    return !Bearbeitet() || geplantEingegeben;
}

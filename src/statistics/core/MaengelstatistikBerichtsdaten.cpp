/*
 * Serves the figures of one category as named fields. KategorieBerechnen and KategorieAusgeben
 * both go through berechnen, which fills m_jahr when needed and points m_ergebnis at one of its
 * categories; Zeilenwert, Datenwert and Kategorie read through that pointer. Without a category
 * the row and month counts are 0 and their values are invalid QVariants. Statistikjahr can be set
 * from outside, but the figures follow only at the next computation.
 */
#include "statistics/core/MaengelstatistikBerichtsdaten.h"

#include "statistics/core/Statistikkategorien.h"

#include "frame/core/DataFirma.h"

namespace {

constexpr int Monate = 12;
constexpr int KraftradOhneKat = 7;
constexpr int KraftradMitKat = 8;

bool ist(const QString& feld, QStringView name)
{
    return feld.compare(name, Qt::CaseInsensitive) == 0;
}

// A missing text becomes an invalid QVariant, which stays distinct from an empty string.
QVariant text(const std::optional<QString>& wert)
{
    return wert ? QVariant(*wert) : QVariant();
}

// While a figure is worked on, Berechnungsfertig reads false, also when the work throws.
class InArbeit
{
public:
    explicit InArbeit(bool& fertig) : m_fertig(fertig) { m_fertig = false; }
    ~InArbeit() { m_fertig = true; }
    InArbeit(const InArbeit&) = delete;
    InArbeit& operator=(const InArbeit&) = delete;

private:
    bool& m_fertig;
};

} // namespace

MaengelstatistikBerichtsdaten::MaengelstatistikBerichtsdaten(db::Database& datenbank)
    : m_statistik(datenbank), m_datenbank(datenbank)
{
    // The public year starts as a copy; berechnen compares it with the one in m_statistik to
    // notice a change.
    Statistikjahr = m_statistik.Statistikjahr;
}

void MaengelstatistikBerichtsdaten::KategorieBerechnen(int kategorie)
{
    const InArbeit arbeit(m_fertig);
    berechnen(kategorie);
}

void MaengelstatistikBerichtsdaten::KategorieAusgeben(int kategorie, Ausgabe ziel,
                                                      const std::function<void()>& ausgeben)
{
    const InArbeit arbeit(m_fertig);
    berechnen(kategorie);
    // Runs while Berechnungsfertig still reads false. When it throws, the category shown before
    // stays the remembered one.
    ausgeben();
    if (ziel == Ausgabe::Bildschirm)
        m_letzteAngezeigte = kategorie;
}

void MaengelstatistikBerichtsdaten::berechnen(int kategorie)
{
    // Cleared before anything can throw: the pointer leads into m_jahr, so it must not outlive the
    // reset below, and after a failure Kategorie reads -1 instead of the old category.
    m_ergebnis = nullptr;
    if (!m_jahr || m_statistik.Statistikjahr != Statistikjahr) {
        m_jahr.reset();
        m_statistik.Statistikjahr = Statistikjahr;
        // Kept only when both are read, so a failed read is read again.
        auto jahr = m_statistik.AlleKategorienBerechnen();
        m_auNummer = AUNummerErmitteln(m_datenbank, true);
        m_jahr = std::move(jahr);
    }
    // at throws std::out_of_range for a number outside the array; a negative one turns into a huge
    // size_t and is refused the same way. The year's figures are kept then.
    m_ergebnis = &m_jahr->at(size_t(kategorie));
}

void MaengelstatistikBerichtsdaten::AbfragenSchliessen()
{
    m_ergebnis = nullptr;
    m_jahr.reset();
}

const QStringList& MaengelstatistikBerichtsdaten::ZeilenFelder()
{
    static const QStringList felder{QStringLiteral("Text"),  QStringLiteral("NText"),       QStringLiteral("Summe"),
                                    QStringLiteral("RecordCount"), QStringLiteral("RecNo"), QStringLiteral("IstKrad"),
                                    QStringLiteral("Gruppe"), QStringLiteral("Jahr")};
    return felder;
}

int MaengelstatistikBerichtsdaten::Zeilenanzahl() const
{
    return m_ergebnis ? int(m_ergebnis->zeilentexte.size()) : 0;
}

QVariant MaengelstatistikBerichtsdaten::Zeilenwert(int zeile, const QString& feld) const
{
    if (!m_ergebnis || zeile < 0 || zeile >= Zeilenanzahl())
        return {};
    const int kategorie = m_ergebnis->kategorie;
    const int anzahl = Zeilenanzahl();
    if (ist(feld, u"Text"))
        return text(ZeilentextErmitteln(kategorie, zeile));
    // The label of the following row, asked for even from the last row; where ZeilentextErmitteln
    // has no text the field is invalid.
    if (ist(feld, u"NText"))
        return text(ZeilentextErmitteln(kategorie, zeile + 1));
    if (ist(feld, u"Summe"))
        return m_ergebnis->Summe(zeile);
    if (ist(feld, u"RecordCount"))
        return anzahl;
    if (ist(feld, u"RecNo"))
        return zeile + 1;
    if (ist(feld, u"IstKrad"))
        return m_ergebnis->text.left(8).compare(u"Kraftrad", Qt::CaseInsensitive) == 0;
    const bool kraftrad = kategorie == KraftradOhneKat || kategorie == KraftradMitKat;
    if (ist(feld, u"Gruppe")) {
        if (kategorie == KategorieZusammenfassung)
            return {};
        // The last seven rows form group 2, or the last four for categories 7 and 8. With 20 rows
        // that is index 13 to 19 (13 > 12), in a motorcycle category 16 to 19.
        return zeile > anzahl - (kraftrad ? 5 : 8) ? 2 : 1;
    }
    if (ist(feld, u"Jahr")) {
        // Before 2010 the rows before the last three carried the three sticker years.
        const int abstand = zeile - (anzahl - 5);
        if (!kraftrad && Statistikjahr < 2010 && abstand >= 0 && abstand <= 2)
            return QString::number(Statistikjahr + abstand);
        return QString();
    }
    return {};
}

const QStringList& MaengelstatistikBerichtsdaten::DatenFelder()
{
    static const QStringList felder{QStringLiteral("Text"), QStringLiteral("Wert")};
    return felder;
}

int MaengelstatistikBerichtsdaten::Monatsanzahl() const
{
    return m_ergebnis ? Monate : 0;
}

QVariant MaengelstatistikBerichtsdaten::Datenwert(int monat, int zeile, const QString& feld) const
{
    if (!m_ergebnis || monat < 0 || monat >= Monatsanzahl())
        return {};
    if (ist(feld, u"Text"))
        return m_ergebnis->monatstexte.at(monat);
    // A row index out of range gives 0, whereas a month out of range gives an invalid value.
    if (ist(feld, u"Wert"))
        return zeile >= 0 && zeile < Zeilenanzahl() ? m_ergebnis->Wert(monat, zeile) : 0;
    return {};
}

const QStringList& MaengelstatistikBerichtsdaten::JahreFelder()
{
    static const QStringList felder{QStringLiteral("Jahr1"), QStringLiteral("Jahr2"), QStringLiteral("Jahr3"),
                                    QStringLiteral("Jahr4"), QStringLiteral("Jahr5"), QStringLiteral("Jahr6")};
    return felder;
}

QVariant MaengelstatistikBerichtsdaten::Jahrewert(const QString& feld) const
{
    // Offsets of Jahr1 to Jahr4: 2009 gives 2009, 2010, 2011 and 2008. The loop stops at four, so
    // Jahr5 and Jahr6 fall through to the invalid value.
    static const int abstand[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i)
        if (ist(feld, JahreFelder().at(i)))
            return Statistikjahr + abstand[i];
    return {};
}

const QStringList& MaengelstatistikBerichtsdaten::VariablenFelder()
{
    static const QStringList felder{QStringLiteral("Jahr"), QStringLiteral("Seite"), QStringLiteral("AUNummer"),
                                    QStringLiteral("Fahrzeugtyp")};
    return felder;
}

QVariant MaengelstatistikBerichtsdaten::Variablenwert(const QString& feld) const
{
    if (ist(feld, u"Jahr"))
        return Statistikjahr;
    if (ist(feld, u"Seite"))
        return Kategorie() + 1;
    if (ist(feld, u"AUNummer"))
        return m_auNummer;
    return Kategorietext();
}

/*
 * Turns the import settings into the texts, switches and numbers of an options form, and back into
 * settings and the ini file. OptionenAnzeigen fills an Optionswerte, OptionenPruefen tests the
 * edited one and OptionenSchreiben stores it; the writer runs no check itself, so the test has to
 * come first. Both directions search the same text and code lists. The last functions give display
 * texts for log codes and the sorting of a log column.
 */
#include "import/core/Optionenmaske.h"

#include "import/core/Data.h"

#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/core/Meldungen.h"

#include <algorithm>

namespace im {

// The texts are keys as well as labels: CodeVonText finds the code by the exact text, so each text
// must stay unique in its list.
const QList<Auswahleintrag>& Anzeigemodi()
{
    static const QList<Auswahleintrag> modi{
        {QStringLiteral("die letzte Prüfung in der Eingabemaske im Ansichtsmodus anzeigen"), QStringLiteral("VIEW")},
        {QStringLiteral("die letzte Prüfung in der Eingabemaske im Bearbeitungsmodus anzeigen"), QStringLiteral("EDIT")},
        {QStringLiteral("die Prüfungen in der Tabelle anzeigen"), QStringLiteral("TABLE")},
        {QStringLiteral("keine Aktion"), QStringLiteral("NOTHING")},
    };
    return modi;
}

const QList<Auswahleintrag>& Dateiweiterverarbeitungen()
{
    static const QList<Auswahleintrag> arten{
        {QStringLiteral("Datei löschen"), QStringLiteral("DELETE")},
        {QStringLiteral("Dateierweiterung nach .BAK ändern."), QStringLiteral("BAK")},
    };
    return arten;
}

QList<Auswahleintrag> Datumsformate(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT WertTextLang, TextKurz FROM CODESIM WHERE Typ = 'DATUM' ORDER BY WertTextLang"));
    q.Open();
    QList<Auswahleintrag> formate;
    for (q.First(); !q.Eof(); q.Next())
        formate.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    return formate;
}

// A row in CODESIM wins even when its memo is empty; the built-in text is used only when there is
// no row.
QString ZuordnungErklaerung(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT WertTextMemo FROM CODESIM WHERE Typ = 'Dialog' AND TextKurz = 'DPzuVP'"));
    q.Open();
    if (!q.Eof())
        return q.Fields(0).AsString();
    return QStringLiteral("Sollte Ihr Tester keine verantwortliche Person an Tarvex übergeben und eine durchführende "
                          "Person immer einer verantwortlichen Person zugeordnet werden kann, so können Sie hier diese "
                          "Zuordnung angeben.");
}

QString TextVonCode(const QList<Auswahleintrag>& liste, const QString& code)
{
    for (const Auswahleintrag& e : liste)
        if (e.code == code)
            return e.text;
    return {};
}

// A text that is not in the list, such as an empty choice, gives an empty code.
QString CodeVonText(const QList<Auswahleintrag>& liste, const QString& text)
{
    for (const Auswahleintrag& e : liste)
        if (e.text == text)
            return e.code;
    return {};
}

Optionswerte OptionenAnzeigen(const ImportEinstellungen& e, const QList<Auswahleintrag>& datumsformate,
                              const QString& weiterverarbeitungBisher)
{
    Optionswerte w;
    w.beiDateiimport = TextVonCode(Anzeigemodi(), e.ShowAfterFileImport);
    w.beiVerzeichnisimport = TextVonCode(Anzeigemodi(), e.ShowAfterDirImport);
    w.beiAsaImport = TextVonCode(Anzeigemodi(), e.ShowAfterASAImport);
    const QString weiter = TextVonCode(Dateiweiterverarbeitungen(), e.RenameAfterRead);
    // An unknown code keeps the text shown so far instead of clearing the choice.
    w.weiterverarbeitung = weiter.isEmpty() ? weiterverarbeitungBisher : weiter;
    w.automatisch = e.Timer > 9;
    // Timer 0 shows 600 as a proposal with the automatic switched off. Timer 5 is also off, but
    // its seconds are clamped to the allowed range; from 10 on the switch is on.
    w.sekunden = e.Timer == 0 ? 600 : std::clamp(e.Timer, SekundenMin, SekundenMax);
    w.dateiuebergabe = e.UseDirImport == u"Y";
    w.verzeichnis = e.Dir;
    w.asa = e.UseASA == u"Y";
    w.direktUebergeben = e.CompleteToTarvex;
    // The lookup only tests whether the format is in the list. The field carries the code itself,
    // not the text, so OptionenSchreiben takes it over without translating it.
    w.datumformat = TextVonCode(datumsformate, e.Datumformat).isEmpty() ? QString() : e.Datumformat;
    return w;
}

bool OptionenPruefen(const Optionswerte& werte)
{
    if (werte.dateiuebergabe && werte.verzeichnis.isEmpty()) {
        MeldungAnzeigen(QStringLiteral("Wenn Sie Prüfnachweise per Dateiübergabe importieren \r\nmüssen Sie das "
                                       "Verzeichnis angeben."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok, Meldungstitel.toString());
        return false;
    }
    return true;
}

// Updates the running settings first and writes the ini file from them, so both hold the same
// values; fields of aktuell not set here keep theirs.
void OptionenSchreiben(ini::IniFile& ini, const Optionswerte& werte, ImportEinstellungen& aktuell)
{
    using namespace ImportIni;
    aktuell.ShowAfterFileImport = CodeVonText(Anzeigemodi(), werte.beiDateiimport);
    aktuell.ShowAfterDirImport = CodeVonText(Anzeigemodi(), werte.beiVerzeichnisimport);
    aktuell.ShowAfterASAImport = CodeVonText(Anzeigemodi(), werte.beiAsaImport);
    aktuell.RenameAfterRead = CodeVonText(Dateiweiterverarbeitungen(), werte.weiterverarbeitung);
    // Empty means that nothing was chosen or the stored format is not in the list; the stored
    // format is then written back unchanged.
    if (!werte.datumformat.isEmpty())
        aktuell.Datumformat = werte.datumformat;
    // Switching the automatic off stores 0, so an interval of 120 is not remembered and the form
    // proposes 600 next time.
    aktuell.Timer = werte.automatisch ? werte.sekunden : 0;
    aktuell.CompleteToTarvex = werte.direktUebergeben;
    aktuell.UseDirImport = werte.dateiuebergabe ? QStringLiteral("Y") : QStringLiteral("N");
    aktuell.Dir = werte.verzeichnis;
    aktuell.UseASA = werte.asa ? QStringLiteral("Y") : QStringLiteral("N");

    ini.writeString(Import, ShowAfterFileImport, aktuell.ShowAfterFileImport);
    ini.writeString(Import, ShowAfterDirImport, aktuell.ShowAfterDirImport);
    ini.writeString(Import, ShowAfterASAImport, aktuell.ShowAfterASAImport);
    ini.writeString(XmlFile, RenameAfterRead, aktuell.RenameAfterRead);
    ini.writeString(Tester, Datumformat, aktuell.Datumformat);
    ini.writeInteger(Import, Timer, aktuell.Timer);
    ini.writeInteger(Import, CompleteToTarvex, aktuell.CompleteToTarvex ? 1 : 0);
    ini.writeString(DirImport, UseDirImport, aktuell.UseDirImport);
    ini.writeString(DirImport, Dir, aktuell.Dir);
    ini.writeString(Asa, UseASA, aktuell.UseASA);
}

// V and D are the codes Importspeicher writes to EingangQuelle; an unknown code gives an empty
// text.
QString QuelleText(const QString& eingangQuelle)
{
    if (eingangQuelle == u"V")
        return QStringLiteral("Verzeichnis");
    if (eingangQuelle == u"D")
        return QStringLiteral("Datei");
    if (eingangQuelle == u"A")
        return QStringLiteral("ASA");
    return {};
}

QString AusgangArtText(const QString& ausgangArt)
{
    if (ausgangArt == u"A")
        return QStringLiteral("Tarvex");
    if (ausgangArt == u"L")
        return QStringLiteral("Gelöscht");
    return {};
}

// The two date columns fill the second field and leave the third empty. Any other column does the
// reverse, so FahrzeugKennzeichen gives "FahrzeugKennzeichen DESC" in the third. All carry the
// descending mark.
Listensortierung LogSortierung(const QString& spalte)
{
    if (spalte == u"EingangDatum")
        return {spalte, QStringLiteral("Reihenfolge"), QString(), Sortiermarke::Absteigend};
    if (spalte == u"AusgangDatum")
        return {spalte, QStringLiteral("AusgangDatum"), QString(), Sortiermarke::Absteigend};
    return {spalte, QString(), spalte + QStringLiteral(" DESC"), Sortiermarke::Absteigend};
}

} // namespace im

/*
 * Completes the settings files with default keys at start, collects the files that could not be
 * used and turns them into one message text. EinstellungsdateiVorbelegen runs a defaults function
 * over one file and sorts a failure into one of the two lists of Einstellungsdateifehler. Those
 * lists are only appended to here, so one object can gather the results of several files before
 * EinstellungsdateifehlerText makes a paragraph from each list that has entries. IniSchreiben
 * stands apart and writes a single value.
 */
#include "common/IniDateien.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

void ImportIniVorbelegen(ini::IniFile& Ini)
{
    static const struct
    {
        QStringView abschnitt;
        QStringView schluessel;
        QStringView wert;
    } vorgaben[] = {
        {u"XML-File", u"RenameAfterRead", u"BAK"},
        {u"Import", u"Timer", u"0"},
        {u"Import", u"ShowAfterFileImport", u"VIEW"},
        {u"Import", u"ShowAfterDirImport", u"VIEW"},
        {u"Import", u"ShowAfterASAImport", u"VIEW"},
        {u"Import", u"CompleteToTarvex", u"0"},
        {u"Tester", u"Datumformat", u"dmy"},
    };
    for (const auto& v : vorgaben) {
        if (!Ini.valueExists(v.abschnitt, v.schluessel))
            Ini.writeString(v.abschnitt, v.schluessel, v.wert.toString());
    }
}

// For jahr 2024 the keys are "2023" and "2024". A year entered as "N" while it was current keeps
// its "N" a year later, because its key then exists and the "Y" is not written.
void AbgabeMaengelstatistikVorbelegen(ini::IniFile& tarvexIni, int jahr)
{
    const QString vorjahr = QString::number(jahr - 1);
    const QString aktuell = QString::number(jahr);
    if (!tarvexIni.valueExists(u"AbgabeMaengelstatistik", vorjahr))
        tarvexIni.writeString(u"AbgabeMaengelstatistik", vorjahr, QStringLiteral("Y"));
    if (!tarvexIni.valueExists(u"AbgabeMaengelstatistik", aktuell))
        tarvexIni.writeString(u"AbgabeMaengelstatistik", aktuell, QStringLiteral("N"));
}

namespace {

QString inAnfuehrungszeichen(const QString& datei)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(datei) + QLatin1Char('"');
}

QString nichtLesbarText(const QList<std::pair<QString, QString>>& dateien, const QString& Programm)
{
    const bool eine = dateien.size() == 1;
    QString text;
    if (eine) {
        // Both texts go into one arg call, which replaces the markers in a single pass; with
        // chained calls a "%2" inside a file name would be taken for a marker.
        text = QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden: %2")
                   .arg(inAnfuehrungszeichen(dateien[0].first), dateien[0].second);
    } else {
        text = QStringLiteral("Die Einstellungsdateien können nicht gelesen werden:");
        for (const auto& [datei, grund] : dateien)
            text += QStringLiteral("\r\n%1: %2").arg(inAnfuehrungszeichen(datei), grund);
    }
    return text
           + QStringLiteral("\r\n\r\n%1 arbeitet mit den Standardeinstellungen. Geänderte Einstellungen können erst "
                            "gespeichert werden, wenn %2.")
                 .arg(Programm, eine ? QStringLiteral("die Datei gelesen werden kann")
                                     : QStringLiteral("die Dateien gelesen werden können"));
}

QString nichtSpeicherbarText(const QStringList& dateien, const QString& Programm)
{
    QStringList namen;
    for (const QString& datei : dateien)
        namen << inAnfuehrungszeichen(datei);
    const bool eine = dateien.size() == 1;
    // Each arg call belongs to the literal in front of it, before the plus joins the two parts, so
    // a "%1" in a file name is not filled with the program name.
    return (eine ? QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden.")
                 : QStringLiteral("Die Einstellungsdateien %1 können nicht geschrieben werden."))
               .arg(namen.join(QStringLiteral(", ")))
           + QStringLiteral("\r\n\r\n%1 arbeitet mit den gelesenen Einstellungen weiter. Geänderte Einstellungen "
                            "können erst gespeichert werden, wenn %2.")
                 .arg(Programm, eine ? QStringLiteral("die Datei beschreibbar ist") : QStringLiteral("die Dateien beschreibbar sind"));
}

} // namespace

void EinstellungsdateiVorbelegen(ini::IniFile& Ini, const std::function<void(ini::IniFile&)>& Vorbelegen,
                                 Einstellungsdateifehler& Fehler)
{
    // A missing file is neither created nor noted as a failure.
    if (!QFileInfo::exists(Ini.fileName()))
        return;
    // This has to come before Vorbelegen, which would otherwise write defaults into a file whose
    // content could not be read.
    if (const std::optional<QString> grund = Ini.readFailure()) {
        Fehler.NichtLesbar.append({Ini.fileName(), *grund});
        return;
    }
    try {
        Vorbelegen(Ini);
    } catch (const ini::IniError&) {
        // Only ini::IniError counts as not writable; other exceptions go on to the caller. The two
        // defaults functions above write nothing into a file that has all its keys, so a complete
        // read-only file causes no write error here.
        Fehler.NichtBeschreibbar << Ini.fileName();
    }
}

QString EinstellungsdateifehlerText(const Einstellungsdateifehler& Fehler, const QString& Programm)
{
    QStringList absaetze;
    if (!Fehler.NichtLesbar.isEmpty())
        absaetze << nichtLesbarText(Fehler.NichtLesbar, Programm);
    if (!Fehler.NichtBeschreibbar.isEmpty())
        absaetze << nichtSpeicherbarText(Fehler.NichtBeschreibbar, Programm);
    // With both lists empty the text is empty, so callers ask Leer() before they show it.
    return absaetze.join(QStringLiteral("\r\n\r\n"));
}

void IniSchreiben(const QString& Programmordner, const QString& Dateiname, const QString& Abschnitt,
                  const QString& Schluessel, const QString& Wert)
{
    const QString datei = QDir(Programmordner).filePath(Dateiname);
    // isFile also passes over a folder of that name. An exception from writeString is not caught
    // here and reaches the caller.
    if (QFileInfo(datei).isFile())
        ini::IniFile(datei).writeString(Abschnitt, Schluessel, Wert);
}

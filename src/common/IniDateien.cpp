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

void AbgabeMaengelstatistikVorbelegen(ini::IniFile& tarvexIni, int jahr)
{
    const QString vorjahr = QString::number(jahr - 1);
    const QString aktuell = QString::number(jahr);
    if (!tarvexIni.valueExists(u"AbgabeMaengelstatistik", vorjahr))
        tarvexIni.writeString(u"AbgabeMaengelstatistik", vorjahr, QStringLiteral("Y"));
    if (!tarvexIni.valueExists(u"AbgabeMaengelstatistik", aktuell))
        tarvexIni.writeString(u"AbgabeMaengelstatistik", aktuell, QStringLiteral("N"));
}

QString EinstellungenNichtSpeicherbarText(const QStringList& Dateien, const QString& Programm)
{
    QStringList namen;
    for (const QString& datei : Dateien)
        namen << QLatin1Char('"') + QDir::toNativeSeparators(datei) + QLatin1Char('"');
    const bool eine = Dateien.size() == 1;
    return (eine ? QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden.")
                 : QStringLiteral("Die Einstellungsdateien %1 können nicht geschrieben werden."))
               .arg(namen.join(QStringLiteral(", ")))
           + QStringLiteral("\r\n\r\n%1 arbeitet mit den gelesenen Einstellungen weiter. Geänderte Einstellungen "
                            "können erst gespeichert werden, wenn %2.")
                 .arg(Programm, eine ? QStringLiteral("die Datei beschreibbar ist") : QStringLiteral("die Dateien beschreibbar sind"));
}

void IniSchreiben(const QString& Programmordner, const QString& Dateiname, const QString& Abschnitt,
                  const QString& Schluessel, const QString& Wert)
{
    const QString datei = QDir(Programmordner).filePath(Dateiname);
    if (QFileInfo(datei).isFile())
        ini::IniFile(datei).writeString(Abschnitt, Schluessel, Wert);
}

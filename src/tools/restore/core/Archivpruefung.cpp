#include "tools/restore/core/Archivpruefung.h"

#include "platform/zip/EntryName.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

bool beginntMitEinem(const QString& name, std::initializer_list<QLatin1String> anfaenge)
{
    return std::any_of(anfaenge.begin(), anfaenge.end(),
                       [&name](QLatin1String a) { return name.startsWith(a, Qt::CaseInsensitive); });
}

bool endetMitEinem(const QString& name, std::initializer_list<QLatin1String> enden)
{
    return std::any_of(enden.begin(), enden.end(),
                       [&name](QLatin1String e) { return name.endsWith(e, Qt::CaseInsensitive); });
}

bool hatSteuerzeichen(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The entry's name as it can be shown: control characters as "?".
QString lesbar(const QString& name)
{
    QString text = name;
    std::replace_if(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; },
                    QLatin1Char('?'));
    return text;
}

// Why the entry cannot be restored; empty when it can.
QString eintragsfehler(const archive::Entry& e)
{
    if (hatSteuerzeichen(e.name))
        return QStringLiteral("enthält ein Steuerzeichen");
    const QString sicher = archive::safeRelativePath(e.name);
    if (sicher.isEmpty())
        return QStringLiteral("würde außerhalb des Zielordners geschrieben");
    if (sicher != e.name || sicher.contains(QLatin1Char('/')))
        return QStringLiteral("enthält einen Ordner");
    if (e.link)
        return QStringLiteral("ist eine symbolische Verknüpfung");
    if (e.encrypted)
        return QStringLiteral("ist verschlüsselt");
    if (!archive::plausibleSize(e))
        return QStringLiteral("gibt eine unglaubwürdige Größe an (%1 Bytes aus %2 gepackten Bytes)")
            .arg(e.size)
            .arg(e.compressedSize);
    return {};
}

} // namespace

Archivart ArchivartErmitteln(const QString& Archivdatei)
{
    return QFileInfo(Archivdatei).fileName().startsWith(QLatin1String("TarvexDokumente"), Qt::CaseInsensitive)
        ? Archivart::Dokumente
        : Archivart::Daten;
}

bool GeschuetzteDatei(const QString& Dateiname)
{
    return beginntMitEinem(Dateiname, {QLatin1String("codes."), QLatin1String("spcodes."), QLatin1String("gapcodes.")});
}

bool Hilfsdatei(const QString& Dateiname)
{
    return endetMitEinem(Dateiname,
                         {QLatin1String(".lck"), QLatin1String("-journal"), QLatin1String("-wal"), QLatin1String("-shm")});
}

bool IniDatei(const QString& Dateiname)
{
    return Dateiname.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

QString ArchivPruefen(const QString& Archivdatei, const QList<archive::Entry>& Eintraege, Archivart Art,
                      const QString& Zielordner, Archivplan& Plan)
{
    Plan = {};
    const QString anfang = QStringLiteral("Das Archiv %1 kann nicht zurückgesichert werden: ")
                               .arg(QDir::toNativeSeparators(Archivdatei));
    const QDir ziel(Zielordner);
    bool datenbank = false;
    for (const archive::Entry& e : Eintraege) {
        const QString fehler = eintragsfehler(e);
        if (!fehler.isEmpty())
            return anfang + QStringLiteral("Der Eintrag \"%1\" %2.").arg(lesbar(e.name), fehler);
        if (Art == Archivart::Daten) {
            datenbank = datenbank || e.name == QLatin1String("tarvex.db");
            if (GeschuetzteDatei(e.name) && QFileInfo::exists(ziel.filePath(e.name)))
                continue;
        }
        Plan.Eintraege << e;
        Plan.Groesse += e.size;
    }
    if (Art == Archivart::Daten && !datenbank)
        return anfang + QStringLiteral("Es enthält keine Tarvex-Datenbank (tarvex.db).");
    return {};
}

/*
 * Decides from an archive's entry list, before anything is unpacked, whether the archive may be
 * restored and which entries take part. ArchivPruefen walks the list once and puts each entry
 * through eintragsfehler first, so that the later steps deal with bare file names. For a data
 * archive, Zielname then gives the name that the comparisons use. The outcome is either a refusal
 * text or a filled plan, from which Ruecksicherung unpacks. The disk is read only to see whether a
 * protected file is already there.
 */
#include "tools/restore/core/Archivpruefung.h"

#include "tools/restore/core/Datentausch.h"
#include "common/IniDateien.h"
#include "platform/zip/EntryName.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace {

// What a backup writes into the data folder, in the folder's spelling.
const QLatin1String Datenbank("tarvex.db");
// Zielname answers exactly these spellings, so that after it a plain == with this list is enough.
const QLatin1String Datendateien[] = {Datenbank, QLatin1String("codes.db"), QLatin1String("version.dat")};

bool beginntMitEinem(const QString& name, std::initializer_list<QLatin1String> anfaenge)
{
    return std::any_of(anfaenge.begin(), anfaenge.end(),
                       [&name](QLatin1String a) { return name.startsWith(a, Qt::CaseInsensitive); });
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
    // A name that safeRelativePath had to alter is refused too, so that e.name can be joined to
    // the staging folder as it stands.
    if (sicher != e.name || sicher.contains(QLatin1Char('/')))
        return QStringLiteral("enthält einen Ordner");
    if (e.link)
        return QStringLiteral("ist eine symbolische Verknüpfung");
    if (e.encrypted)
        return QStringLiteral("ist verschlüsselt");
    // The declared size is added up for the space check and the progress, so it has to be
    // believable.
    if (!archive::plausibleSize(e))
        return QStringLiteral("gibt eine unglaubwürdige Größe an (%1 Bytes aus %2 gepackten Bytes)")
            .arg(e.size)
            .arg(e.compressedSize);
    return {};
}

} // namespace

Archivart ArchivartErmitteln(const QString& Archivdatei)
{
    // Only the file name counts, not the folders above it: "tarvexdokumente_2.zip" is a documents
    // archive wherever it lies.
    return QFileInfo(Archivdatei).fileName().startsWith(QLatin1String("TarvexDokumente"), Qt::CaseInsensitive)
        ? Archivart::Dokumente
        : Archivart::Daten;
}

bool GeschuetzteDatei(const QString& Dateiname)
{
    // The dot belongs to the prefix: "Codes.db" is protected, "codes2.db" is not.
    return beginntMitEinem(Dateiname, {QLatin1String("codes."), QLatin1String("spcodes."), QLatin1String("gapcodes.")});
}

bool IniDatei(const QString& Dateiname)
{
    return Dateiname.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

QString Zielname(const QString& Eintragsname)
{
    // "TARVEX.DB" becomes "tarvex.db", while "Haus.INI" stays as it is.
    for (const QLatin1String name : Datendateien) {
        if (Eintragsname.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    }
    return Eintragsname;
}

QString ArchivPruefen(const QString& Archivdatei, const QList<archive::Entry>& Eintraege, Archivart Art,
                      const QString& Zielordner, Archivplan& Plan)
{
    // After a refusal the plan may hold the entries accepted up to then, so it counts only when
    // the answer is empty.
    Plan = {};
    const QString anfang = QStringLiteral("Das Archiv %1 kann nicht zurückgesichert werden: ")
                               .arg(QDir::toNativeSeparators(Archivdatei));
    bool datenbank = false;
    int iniDateien = 0;
    QMap<QString, QString> namen; // by the name in lower case
    for (const archive::Entry& e : Eintraege) {
        const QString fehler = eintragsfehler(e);
        if (!fehler.isEmpty())
            return anfang + QStringLiteral("Der Eintrag \"%1\" %2.").arg(lesbar(e.name), fehler);
        // An empty value means that the name is new, since empty names were refused above. Two
        // spellings of one name would end up as the same file in the folder.
        const QString gleich = namen.value(e.name.toLower());
        if (!gleich.isEmpty())
            return anfang + QStringLiteral("Die Einträge \"%1\" und \"%2\" unterscheiden sich nur in der Groß- und "
                                           "Kleinschreibung.")
                                .arg(gleich, e.name);
        namen.insert(e.name.toLower(), e.name);
        if (Art == Archivart::Daten) {
            const QString name = Zielname(e.name);
            if (!IniDatei(name) && !std::any_of(std::begin(Datendateien), std::end(Datendateien),
                                                 [&name](QLatin1String d) { return name == d; }))
                return anfang + QStringLiteral("Der Eintrag \"%1\" gehört nicht zu einer Tarvex-Datensicherung.")
                                    .arg(e.name);
            datenbank = datenbank || name == Datenbank;
            // The counter rises only for ini files, and exactly IniDateienJeSicherung of them
            // still pass.
            if (IniDatei(name) && ++iniDateien > IniDateienJeSicherung)
                return anfang + QStringLiteral("Es enthält mehr als %1 ini-Dateien; eine Tarvex-Datensicherung enthält "
                                               "höchstens %1.")
                                    .arg(IniDateienJeSicherung);
            // A skipped entry is neither unpacked nor counted in the size. If the folder has no
            // such file in any spelling, the entry is restored like the others.
            if (GeschuetzteDatei(name) && QFileInfo::exists(QDir(Zielordner).filePath(NameImOrdner(Zielordner, name))))
                continue;
        }
        Plan.Eintraege << e;
        Plan.Groesse += e.size;
    }
    // A data archive without entries ends here; a documents archive without entries passes with an
    // empty plan.
    if (Art == Archivart::Daten && !datenbank)
        return anfang + QStringLiteral("Es enthält keine Tarvex-Datenbank (tarvex.db).");
    return {};
}

/*
 * Turns the text of a version list into its newest usable entry and works out which version counts
 * as installed, so that a caller can compare the two. Parsing walks through a line with one
 * position that lauf moves forward, and a line enters the result only once VersionGueltig accepts
 * its version. Versions are compared as strings of digits and never converted to integers, so a
 * very long number cannot overflow. No state is kept between calls.
 */
#include "frame/core/Versionsliste.h"

#include "common/Versionsdatei.h"
#include "platform/net/ReplyText.h"

#include <QDir>
#include <QList>

namespace {

bool istZiffer(QChar c)
{
    // Only the ASCII digits count; QChar::isDigit would also let digits of other scripts through.
    return c >= u'0' && c <= u'9';
}

bool istLeerraum(QChar c)
{
    return c == u'\t' || c == u' ';
}

// The run of characters from `pos` on that pass the test; `pos` moves behind it.
template<typename Test>
QStringView lauf(QStringView zeile, qsizetype& pos, Test test)
{
    const qsizetype anfang = pos;
    while (pos < zeile.size() && test(zeile[pos]))
        ++pos;
    // The result is a view into zeile, so the text behind it must outlive it. When the first
    // character fails the test the run is empty and pos stays put.
    return zeile.sliced(anfang, pos - anfang);
}

void leerraumUeberspringen(QStringView zeile, qsizetype& pos)
{
    lauf(zeile, pos, istLeerraum);
}

// The number a part of a version stands for, as its leading digits without leading zeros.
QStringView zahlTeil(QStringView teil)
{
    qsizetype pos = 0;
    QStringView ziffern = lauf(teil, pos, istZiffer);
    // The last digit is kept: "007" gives "7" and "000" gives "0".
    while (ziffern.size() > 1 && ziffern.front() == u'0')
        ziffern = ziffern.sliced(1);
    return ziffern.isEmpty() ? QStringView(u"0") : ziffern;
}

// Needs numbers without leading zeros, as zahlTeil gives them. The longer one is then the larger
// ("10" above "9"), and at equal length the order of the characters is the order of the numbers.
int zahlenVergleichen(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

bool VersionGueltig(QStringView Version)
{
    if (Version.isEmpty() || Version.size() > 64)
        return false;
    bool zifferDavor = false;
    for (QChar c : Version) {
        if (istZiffer(c))
            zifferDavor = true;
        else if (c == u'.' && zifferDavor)
            zifferDavor = false;
        else
            return false;
    }
    return zifferDavor;
}

int VersionVergleichen(QStringView a, QStringView b)
{
    const QList<QStringView> teileA = a.trimmed().split(u'.');
    const QList<QStringView> teileB = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < std::max(teileA.size(), teileB.size()); ++i) {
        const QStringView zahlA = i < teileA.size() ? zahlTeil(teileA[i]) : QStringView(u"0");
        const QStringView zahlB = i < teileB.size() ? zahlTeil(teileB[i]) : QStringView(u"0");
        if (const int ergebnis = zahlenVergleichen(zahlA, zahlB); ergebnis != 0)
            return ergebnis < 0 ? -1 : 1;
    }
    return 0;
}

Versionslisteneintrag VersionslisteAuswerten(QStringView Liste)
{
    Versionslisteneintrag neueste;
    for (const QString& zeilentext : net::splitLines(Liste)) {
        const QString zeile = zeilentext + u'\t';
        qsizetype pos = 0;
        // A leading run of exactly four digits is the release code; any other run already is the version.
        if (lauf(zeile, pos, istZiffer).size() != 4)
            pos = 0;
        leerraumUeberspringen(zeile, pos);
        const QString version =
            lauf(zeile, pos, [](QChar c) { return istZiffer(c) || c == u'.'; }).toString().trimmed();
        leerraumUeberspringen(zeile, pos);
        const QStringView groesseText = lauf(zeile, pos, istZiffer);
        bool zahl = true;
        // Converting an empty text would clear zahl and drop the line; a line without a size stays
        // in with 0.
        const qint64 groesse = groesseText.isEmpty() ? 0 : groesseText.toLongLong(&zahl);
        if (!VersionGueltig(version) || !zahl)
            continue;
        // Strictly greater, so of two lines with equal versions the first keeps its size.
        if (neueste.Version.isEmpty() || VersionVergleichen(version, neueste.Version) > 0)
            neueste = {version, groesse};
    }
    return neueste;
}

QString InstallierteVersionErmitteln(const QString& CodesVersion, const QString& Programmverzeichnis)
{
    // Below 3.0 the answer is fixed and version.dat is not read.
    if (CodesVersion.isEmpty() || VersionVergleichen(CodesVersion, u"3.0") < 0)
        return QStringLiteral("2");
    const std::optional<QString> zeile =
        VersionsdateiErsteZeile(QDir(Programmverzeichnis).filePath(QStringLiteral("Daten/version.dat")));
    return zeile && !zeile->isEmpty() ? zeile->trimmed() : CodesVersion;
}

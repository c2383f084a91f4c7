/*
 * Reads the five parts of the control number and joins them into the forms that the files use.
 * Kennziffer appears only in OhneTrenner; the header line, the check code and the identification
 * line leave it out.
 */
#include "statistics/core/AUKontrollnummer.h"

#include "statistics/core/Ansitext.h"

#include "platform/db/Query.h"

#include <array>

namespace {

// Entry n is the CRC register after the eight bits of n have been shifted out, lowest bit first,
// so that Crc32 can work byte by byte.
std::array<quint32, 256> crcTabelle()
{
    std::array<quint32, 256> tabelle{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tabelle[n] = c;
    }
    return tabelle;
}

QString pruefcodeHaelfte(const QString& text)
{
    // Padded to two digits, so that a low byte of 10 gives "0A" and the code keeps its length.
    return QStringLiteral("%1").arg(Crc32(AlsWindows1252(text)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

quint32 Crc32(const QByteArray& bytes)
{
    // Built on the first call and kept for later ones.
    static const std::array<quint32, 256> tabelle = crcTabelle();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = tabelle[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    // The final inversion undoes the starting value, so empty input gives 0.
    return c ^ 0xFFFFFFFFu;
}

AUKontrollnummer AUKontrollnummer::AusFirma(db::Database& datenbank)
{
    // With several company records the one with the lowest ID counts. The field numbers below
    // follow the column order of this SELECT.
    db::Query q(datenbank, QStringLiteral("SELECT AUNummerBundesland, AUNummerHandwerkskammer, AUNummerKfzInnung, "
                                          "AUNummerBetrieb, AUNummerKennziffer FROM Firma ORDER BY ID LIMIT 1"));
    q.Open();
    AUKontrollnummer nummer;
    if (q.IsEmpty())
        return nummer;
    nummer.Bundesland = q.Fields(0).AsString();
    nummer.Handwerkskammer = q.Fields(1).AsString();
    nummer.KfzInnung = q.Fields(2).AsString();
    nummer.Betrieb = q.Fields(3).AsString();
    nummer.Kennziffer = q.Fields(4).AsString();
    return nummer;
}

QString AUKontrollnummer::OhneTrenner() const
{
    return Bundesland + Handwerkskammer + KfzInnung + Betrieb + Kennziffer;
}

QString AUKontrollnummer::Pruefcode() const
{
    return pruefcodeHaelfte(Bundesland + Handwerkskammer) + pruefcodeHaelfte(KfzInnung + Betrieb);
}

QString AUKontrollnummer::Kopfzeile() const
{
    return Bundesland + QLatin1Char(' ') + Handwerkskammer + QLatin1Char('-') + KfzInnung + QLatin1Char('-') + Betrieb
           + QStringLiteral(" [") + Pruefcode() + QLatin1Char(']');
}

QString AUKontrollnummer::Kennung() const
{
    return Bundesland + QLatin1Char('-') + Handwerkskammer + QLatin1Char('-') + KfzInnung + QLatin1Char('-') + Betrieb;
}

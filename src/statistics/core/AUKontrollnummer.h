#pragma once

#include <QString>

namespace db {
class Database;
}

// The five parts of the workshop's AU control number as the company record holds them, and the forms the
// statistics files write.
struct AUKontrollnummer
{
    QString Bundesland;
    QString Handwerkskammer;
    QString KfzInnung;
    QString Betrieb;
    QString Kennziffer;

    // The parts of the company record as stored now (empty parts without a record).
    static AUKontrollnummer AusFirma(db::Database& datenbank);

    // The five parts run together, as in the file names.
    QString OhneTrenner() const;
    // Four upper-case hex digits: the low byte of the CRC-32 of the Windows-1252 bytes of Bundesland and
    // Handwerkskammer, then the same of KfzInnung and Betrieb. Marks a header as written by the program.
    QString Pruefcode() const;
    // The first field of a category file's header: "BL HK-KI-BBBB [code]".
    QString Kopfzeile() const;
    // The identification line: "BL-HK-KI-BBBB".
    QString Kennung() const;
};

// CRC-32 (the polynomial of zip and PNG).
quint32 Crc32(const QByteArray& bytes);

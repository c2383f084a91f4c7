#pragma once

#include <QFile>
#include <QString>

namespace im {

// The debug log TarvexIm.Log, written only when the import tool runs with -L. 8-bit text (Windows-1252,
// CR LF): the first line of a new file is "Tarvex-Import Protokolldatei", every run starts with a line of
// 200 "-", and an entry either begins a new line with date and time or continues the current line.
class Protokolldatei
{
public:
    static constexpr QStringView Dateiname = u"TarvexIm.Log";

    // Opens the log for appending, creating it when missing, and writes the header (empty file only) and
    // the start line. False, with the reason in Fehler(), when the file can be neither opened nor created.
    bool Oeffnen(const QString& pfad);
    void Schliessen();
    bool Offen() const { return m_datei.isOpen(); }
    QString Pfad() const { return m_datei.fileName(); }
    QString Fehler() const { return m_datei.errorString(); }

    // With NeueZeile: line break, "dd.MM.yyyy hh:mm:ss" of now, a tab, then the text; without: the text
    // appended to the current line. Nothing when the log is not open.
    void Schreiben(const QString& Text, bool NeueZeile);

private:
    void schreibeRoh(const QString& text);

    QFile m_datei;
};

} // namespace im

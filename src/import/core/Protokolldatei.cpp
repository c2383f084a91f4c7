#include "import/core/Protokolldatei.h"

#include "platform/core/Clock.h"
#include "platform/ini/Windows1252.h"

namespace im {
namespace {

constexpr int kStrichLaenge = 200;

// Characters the code page lacks become "?", as the log has always been 8-bit text.
QByteArray alsAchtBit(const QString& text)
{
    return ini::toWindows1252Lossy(text);
}

} // namespace

bool Protokolldatei::Oeffnen(const QString& pfad)
{
    Schliessen();
    m_datei.setFileName(pfad);
    if (!m_datei.open(QIODevice::ReadWrite))
        return false;
    m_datei.seek(m_datei.size());
    if (m_datei.size() == 0)
        schreibeRoh(QStringLiteral("Tarvex-Import Protokolldatei"));
    schreibeRoh(QStringLiteral("\r\n") + QString(kStrichLaenge, QLatin1Char('-')));
    return true;
}

void Protokolldatei::Schliessen()
{
    if (m_datei.isOpen())
        m_datei.close();
}

void Protokolldatei::Schreiben(const QString& Text, bool NeueZeile)
{
    if (!m_datei.isOpen())
        return;
    if (NeueZeile)
        schreibeRoh(QStringLiteral("\r\n") + Clock::jetzt().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                    + QLatin1Char('\t') + Text);
    else
        schreibeRoh(Text);
}

void Protokolldatei::schreibeRoh(const QString& text)
{
    // Flushed at once: the log is read after a crash, too.
    m_datei.write(alsAchtBit(text));
    m_datei.flush();
}

} // namespace im

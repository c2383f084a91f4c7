// Feeds arbitrary bytes to the result file reader: it must end in a value or an
// ImportFehler, never in a crash, a leak or a hang.
#include "import/core/ImportFehler.h"
#include "import/core/XmlImport.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString formate[] = {QStringLiteral("dmy"), QStringLiteral("ymd"), QStringLiteral("mdy")};
    const QString& datumformat = formate[size % 3];
    TXmlImport reader(datumformat, [](const QString&) {});
    bool nachbesserung = false;
    try {
        reader.Laden(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                     QStringLiteral("fuzz.xml"), 1, nachbesserung);
        reader.Plakettenfreigabe();
        reader.MaengelBehoben(nachbesserung);
        reader.Werte().Funktionspruefung();
        reader.Werte().Sichtmangel();
    } catch (const ImportFehler&) {
    }
    return 0;
}

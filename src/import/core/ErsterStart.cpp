#include "import/core/ErsterStart.h"

#include "platform/ini/IniFile.h"

namespace im {

void ErsterStartAblauf(const ErsterStartUmgebung& u)
{
    bool bestaetigt = false;
    ImportEinstellungen e = u.einstellungen();
    if (e.UseDirImport.isEmpty() || e.UseASA.isEmpty()) {
        bestaetigt = u.ersterStart();
        if (bestaetigt) {
            u.optionenLaden();
            e = u.einstellungen();
        }
    }
    if (e.UseDirImport == u"Y" && e.Dir.isEmpty()) {
        bestaetigt = u.fehlendesVerzeichnis();
        if (bestaetigt) {
            u.optionenLaden();
            e = u.einstellungen();
        }
    }
    const bool asa = e.UseASA == u"Y";
    if (asa) {
        u.empfaengerStoppen();
        if (e.LastDate.isEmpty()) {
            const std::optional<std::optional<QDate>> datum = u.asaDatum();
            bestaetigt = datum.has_value();
            if (datum && *datum)
                u.empfaengerAbDatum(**datum);
        }
    }
    if (bestaetigt && u.automatischeUebergabe())
        u.installationAbgeschlossen();
    if (asa)
        u.empfaengerStarten();
    u.importieren();
}

void QuellenSchreiben(ini::IniFile& ini, bool verzeichnis, bool asa)
{
    ini.writeString(ImportIni::DirImport, ImportIni::UseDirImport, verzeichnis ? QStringLiteral("Y") : QStringLiteral("N"));
    ini.writeString(ImportIni::Asa, ImportIni::UseASA, asa ? QStringLiteral("Y") : QStringLiteral("N"));
}

void VerzeichnisSchreiben(ini::IniFile& ini, const QString& verzeichnis)
{
    ini.writeString(ImportIni::DirImport, ImportIni::Dir, verzeichnis);
}

void AsaDatumSchreiben(ini::IniFile& ini, const QString& datumText)
{
    ini.writeString(ImportIni::Asa, ImportIni::LastDate, datumText);
}

void AutomatischeUebergabeSchreiben(ini::IniFile& ini, bool an)
{
    ini.writeInteger(ImportIni::Import, ImportIni::CompleteToTarvex, an ? 1 : 0);
}

} // namespace im

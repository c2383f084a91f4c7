/*
 * Turns the ini file into one GemeinsameEinstellungen value and holds the copy that the program
 * shares. EinstellungenLaden has EinstellungenLesen build a complete new value, with defaults and
 * limits applied, and assigns it over the object behind Einstellungen(). References to that object
 * therefore stay valid across a reload, but changes made only in memory are lost. The two seal
 * number functions work on the values passed to them, not on the shared object.
 */
#include "frame/core/Einstellungen.h"

#include "frame/core/Datumsfunktionen.h"
#include "platform/ini/IniFile.h"

#include <QDir>

#include <algorithm>

namespace {

// Case matters here: a stored "j" counts as off, unlike in istJOhneGrossKlein.
bool istJ(const QString& wert)
{
    return wert == QLatin1String("J");
}

bool istJOhneGrossKlein(const QString& wert)
{
    return wert.compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
}

} // namespace

GemeinsameEinstellungen& Einstellungen()
{
    static GemeinsameEinstellungen einstellungen;
    return einstellungen;
}

GemeinsameEinstellungen EinstellungenLesen(const ini::IniFile& ini)
{
    const QString j = QStringLiteral("J");
    const QString n = QStringLiteral("N");
    GemeinsameEinstellungen e;

    e.DesignerAktiv = ini.readInteger(u"++Layouter%%++!!", u"aktiv", 0) != 0;

    e.SicherungPfad = ini.readString(u"Datensicherung", u"Pfad");
    e.SicherungTage = ini.readInteger(u"Datensicherung", u"Tage", 1);
    e.SicherungDatum = ini.readString(u"Datensicherung", u"Datum");
    e.SicherungMitDatum = istJOhneGrossKlein(ini.readString(u"Datensicherung", u"SicherungsdateiMitDatum", n));
    e.SicherungDokumente = istJOhneGrossKlein(ini.readString(u"Datensicherung", u"Dokumente", n));
    // A date that TextZuDatum can't read is dropped here, so later code meets either an empty text
    // or a readable date. A readable one keeps its stored spelling.
    if (!e.SicherungDatum.isEmpty() && !TextZuDatum(e.SicherungDatum))
        e.SicherungDatum = QString();

    e.FahrzeugtypKrad = istJOhneGrossKlein(ini.readString(u"Fahrzeugtypen", u"Krad", j));
    e.FahrzeugtypOtto = istJOhneGrossKlein(ini.readString(u"Fahrzeugtypen", u"Otto", j));
    e.FahrzeugtypDieselBis35 = istJOhneGrossKlein(ini.readString(u"Fahrzeugtypen", u"DieselBis35", j));
    e.FahrzeugtypDieselUeber35 = istJOhneGrossKlein(ini.readString(u"Fahrzeugtypen", u"DieselUeber35", j));

    e.WarnungPlakettenbestand = ini.readInteger(u"Wiedervorlage", u"WarnungPlakettenbestand", 0);
    e.WarnungSiegelbestand = std::max(ini.readInteger(u"Wiedervorlage", u"WarnungSiegelbestand", 0), 0);

    e.KfzSiegelVerwalten = istJ(ini.readString(u"KFZSiegel", u"Verwalten", j));
    e.PruefplakettenVerwalten = istJ(ini.readString(u"Prüfplaketten", u"Verwalten", j));
    // Not read from the file, so a stored "J" has no effect; OptionswerteSchreiben writes this
    // value back under VerwaltenFuerAU.
    e.KfzSiegelFuerAU = false;
    e.KfzSiegelNummernVerwalten = istJ(ini.readString(u"KFZSiegel", u"NummernVerwalten", n));
    e.KfzSiegelNummernReihenfolge = ini.readString(u"KFZSiegel", u"NummernReihenfolge", QStringLiteral("minzumax"));
    e.KfzSiegelNummernLaenge = ini.readInteger(u"KFZSiegel", u"NummernLaengeZahlen", 6);
    e.WarnungLandessiegelbestand = ini.readInteger(u"Wiedervorlage", u"WarnungLandessiegelbestand", 0);

    e.FeinstaubplakettenVerwalten = istJ(ini.readString(u"Feinstaubplaketten", u"Verwalten", j));

    const auto feinstaubSchwelle = [&](QStringView schluessel) {
        // -1 must survive because it means no warning; anything lower is raised to it, so -5
        // becomes -1.
        return std::max(ini.readInteger(u"Wiedervorlage", schluessel, 0), -1);
    };
    e.WarnungFeinstaubplakettenRot = feinstaubSchwelle(u"WarnungFeinstaubplakettenRot");
    e.WarnungFeinstaubplakettenGelb = feinstaubSchwelle(u"WarnungFeinstaubplakettenGelb");
    e.WarnungFeinstaubplakettenGruen = feinstaubSchwelle(u"WarnungFeinstaubplakettenGruen");

    // Taken as stored, so 14 stays 14 here; OptionswerteLesen is what maps it to an item of the
    // options screen.
    e.UpdatePruefTage = ini.readInteger(u"OnlineUpdate", u"checkdays", 30);
    e.UpdateLetztePruefung = ini.readString(u"OnlineUpdate", u"lastcheck", QStringLiteral("31.01.2008"));
    return e;
}

void EinstellungenLaden(const QString& programmverzeichnis)
{
    Einstellungen() = EinstellungenLesen(ini::IniFile(QDir(programmverzeichnis).filePath(TarvexIniName.toString())));
}

int KfzSiegelNummernStellen(int laenge)
{
    // A stored 0 gives 1 digit and 25 gives 18.
    return std::clamp(laenge, 1, 18);
}

QString KfzSiegelNummerFormatieren(qint64 nummer, int laenge)
{
    const QString ziffern = QString::number(nummer);
    // 42 with length 6 becomes "000042", and 1234567 keeps its seven digits. A negative number
    // skips the padding, which would put the zeros before the sign ("000-42").
    return nummer < 0 ? ziffern : ziffern.rightJustified(KfzSiegelNummernStellen(laenge), u'0');
}

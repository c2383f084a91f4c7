#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The rules of the intake and special-issue dialogs: what each member books, its presets and the checks
// that run, in order, when it is saved.

enum class Buchungsdialog {
    ZugangPruefplaketten,
    AbgangPruefplaketten,
    ZugangNachweisSiegel,
    AbgangNachweisSiegel,
    ZugangKfzSiegel,
    AbgangKfzSiegel,
    ZugangFeinstaubplaketten,
    AbgangFeinstaubplaketten,
};

struct Jahresbereich
{
    int von = 0;
    int bis = 0;
};

struct BuchungsdialogArt
{
    QString titel;
    QString art;                            // "ZU" or "SA"
    QString typ;                            // empty for particulate stickers: the colour decides
    std::optional<Jahresbereich> jahre;     // sticker or seal year, when the kind has one
    QString anzahlWarnung;
    QString kaufdatumWarnung;               // intakes
    QString erlaeuterungWarnung;            // special issues

    bool istZugang() const;
    bool hatFarbe() const { return typ.isEmpty(); }
};

const BuchungsdialogArt& BuchungsdialogArtVon(Buchungsdialog dialog);

// The reason preset of intakes; special issues preset none.
inline const QString GrundKauf = QStringLiteral("Kauf");

// Year preset when a dialog opens: inspection stickers 2011; evidence seals this year, at least 2010.
std::optional<int> JahrVorbelegen(Buchungsdialog dialog);
// The year a typed number stands for: for inspection stickers a value below 1000 means 2000 + value.
int JahrLesen(Buchungsdialog dialog, int eingabe);
// A typed year read as above and kept inside the member's range; nothing for a member without a year.
std::optional<int> JahrEinlesen(Buchungsdialog dialog, int eingabe);

// Reason rule: the explanation field after choosing a reason (nothing chosen: std::nullopt).
struct ErlaeuterungsZustand
{
    bool aktiv = false;
    std::optional<QString> erlaeuterung{};
};
ErlaeuterungsZustand GrundGewaehlt(std::optional<bool> erlaeuterungNoetig, const std::optional<QString>& erlaeuterung);

struct BuchungsEingabe
{
    std::optional<int> anzahl{};
    std::optional<QDate> datum{};
    std::optional<QString> grund{};     // `ArtSonderabgang`
    std::optional<QString> farbtyp{};   // particulate stickers: "F2", "F3" or "F4"
    bool erlaeuterungAktiv = false;
    std::optional<QString> erlaeuterung{};
};

struct Pruefmeldung
{
    enum class Art { Warnung, Fehler, Frage };
    Art art = Art::Warnung;
    QString text{};
    bool piepen = false;

    bool operator==(const Pruefmeldung&) const = default;
};

// Shows one message and answers whether the user said "Ja" (ignored for warnings).
using PruefmeldungZeigen = std::function<bool(const Pruefmeldung&)>;

// Runs the save checks of the member in order; true when the row may be stored. Every failing check shows
// its message; a warning, or any answer but "Ja" to a question, stops.
bool BuchungPruefen(Buchungsdialog dialog, const BuchungsEingabe& eingabe, const PruefmeldungZeigen& zeigen);

// The question of a date more than six months back, also asked by the evidence-seal special issue when the
// date field is left; std::nullopt when the date needs no question.
std::optional<Pruefmeldung> DatumVergangenheitFrage(std::optional<QDate> datum);

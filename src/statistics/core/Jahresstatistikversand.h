#pragma once

#include "statistics/core/Statistikversand.h"

// The rules of the dialog that hands the yearly statistics in to the guild, in one of three ways: online
// (upload, or a mail when no endpoint answers), as a protected archive the user mails himself, or as the
// same archive on a data carrier with the accompanying printout. A way that ends well records the year as
// handed in (tarvex.Ini) and locks the dialog, so that the same statistics are not sent twice from one
// opening; a failure records nothing.
class Jahresstatistikversand : public Statistikversand
{
public:
    enum class Modus { Online, EMailProgramm, Post };

    // Starts online, with the company's address and the user's documents folder kept for the other ways.
    Jahresstatistikversand(db::Database& datenbank, QString programmverzeichnis, Versanddienste dienste,
                           const QString& dokumentenordner);

    // The value of the dialog's folder field; the dialog writes it back before Senden.
    QString Ordner;

    Modus modus() const { return m_modus; }
    // Online keeps the folder and empties its field; the other ways keep the address and empty its field.
    // Each gets its text back when its way is chosen again.
    void ModusSetzen(Modus modus);

    Nachbereitung Senden();

    // Empties the working folder (the dialog closes).
    void Schliessen();

    // What the dialog's controls show.
    bool OrdnerAktiv() const { return EingabenAktiv() && m_modus != Modus::Online; }
    bool AdresseAktiv() const { return EingabenAktiv() && m_modus == Modus::Online; }
    // The way buttons, the year, the labels.
    bool EingabenAktiv() const { return !m_gesperrt && !Uebertraegt(); }
    QString SendenText() const;
    // While a transfer is on the way, the close button stops it.
    bool SchliessenAktiv() const { return m_schliessenAktiv || Uebertraegt(); }
    QString SchliessenText() const;
    // The note on what to write on the mail or the data carrier: red outside online, else grey.
    bool HinweisHervorgehoben() const { return m_modus != Modus::Online; }
    bool VerzeichnisOeffnenSichtbar() const { return m_verzeichnisOeffnen; }
    // The folder that "Verzeichnis öffnen" shows.
    const QString& Speicherordner() const { return m_speicherordner; }

private:
    Nachbereitung online();
    void speichern();
    void fehlgeschlagen(const QString& grund);
    void gelungen();
    void abgabeVermerken();
    net::HttpOptions httpOptionen() const;

    Modus m_modus = Modus::Online;
    QString m_gemerkterOrdner;
    QString m_gemerkteAdresse;
    QString m_speicherordner;
    bool m_gesperrt = false;
    bool m_schliessenAktiv = true;
    bool m_verzeichnisOeffnen = false;
};

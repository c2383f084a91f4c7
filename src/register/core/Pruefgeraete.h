#pragma once

#include "register/core/Faelligkeit.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

#include <QList>
#include <QString>

#include <functional>

// The texts of the test-equipment screen.
namespace PruefgeraeteTexte {
inline const QString GeraetLoeschen = QStringLiteral("Möchten Sie das aktuelle Prüfgerät \r\nwirklich löschen?");
inline const QString IntervallFehlt = QStringLiteral(
    "Sie müssen das Intervall für die durchzuführenden Prüfungen/Wartungen\r\noder Eichungen vor dem Speichern "
    "eingeben.\r\nWeitere Informationen finden Sie in der Hilfe-Funktion (F1).");
inline const QString DokumentLoeschen = QStringLiteral("Möchten Sie das aktuelle Dokument \r\nwirklich löschen?");
inline const QString EingabenSpeichern = QStringLiteral("Möchten Sie Ihre Eingaben speichern?");
// The note after saving a new device with calibration; the web site of the calibration authority in its
// last line when one is set.
QString EichbehoerdeHinweis(const QString& internet);
} // namespace PruefgeraeteTexte

// The test-equipment register without its window: the devices (Geraete, in the order of their names),
// their kinds (codesgeraete) and the documents of the current device (dokumente).
//
// A new device is stored at once and then edited, so that documents can belong to it from the start.
// Documents added while editing are stored at once; documents deleted while editing leave the device's
// list at once (ID_Geraet 0) but are deleted only when the device is saved. Saving checks first, then
// stores the device, then deletes the marked documents; a refused save deletes nothing. Discarding the
// edit deletes the documents added since the last save and gives the marked ones back (a new device goes
// with all of its documents).
class Pruefgeraete
{
public:
    Pruefgeraete(db::Database& datenbank, const QString& dokumentenOrdner);

    db::Table T_Geraete;
    db::Table T_codesgeraete;
    db::Table T_dokumente;

    // Opens the devices ordered by name, the kinds and the documents, and reads the settings.
    void Oeffnen();

    // Appends a device with both cycles ticked, intervals 0, no kind, prescribed for the inspection,
    // stores it and puts it into edit state.
    void Neu();
    void Aendern();
    // Stores the device, deletes the documents marked for deletion and, for a new device with calibration,
    // tells where to report it. Every store of an edited device is checked first (a ticked cycle needs an
    // interval); false when refused: the device stays in edit state and every document as it was.
    bool Speichern();
    // Drops the edit in progress (see above).
    void Verwerfen();
    bool KannLoeschen();
    // Asks, then deletes the current device with every document of it. True when deleted.
    bool Loeschen();
    // Whether the screen may close: while a device is edited, asks whether to save it (a refused save keeps
    // the screen open), to discard it, or to stay.
    bool SchliessenErlaubt();

    bool Bearbeitet() const;
    bool DokumenteVorhanden();
    // Adds a copy of the file as a document of the device being edited. A copy that fails takes the new
    // row back and is reported; false then.
    bool DokumentHinzufuegen(const QString& quelle);
    // Asks, then marks the current document for deletion at the next save. True when marked.
    bool DokumentLoeschen();
    // Opens the current document's file with the desktop's program for it; warns when the file is missing,
    // or when it is there but nothing can show it (with the reason).
    void DokumentAnzeigen();

    // A cycle's inputs are enabled exactly when it is ticked; its confirmation also needs a planned date.
    bool ZyklusFreigegeben(const Geraetezyklus& zyklus) const;
    bool BestaetigungFreigegeben(const Geraetezyklus& zyklus, const QDate& geplant) const;
    // The colour of a cycle's deadline today, with the planned date as its editor holds it.
    Fristfarbe Farbe(const Geraetezyklus& zyklus, const QDate& geplant) const;

    const QString& dokumentenOrdner() const { return m_dokumentenOrdner; }
    const QList<int>& hinzugefuegt() const { return m_hinzugefuegt; }
    const QList<int>& vorgemerkt() const { return m_vorgemerkt; }

private:
    void feldregelnSetzen();
    void fristBerechnen(const Geraetezyklus& zyklus);
    void artUebernehmen();
    void vorDemSpeichern();
    void listenVergessen();

    db::Database& m_datenbank;
    db::DataSource m_geraetequelle;
    QString m_dokumentenOrdner;
    QString m_eichbehoerdeInternet;
    HaltbarTeiler m_teiler;
    bool m_neuesGeraet = false;
    bool m_eingefuegt = false;
    bool m_postEinfuegen = false;
    bool m_neuAnlegen = false; // while a new device is first stored: nothing is checked yet
    QList<int> m_hinzugefuegt;
    QList<int> m_vorgemerkt;
};

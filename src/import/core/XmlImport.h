#pragma once

#include "import/core/Pruefnachweis.h"
#include "platform/xml/Document.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

// Reads one emission-test result file of a workshop tester. One reader per file:
// Laden, then Werte() and the two further queries on the loaded document.
class TXmlImport
{
public:
    // Receives the progress text for the main window's status line.
    using Statusanzeige = std::function<void(const QString&)>;

    // Datumformat: [Tester] Datumformat, the order in which the tester writes dates.
    explicit TXmlImport(QString Datumformat, Statusanzeige statusanzeige = {});

    // 1: a result with an emission test was read; 2: a readable result without one;
    // 0: a demo test, more than two emission runs. NachbesserungGefunden tells whether a
    // repaired-defects section was read. Throws ImportFehler for a file that cannot be
    // parsed, declares entities, has an impossible date or more than nine readings for one defect position.
    int Laden(const QString& Datei, int Nummer, bool& NachbesserungGefunden);
    // The same for a file's content already in memory; Name stands for it in messages.
    int Laden(const QByteArray& Inhalt, const QString& Name, int Nummer, bool& NachbesserungGefunden);

    const Pruefnachweis& Werte() const { return m_werte; }

    // Sticker permission of the summary: 1, 0, or -1 when not reported.
    int Plakettenfreigabe() const;
    // 1 when the defects section reports the repaired defects with result "3", else -1;
    // sets NachbesserungGefunden when it reports them at all.
    int MaengelBehoben(bool& NachbesserungGefunden) const;

private:
    int auswerten(int nummer, bool& nachbesserungGefunden);
    bool PruefnachweisLesen(int nummer, bool& nachbesserungGefunden);
    void FahrzeugartErmitteln(const QString& methode);
    void KopfwerteLesen();
    void SchlusswerteLesen();
    void LeserAusfuehren(xml::Node element);

    // Verdict readers; element is the current element.
    void AllgemeineSichtpruefung(xml::Node element);
    void Sichtpruefung(xml::Node element);
    void LeerlaufNatuerlich(xml::Node element, bool ersatzImElement);
    void LeerlaufKonditionierung(xml::Node element);
    void LeerlaufKraftrad(xml::Node element);
    void Zuendzeitpunkt(xml::Node element);
    void Schliesswinkel(xml::Node element);
    void COLeerlauf(xml::Node element);
    void ErhoehterLeerlauf(xml::Node element);
    void Mehrfachmessung(xml::Node element, Urteilsliste liste, std::string_view messung);
    void Regelkreis(xml::Node element);
    void MILMessung(xml::Node element, Urteilsliste liste, std::string_view objekt);
    void MILSichtpruefung(xml::Node element);
    void OBDPruefung(xml::Node element);
    void Abregeldrehzahl(xml::Node element);
    void Truebungswert(xml::Node element);
    void Fehlerspeicher(xml::Node element);
    void Pruefbereitschaft(xml::Node element);
    void Sondentest(xml::Node element);
    void OBDAbstufen();
    void SichtpruefungZusammenfassen();

    xml::Node Abschnitt(xml::Node element, std::string_view objekt) const;
    void Schreiben(Urteilsliste liste, int urteil);
    int Eintrag(Urteilsliste liste) const;
    bool ObdNichtPruefbarMoeglich() const;

    QString m_datumformat;
    Statusanzeige m_statusanzeige;
    xml::Document m_dokument;
    Pruefnachweis m_werte;
    std::string_view m_abschnittsname;
    int m_lauf = 0;
    bool m_neuesFormat = false;
};

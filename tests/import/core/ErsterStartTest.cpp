// The questions of a first start of the import tool.
#include "import/core/ErsterStart.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The dialogs answer from a script; what is confirmed is written into the settings as the dialogs would.
struct Ablauf
{
    im::ImportEinstellungen gespeichert;
    im::ImportEinstellungen geladen;
    QStringList gezeigt;
    bool ersterStart = true, verzeichnis = true, uebergabe = true;
    std::optional<std::optional<QDate>> asaDatum = std::optional<QDate>();
    QStringList schritte;

    void laufen()
    {
        geladen = gespeichert;
        im::ErsterStartUmgebung u;
        u.einstellungen = [this] { return geladen; };
        u.optionenLaden = [this] { geladen = gespeichert; };
        u.ersterStart = [this] {
            gezeigt << QStringLiteral("ErsterStart");
            if (ersterStart) {
                gespeichert.UseDirImport = QStringLiteral("Y");
                gespeichert.UseASA = QStringLiteral("N");
            }
            return ersterStart;
        };
        u.fehlendesVerzeichnis = [this] {
            gezeigt << QStringLiteral("FehlendesVerzeichnis");
            if (verzeichnis)
                gespeichert.Dir = QStringLiteral("/srv/import");
            return verzeichnis;
        };
        u.asaDatum = [this] {
            gezeigt << QStringLiteral("AsaDatum");
            return asaDatum;
        };
        u.automatischeUebergabe = [this] {
            gezeigt << QStringLiteral("Automatische_Uebergabe");
            return uebergabe;
        };
        u.installationAbgeschlossen = [this] { gezeigt << QStringLiteral("InstallationAbgeschlossen"); };
        u.empfaengerStoppen = [this] { schritte << QStringLiteral("stop"); };
        u.empfaengerStarten = [this] { schritte << QStringLiteral("start"); };
        u.empfaengerAbDatum = [this](const QDate& d) { schritte << d.toString(Qt::ISODate); };
        u.importieren = [this] { schritte << QStringLiteral("import"); };
        im::ErsterStartAblauf(u);
    }
};

TEST(ErsterStart, NewInstallationWithTheFolderSource)
{
    Ablauf a;
    a.laufen();
    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("ErsterStart"), QStringLiteral("FehlendesVerzeichnis"),
                                      QStringLiteral("Automatische_Uebergabe"), QStringLiteral("InstallationAbgeschlossen")}));
    EXPECT_EQ(a.schritte, QStringList{QStringLiteral("import")}) << "the receiver is neither stopped nor started";

    Ablauf fertig;
    fertig.gespeichert = a.gespeichert;
    fertig.laufen();
    EXPECT_TRUE(fertig.gezeigt.isEmpty());
}

TEST(ErsterStart, CancellingSkipsTheClosingQuestions)
{
    Ablauf a;
    a.verzeichnis = false;
    a.laufen();
    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("ErsterStart"), QStringLiteral("FehlendesVerzeichnis")}));

    Ablauf ohne;
    ohne.ersterStart = false;
    ohne.laufen();
    EXPECT_EQ(ohne.gezeigt, QStringList{QStringLiteral("ErsterStart")});
    EXPECT_EQ(ohne.schritte, QStringList{QStringLiteral("import")});
}

TEST(ErsterStart, NetworkSourceAsksForTheDateAndRestartsTheReceiver)
{
    Ablauf a;
    a.gespeichert.UseDirImport = QStringLiteral("N");
    a.gespeichert.UseASA = QStringLiteral("Y");
    a.asaDatum = std::optional<QDate>(QDate(2008, 3, 15));
    a.uebergabe = false;
    a.laufen();
    EXPECT_EQ(a.gezeigt, (QStringList{QStringLiteral("AsaDatum"), QStringLiteral("Automatische_Uebergabe")}));
    EXPECT_EQ(a.schritte, (QStringList{QStringLiteral("stop"), QStringLiteral("2008-03-15"), QStringLiteral("start"),
                                       QStringLiteral("import")}));

    // An empty date is confirmed without changing the receiver's mode.
    Ablauf leer;
    leer.gespeichert = a.gespeichert;
    leer.laufen();
    EXPECT_EQ(leer.schritte, (QStringList{QStringLiteral("stop"), QStringLiteral("start"), QStringLiteral("import")}));
    EXPECT_EQ(leer.gezeigt.last(), QStringLiteral("InstallationAbgeschlossen"));
}

} // namespace

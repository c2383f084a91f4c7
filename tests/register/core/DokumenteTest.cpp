/*
 * Checks how documents of a device are named, found, copied, assigned and deleted. A document is a
 * row in the database plus a file whose name carries the row's ID, so most functions take the
 * document folder and an ID. The tests put files next to each other whose names nearly match, and
 * compare the folder's content afterwards to see that nothing else was touched.
 */
#include "register/core/Dokumente.h"

#include "RegisterFixture.h"

#include "support/Sonderdateien.h"

TEST(Dokumente, NamenAusDemEigenenDateinamen)
{
    // The display name ends at the first dot of the file name, the extension starts at the last
    // one: "Handbuch.2024.pdf" gives "Handbuch" and ".pdf". Dots in folder names do not count, and
    // a dot at the very end yields no extension.
    const struct
    {
        const char* quelle;
        const char* anzeige;
        const char* datei;
    } faelle[] = {
        {"/home/werkstatt/Zertifikat.pdf", "Zertifikat", "Dokument-17.pdf"},
        {"/home/werkstatt/Handbuch.2024.pdf", "Handbuch", "Dokument-17.pdf"},
        {"/home/werk.statt/Kalibrierschein", "Kalibrierschein", "Dokument-17"},
        {"/home/werk.statt/Bericht.", "Bericht", "Dokument-17"},
        {"Messprotokoll.JPG", "Messprotokoll", "Dokument-17.JPG"},
    };
    for (const auto& f : faelle) {
        const QString quelle = QString::fromUtf8(f.quelle);
        EXPECT_EQ(DokumentAnzeigename(quelle), QString::fromUtf8(f.anzeige)) << f.quelle;
        EXPECT_EQ(DokumentDateiname(17, quelle), QString::fromUtf8(f.datei)) << f.quelle;
    }
}

class DokumentDateien : public RegisterFixture
{
};

TEST_F(DokumentDateien, SucheFindetNurDenNamenDesDokuments)
{
    // ID 17 has two near misses, 170 and 17x, and "DOKUMENT-9.PDF" shows that case is ignored.
    for (const char* name : {"Dokument-17.pdf", "Dokument-170.pdf", "Dokument-1.txt", "Dokument-17x", "Dokument-5",
                             "DOKUMENT-9.PDF", "Anhang-3.pdf"})
        programm.writeFile(QStringLiteral("Dokumente/") + QLatin1String(name), "x");
    // A folder with a matching name, to check that the search accepts files only.
    QDir().mkpath(dokumentenOrdner() + QStringLiteral("/Dokument-4.d"));
    const struct
    {
        int id;
        const char* datei;
    } faelle[] = {{17, "Dokument-17.pdf"}, {170, "Dokument-170.pdf"}, {1, "Dokument-1.txt"}, {5, "Dokument-5"},
                  {9, "DOKUMENT-9.PDF"},   {3, ""},                 {4, ""},                {2, ""}};
    for (const auto& f : faelle) {
        const QString gefunden = DokumentdateiSuchen(dokumentenOrdner(), f.id);
        EXPECT_EQ(QFileInfo(gefunden).fileName(), QLatin1String(f.datei)) << f.id;
    }

    // Removes the file of ID 17 and must leave those of 170 and 17x, which begin with the same
    // characters.
    DokumentdateiLoeschen(dokumentenOrdner(), 17);
    DokumentdateiLoeschen(dokumentenOrdner(), 2); // no file: nothing happens
    EXPECT_EQ(dokumentdateien(), (QStringList{"Anhang-3.pdf", "DOKUMENT-9.PDF", "Dokument-1.txt", "Dokument-170.pdf",
                                              "Dokument-17x", "Dokument-5"}));
}

TEST_F(DokumentDateien, KopieLegtDenOrdnerAnUndUeberschreibtNichts)
{
    const QString quelle = quelldatei(QStringLiteral("Prüfbericht.2024.pdf"), "neu");
    // An empty result means success; otherwise the function returns the text of the error.
    EXPECT_EQ(DokumentKopieren(quelle, dokumentenOrdner(), 3), QString());
    QFile kopie(dokumentenOrdner() + QStringLiteral("/Dokument-3.pdf"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), "neu");

    // The target name for ID 4 is taken. The copy has to fail and the old content has to survive,
    // which is why the file is read again below.
    programm.writeFile(QStringLiteral("Dokumente/Dokument-4.pdf"), "alt");
    const QString fehler = DokumentKopieren(quelle, dokumentenOrdner(), 4);
    EXPECT_TRUE(fehler.contains(QStringLiteral("bereits vorhanden"))) << fehler.toStdString();
    QFile alt(dokumentenOrdner() + QStringLiteral("/Dokument-4.pdf"));
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), "alt");

    // A missing source must not leave an empty target behind, so no file for ID 5 appears in the
    // list.
    EXPECT_FALSE(DokumentKopieren(programm.filePath(QStringLiteral("fehlt.pdf")), dokumentenOrdner(), 5).isEmpty());
    EXPECT_EQ(dokumentdateien(), (QStringList{"Dokument-3.pdf", "Dokument-4.pdf"}));
}

// A document chosen that is a pipe or a link to an endless device is refused at once; nothing is copied.
TEST_F(DokumentDateien, SonderdateienWerdenSofortAbgelehnt)
{
    for (const sonderdatei::Art art : {sonderdatei::Art::Pipe, sonderdatei::Art::Endlos}) {
        SCOPED_TRACE(sonderdatei::name(art));
        const QString quelle = quelldatei(QStringLiteral("Prüfbericht-%1.pdf").arg(int(art)), "x");
        sonderdatei::anlegen(quelle, art);
        // Opening a pipe nobody writes to, or reading a device without end, would never return.
        // The call therefore runs inside the bounded check, together with the test that the folder
        // stayed empty.
        EXPECT_BEGRENZT(DokumentKopieren(quelle, dokumentenOrdner(), 3).endsWith(QStringLiteral("\r\nSie ist keine gewöhnliche Datei."))
                        && QDir(dokumentenOrdner()).isEmpty());
    }
}

TEST_F(DokumentDateien, LoeschenUndZuordnenMitEinerAnweisung)
{
    // Two documents start with device number 0 and one already belongs to device 7. After the
    // assignment all three are found there; deleting a and c then has to remove both rows and
    // files and leave b alone.
    const int a = einfuegen(QStringLiteral("dokumente"), {{"ID_Geraet", 0}, {"Dokument", "A"}});
    const int b = einfuegen(QStringLiteral("dokumente"), {{"ID_Geraet", 0}, {"Dokument", "B"}});
    const int c = einfuegen(QStringLiteral("dokumente"), {{"ID_Geraet", 7}, {"Dokument", "C"}});
    for (int id : {a, b, c})
        programm.writeFile(QStringLiteral("Dokumente/Dokument-%1.pdf").arg(id), "x");

    DokumenteZuordnen(datenbank, {a, b}, 7);
    EXPECT_EQ(DokumenteDesGeraets(datenbank, 7), (QList<int>{a, b, c}));

    DokumenteLoeschen(datenbank, {a, c}, dokumentenOrdner());
    EXPECT_EQ(DokumenteDesGeraets(datenbank, 7), QList<int>{b});
    EXPECT_EQ(dokumentdateien(), QStringList{QStringLiteral("Dokument-%1.pdf").arg(b)});
}

// Writing templates back to their file format.
#include "ReportTesting.h"

#include "platform/report/ReportError.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace report;

namespace {

// Copies a folder with everything below it, so that templates keep their pictures beside them.
void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// Reads `xml` as a template, writes it and reads the written file; both must be equal.
void expectRoundTrip(const QString& folder, const QString& xml, Template* read = nullptr)
{
    const Template before = readTemplate(reporttest::writeTemplate(folder, QStringLiteral("Vorlage.rtm"), xml));
    const QString copy = QDir(folder).filePath(QStringLiteral("Kopie.rtm"));
    writeTemplate(before, copy);
    const Template again = readTemplate(copy);
    EXPECT_TRUE(again == before) << QString::fromUtf8(templateXml(before));
    if (read)
        *read = readTemplate(QDir(folder).filePath(QStringLiteral("Vorlage.rtm")));
}

// Every element and attribute the reader takes, none at its default.
const char* const kAlles = R"(<?xml version="1.0" encoding="UTF-8"?>
<report width="200" height="250" orientation="landscape" marginLeft="12.5" marginTop="11" marginRight="9"
        marginBottom="8" font="Liberation Serif" size="9" bold="true" italic="true" underline="true"
        fontColor="#102030" pipeline="Daten" columns="2" columnWidth="80" printDialog="false">
  <pageHeader height="14">
    <text left="1" top="2" width="30" height="5" font="Liberation Sans" size="12" bold="false" italic="false"
          underline="false" fontColor="red" align="center" valign="bottom">Kopf &amp; &lt;Titel&gt; "x"</text>
    <field pipeline="Firma" field="Name" left="110" top="1" width="65" height="6" align="right" valign="center"
           format="dd.MM.yyyy" decimals="2" wordWrap="true"/>
    <subreport pipeline="Zeilen" inline="true" left="3" top="4" columns="3" columnWidth="20">
      <detail height="4"><field field="Wert" width="10" height="4"/></detail>
    </subreport>
  </pageHeader>
  <title height="10">
    <memo left="0" top="0" width="50" height="10" stretch="true">Zeile 1
  Zeile 2 mit Einzug </memo>
    <memo field="Text" pipeline="Firma" width="50" height="10" wordWrap="false" stretch="true"/>
    <text wordWrap="true" width="10" height="5">umbrochen</text>
    <picture file="Bilder/logo.png" left="1" top="2" width="40" height="20" keepAspect="false"/>
    <text visible="false" width="20" height="5">versteckt</text>
  </title>
  <rowHeader height="9" width="30"><text width="30" height="5">Zeile</text></rowHeader>
  <group field="Art" keepTogether="true" newPage="true">
    <header height="8"><variable kind="count" pipeline="Firma" left="0" top="1" width="100" height="6"/></header>
    <footer height="8"><variable kind="sum" field="Anzahl" decimals="1" width="35" height="5"/></footer>
  </group>
  <group field="Nummer"><footer height="3"/></group>
  <detail height="5">
    <variable kind="date" format="yyyy" width="20" height="5"/>
    <variable kind="time" width="20" height="5"/>
    <variable kind="pageOfPages" width="20" height="5"/>
    <line x1="0" y1="4" x2="175.25" y2="4" penWidth="0.5" color="#80ff0000"/>
    <rect left="1" top="1" width="3" height="3" penWidth="0.1" penColor="blue" fill="yellow"/>
    <rect width="3" height="3"/>
    <rotatedLabel left="5" angle="90" autoSize="false" color="silver" transparent="true" align="right"
                  valign="bottom" width="4" height="20" size="8">Hoch</rotatedLabel>
    <rotatedLabel angle="90" field="Datum" format="dd.MM.yy" left="30" width="4" height="20"/>
    <simpleGrid left="20" top="10" width="80" height="30" colCount="4" rowCount="3" penWidth="0.3"
                penColor="green" fill="#eeeeee" transparent="true"/>
    <subreport pipeline="Positionen" left="10" newPage="true">
      <title height="2"/>
      <group field="X"><header height="1"/></group>
      <detail height="5"/>
      <summary height="3"/>
    </subreport>
  </detail>
  <summary height="12" inColumn="true"/>
  <pageFooter height="8"/>
</report>)";

} // namespace

TEST(TemplateWriter, EveryShippedAndSampleTemplateReadsBackEqual)
{
    QTemporaryDir dir;
    const QString folders[] = {QStringLiteral(TARVEX_INSTALL_DIR "/Reports"), QStringLiteral(TARVEX_FIXTURES_DIR "/report")};
    QStringList templates;
    for (const QString& folder : folders) {
        const QString copy = QDir(dir.path()).filePath(QFileInfo(folder).fileName());
        copyFolder(folder, copy);
        QDirIterator it(copy, {QStringLiteral("*.rtm")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            templates << it.next();
    }
    ASSERT_GE(templates.size(), 4);
    for (const QString& file : templates) {
        SCOPED_TRACE(file.toStdString());
        const Template before = readTemplate(file);
        writeTemplate(before, file);
        const Template again = readTemplate(file);
        EXPECT_TRUE(again == before);
        EXPECT_EQ(templateXml(again), templateXml(before));
    }
}

TEST(TemplateWriter, EveryFeatureOfTheFormatSurvivesAndEachChangeOfItIsKept)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Bilder"));
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QDir(dir.path()).filePath(QStringLiteral("Bilder/logo.png"))));
    ASSERT_TRUE(logo.save(QDir(dir.path()).filePath(QStringLiteral("Bilder/logo2.png"))));

    Template before;
    expectRoundTrip(dir.path(), QString::fromUtf8(kAlles), &before);

    // Each change must give another template, and that one must survive writing as well.
    const std::pair<const char*, const char*> changes[] = {
        {R"(width="200")", R"(width="201")"},
        {R"(orientation="landscape")", R"(orientation="portrait")"},
        {R"(marginLeft="12.5")", R"(marginLeft="12.6")"},
        {R"(marginBottom="8")", R"(marginBottom="10")"},
        {R"(size="9" bold="true")", R"(size="9.5" bold="true")"},
        {R"(fontColor="#102030")", R"(fontColor="#102031")"},
        {R"(columns="2" columnWidth="80")", R"(columns="2" columnWidth="81")"},
        {R"(printDialog="false")", R"(printDialog="true")"},
        {R"(fontColor="red")", R"(fontColor="maroon")"},
        {R"(underline="false" fontColor)", R"(underline="true" fontColor)"},
        {R"(align="center")", R"(align="left")"},
        {R"(valign="bottom">Kopf)", R"(valign="top">Kopf)"},
        {"Kopf &amp;", "Kopf &amp;amp;"},
        {R"(pipeline="Firma" field="Name")", R"(pipeline="Daten" field="Name")"},
        {R"(format="dd.MM.yyyy")", R"(format="MM.yyyy")"},
        {R"(decimals="2")", R"(decimals="3")"},
        {R"(decimals="2" wordWrap="true")", R"(decimals="2" wordWrap="false")"},
        {R"(inline="true" left="3" top="4")", R"(inline="true" left="3" top="5")"},
        {R"(columns="3" columnWidth="20")", R"(columns="4" columnWidth="20")"},
        {"mit Einzug </memo>", "mit Einzug</memo>"},
        {R"(height="10" stretch="true">Zeile)", R"(height="10">Zeile)"},
        {R"(wordWrap="false" stretch="true")", R"(wordWrap="true" stretch="true")"},
        {R"(<text wordWrap="true")", R"(<text wordWrap="false")"},
        {R"(file="Bilder/logo.png")", R"(file="Bilder/logo2.png")"},
        {R"(keepAspect="false")", R"(keepAspect="true")"},
        {R"(visible="false")", R"(visible="true")"},
        {R"(keepTogether="true")", R"(keepTogether="false")"},
        {R"(newPage="true")", R"(newPage="false")"},
        {R"(<rowHeader height="9" width="30">)", R"(<rowHeader height="9" width="31">)"},
        {R"(left="10" newPage="true")", R"(left="10")"},
        {R"(inColumn="true")", R"(inColumn="false")"},
        {R"(<group field="Nummer">)", R"(<group field="Datum">)"},
        {R"(kind="count" pipeline="Firma")", R"(kind="count" pipeline="Daten")"},
        {R"(kind="count" pipeline="Firma")", R"(kind="pageCount")"},
        {R"(field="Anzahl" decimals="1")", R"(field="Menge" decimals="1")"},
        {R"(format="yyyy")", R"(format="yy")"},
        {R"(kind="time")", R"(kind="date")"},
        {R"(x2="175.25")", R"(x2="175.5")"},
        {R"(penWidth="0.5" color="#80ff0000")", R"(penWidth="0.5" color="#ff0000")"},
        {R"(penWidth="0.1")", R"(penWidth="0.15")"},
        {R"(penColor="blue")", R"(penColor="navy")"},
        {R"(fill="yellow")", ""},
        {R"(left="5" angle="90")", R"(left="5" angle="80")"},
        {R"(autoSize="false")", R"(autoSize="true")"},
        {R"(color="silver")", R"(color="gray")"},
        {R"(transparent="true" align="right")", R"(transparent="false" align="right")"},
        {R"(align="right" valign)", R"(align="center" valign)"},
        {"Hoch</rotatedLabel>", "Höher</rotatedLabel>"},
        {R"(field="Datum" format)", R"(field="Tag" format)"},
        {R"(format="dd.MM.yy" left="30")", R"(left="30")"},
        {R"(angle="90" field="Datum")", R"(angle="90" pipeline="Firma" field="Datum")"},
        {R"(left="30" width="4" height="20"/>)", R"(left="30" width="4" height="20" autoSize="true"/>)"},
        {R"(colCount="4")", R"(colCount="5")"},
        {R"(rowCount="3")", R"(rowCount="2")"},
        {R"(fill="#eeeeee")", R"(fill="#eeeeef")"},
        {R"(penColor="green" fill="#eeeeee" transparent="true")", R"(penColor="green" fill="#eeeeee")"},
        {R"(pipeline="Positionen" left="10")", R"(pipeline="Positionen" left="11")"},
        {R"(<title height="2"/>)", ""},
        {R"(<summary height="12" inColumn)", R"(<summary height="12.5" inColumn)"},
        {R"(<pageFooter height="8"/>)", ""},
    };
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(from);
        QString xml = QString::fromUtf8(kAlles);
        ASSERT_TRUE(xml.contains(QString::fromUtf8(from)));
        xml.replace(xml.indexOf(QString::fromUtf8(from)), int(strlen(from)), QString::fromUtf8(to));
        Template changed;
        expectRoundTrip(dir.path(), xml, &changed);
        EXPECT_FALSE(changed == before);
    }
}

TEST(TemplateWriter, AFileThatCannotBeWrittenIsNamed)
{
    QTemporaryDir dir;
    const Template t = readTemplate(reporttest::writeTemplate(dir.path(), QStringLiteral("Alt.rtm"),
                                                              QStringLiteral(R"(<report><title height="5"/></report>)")));
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("fehlt/Neu.rtm"));
    try {
        writeTemplate(t, missing);
        FAIL() << "no error";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht geschrieben werden.")
                                       .arg(QDir::toNativeSeparators(missing)));
    }
}

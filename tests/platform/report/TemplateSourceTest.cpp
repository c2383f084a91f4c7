// Templates read for editing: what cannot be read is noted and kept, and saving an edited template into its
// file changes only what was changed there.
#include "ReportTesting.h"

#include "platform/report/TemplateEditor.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TemplateSource.h"
#include "platform/report/TemplateWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <set>

using namespace report;
using reporttest::changedLines;
using reporttest::contents;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every template that comes with the installation or serves the tests, copied into `folder`.
QStringList allTemplates(const QString& folder)
{
    QStringList files;
    for (const QString& from : {QStringLiteral(TARVEX_INSTALL_DIR "/Reports"), QStringLiteral(TARVEX_FIXTURES_DIR "/report")}) {
        QDirIterator it(from, {QStringLiteral("*.rtm")}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
            QFile::remove(copy);
            QFile::copy(file, copy);
            QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            files << copy;
        }
    }
    return files;
}

// A small template with comments beside its elements and a marker where each case puts what it tests.
const char* const kVorlage = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Eine Liste -->
<report pipeline="Daten" size="9">
  <!-- Kopf jeder Seite -->
  <pageHeader height="10">
    <text left="0" top="0" width="30" height="5" size="9">Kopf</text>
    <!--KOPF-->
  </pageHeader>
  <!--BERICHT-->
  <group field="Art">
    <header height="5"><text width="20" height="5">Gruppe</text><!--GRUPPE--></header>
  </group>
  <detail height="5">
    <field field="Nummer" left="0" top="0" width="20" height="5"/> <!-- die Nummer -->
    <field field="Datum" left="20" top="0" width="20" height="5"/>
  </detail>
  <summary height="5"/>
</report>
)";

// The first band of that kind.
int bandOf(const TemplateEditor& e, BandKind kind)
{
    const std::vector<BandEntry> bands = e.bands();
    const auto it = std::find_if(bands.begin(), bands.end(), [kind](const BandEntry& b) { return b.kind == kind; });
    return it == bands.end() ? -1 : int(it - bands.begin());
}

// A line of a band, group or subreport (with what it holds on that line), or an end tag: no line of a
// component on its own.
bool bandLine(const QString& line)
{
    static const QStringList starts{"<pageHeader", "<pageFooter", "<title",  "<rowHeader", "<detail", "<summary",
                                    "<header",     "<footer",     "<group", "<subreport", "</"};
    const QString t = line.trimmed();
    return std::any_of(starts.begin(), starts.end(), [&](const QString& s) { return t.startsWith(s); });
}

} // namespace

// Saving without a change leaves every template byte for byte; moving a component rewrites its own line
// only, and undoing it brings the file back byte for byte.
TEST(TemplateSource, EachComponentMovedChangesItsOwnLineOnly)
{
    QTemporaryDir dir;
    const QStringList files = allTemplates(dir.path());
    ASSERT_GE(files.size(), 20);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = contents(file);
        TemplateEditor e(readTemplateToEdit(file), {});
        ASSERT_TRUE(e.edited().source->faults.isEmpty());
        e.save();
        ASSERT_EQ(contents(file), before);
        for (int band = 0; band < int(e.bands().size()); ++band) {
            // The first and the last of each band.
            const int count = int(e.bands()[band].band->components.size());
            for (const int index : count > 0 ? std::set<int>{0, count - 1} : std::set<int>{}) {
                SCOPED_TRACE(TemplateEditor::componentName(e.component(band, index)).toStdString());
                const QRectF r = e.component(band, index).rect;
                ASSERT_TRUE(e.setRect(band, index, r.translated(0.5, 0.25)));
                EXPECT_TRUE(e.dropsOnSave().isEmpty());
                e.save();
                EXPECT_TRUE(readTemplate(file) == e.edited());
                const auto [removed, added] = changedLines(before, contents(file));
                EXPECT_EQ(removed.size(), 1);
                EXPECT_EQ(added.size(), 1);
                e.undo();
                e.save();
                ASSERT_EQ(contents(file), before);
            }
        }
    }
}

// Larger edits: components, bands, groups and subreports added and removed. The file always reads back as
// the designer shows it, keeps the comments of what stays, and the lines of untouched components.
TEST(TemplateSource, EditsKeepCommentsAndUntouchedLines)
{
    QTemporaryDir dir;
    const QStringList files = allTemplates(dir.path());
    ValuesPipeline daten(QStringLiteral("Daten"));
    daten.setValue(QStringLiteral("Art"), QStringLiteral("A"));
    struct Edit
    {
        const char* name;
        std::function<void(TemplateEditor&)> apply;
        // What a line the edit removed or added may be; none: not checked.
        std::function<bool(const QString&)> removed;
        std::function<bool(const QString&)> added;
    };
    const auto newText = [](const QString& line) {
        return bandLine(line) || line.trimmed() == QLatin1String(R"(<text left="0" top="0" width="30" height="5">Text</text>)");
    };
    const Edit edits[] = {
        {"a text added to every band",
         [](TemplateEditor& e) {
             for (int band = 0; band < int(e.bands().size()); ++band)
                 e.addComponent(band, NewElement::Text);
         },
         bandLine, newText},
        {"every other component removed",
         [](TemplateEditor& e) {
             for (int band = 0; band < int(e.bands().size()); ++band)
                 for (int index = int(e.bands()[band].band->components.size()) - 1; index >= 0; index -= 2) {
                     e.select({Selection::Target::Component, band, index});
                     e.removeSelected();
                 }
         },
         {}, bandLine},
        {"every band a millimetre higher",
         [](TemplateEditor& e) {
             for (int band = 0; band < int(e.bands().size()); ++band)
                 e.setBandHeight(band, e.bands()[band].band->height + 1);
         },
         bandLine, bandLine},
        {"the first subreport removed",
         [](TemplateEditor& e) {
             for (int band = 0; band < int(e.bands().size()); ++band)
                 if (!e.bands()[band].band->subreports.empty()) {
                     e.select({Selection::Target::Subreport, band, 0});
                     e.removeSelected();
                     return;
                 }
         },
         {}, bandLine},
        {"the last band removed, page bands and a group added",
         [](TemplateEditor& e) {
             e.select({Selection::Target::Band, int(e.bands().size()) - 1, -1});
             e.removeSelected();
             e.select({});
             e.addBand(BandKind::PageHeader);
             e.addBand(BandKind::PageFooter);
             e.addComponent(e.selection().band, NewElement::Line);
             e.select({});
             e.addBand(BandKind::GroupHeader);
             e.addBand(BandKind::Summary);
         },
         {}, {}},
    };
    for (const QString& file : files) {
        const QByteArray original = contents(file);
        for (const Edit& edit : edits) {
            SCOPED_TRACE(QFileInfo(file).fileName().toStdString() + ": " + edit.name);
            write(file, original);
            TemplateEditor e(readTemplateToEdit(file), {&daten});
            edit.apply(e);
            e.save();
            const QByteArray after = contents(file);
            ASSERT_TRUE(readTemplate(file) == e.edited()) << after.toStdString();
            EXPECT_TRUE(after.startsWith(original.left(original.indexOf("<report"))));
            EXPECT_EQ(after.count("<!--"), original.count("<!--"));
            const auto [removed, added] = changedLines(original, after);
            for (const QString& line : removed)
                EXPECT_TRUE(!edit.removed || edit.removed(line)) << "removed: " << line.toStdString();
            for (const QString& line : added)
                EXPECT_TRUE(!edit.added || edit.added(line)) << "added: " << line.toStdString();
        }
        write(file, original);
    }
}

// Written into a file with CR LF line ends and a byte order mark, new lines take the same ends.
TEST(TemplateSource, NewLinesFollowTheFilesLineEnds)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Windows.rtm"));
    const QByteArray original = "\xEF\xBB\xBF" + QByteArray(kVorlage).replace("\n", "\r\n");
    write(file, original);
    TemplateEditor e(readTemplateToEdit(file), {});
    e.save();
    EXPECT_EQ(contents(file), original);
    e.addComponent(bandOf(e, BandKind::Detail), NewElement::Text);
    e.save();
    const QByteArray after = contents(file);
    EXPECT_TRUE(after.startsWith("\xEF\xBB\xBF<?xml"));
    EXPECT_EQ(after.count("\r\n"), original.count("\r\n") + 1);
    EXPECT_EQ(after.count("\n"), after.count("\r\n"));
    EXPECT_TRUE(after.contains("\r\n    <text left=\"0\" top=\"0\" width=\"30\" height=\"5\">Text</text>\r\n  </detail>"));
}

// What cannot be read is noted with its line and stays in the file as it stands: unknown elements and
// components that cannot be read unread, bands and the report with their readable attributes. Nothing of
// it goes unless its band goes, and then saving says so first.
TEST(TemplateSource, WhatCannotBeReadStaysAsItStands)
{
    struct Case
    {
        const char* marker;
        const char* inserted;
        const char* fault;
        bool shown; // the designer shows it (read with defaults where it could not be read) as a part of its own
    };
    const Case cases[] = {
        {"<!--KOPF-->", R"(<barcode left="5" width="20" height="5" field="Nummer"/>)", R"(unbekanntes Element "barcode")", false},
        {"<!--KOPF-->", R"(<text width="5" height="5" colour="red">Rot</text>)", R"(unbekanntes Attribut "colour" bei "text")", false},
        {"<!--KOPF-->", R"(<rect width="5" height="5" fill="rosa"/>)", R"("rosa" ist keine Farbe (Attribut "fill"))", false},
        {"<!--KOPF-->", R"(<variable width="5" height="5"/>)", R"(Attribut "kind" fehlt bei "variable")", false},
        {"<!--KOPF-->", R"(<subreport pipeline="Daten"><detail height="2"/></subreport>)",
         "im Seitenkopf und Seitenfuß sind nur eingebettete Unterberichte möglich", false},
        {"<!--KOPF-->", R"(<picture file="fehlt.png" left="40" width="10" height="5"/>)",
         R"(das Bild "fehlt.png" kann nicht gelesen werden)", true},
        {"<!--GRUPPE-->", R"(<zwischen height="2"/>)", R"(unbekanntes Element "zwischen")", false},
        {"<!--BERICHT-->", R"(<kopf height="5"><text width="5" height="5">K</text></kopf>)", R"(unbekanntes Element "kopf")", false},
        {R"(<summary height="5"/>)", R"(<summary height="5"/><summary height="7"/>)", "Bereich doppelt", false},
        {"<!--BERICHT-->", R"(<title height="5" farbe="rot"><text width="5" height="5">T</text></title>)",
         R"(unbekanntes Attribut "farbe" bei "title")", true},
        {"<!--BERICHT-->", R"(<title height="fünf"/>)", R"("fünf" ist keine Zahl (Attribut "height"))", true},
        {R"(<report pipeline="Daten" size="9">)", R"(<report pipeline="Daten" size="9" autor="Werkstatt">)",
         R"(unbekanntes Attribut "autor" bei "report")", false},
    };
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Vorlage.rtm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        const QByteArray original = QByteArray(kVorlage).replace(c.marker, c.inserted);
        const int line = int(original.left(original.indexOf(c.inserted)).count('\n')) + 1;
        write(file, original);
        const Template read = readTemplateToEdit(file);
        ASSERT_TRUE(read.source && read.source->unreadable.isEmpty());
        ASSERT_EQ(read.source->faults.size(), 1) << read.source->faults.value(1).toString().toStdString();
        EXPECT_EQ(read.source->faults[0].toString(), QStringLiteral("Zeile %1: %2").arg(line).arg(QString::fromUtf8(c.fault)));
        write(QDir(dir.path()).filePath(QStringLiteral("Ohne.rtm")), QByteArray(kVorlage));
        const Template plain = readTemplate(QDir(dir.path()).filePath(QStringLiteral("Ohne.rtm")));
        EXPECT_EQ(read == plain, !c.shown) << "what could not be read is not shown";

        // Unchanged, and with a change elsewhere: it stays as it stands.
        TemplateEditor e(copyTemplate(read), {});
        e.save();
        EXPECT_EQ(contents(file), original);
        const int detail = bandOf(e, BandKind::Detail);
        e.setRect(detail, 1, e.component(detail, 1).rect.translated(1, 0));
        EXPECT_TRUE(e.dropsOnSave().isEmpty());
        e.save();
        const auto [removed, added] = changedLines(original, contents(file));
        EXPECT_EQ(removed, QStringList{R"(    <field field="Datum" left="20" top="0" width="20" height="5"/>)"});
        EXPECT_EQ(added, QStringList{R"(    <field field="Datum" left="21" top="0" width="20" height="5"/>)"});
        EXPECT_TRUE(readTemplateToEdit(file) == e.edited());

        // Its band removed: saving names it as lost.
        const QString marker = QString::fromUtf8(c.marker);
        const int holder = marker == QLatin1String("<!--KOPF-->")                      ? bandOf(e, BandKind::PageHeader)
                           : marker == QLatin1String("<!--GRUPPE-->")                  ? bandOf(e, BandKind::GroupHeader)
                           : QString::fromUtf8(c.inserted).startsWith(QLatin1String("<title")) ? bandOf(e, BandKind::Title)
                                                                                         : -1;
        if (holder < 0)
            continue;
        e.select({Selection::Target::Band, holder, -1});
        e.removeSelected();
        const QStringList lost = e.dropsOnSave();
        if (QString::fromUtf8(c.fault).startsWith(QLatin1String("das Bild")))
            EXPECT_TRUE(lost.isEmpty()) << "the picture was shown";
        else
            EXPECT_EQ(lost, QStringList{read.source->faults[0].toString()});
        e.save();
        EXPECT_FALSE(contents(file).contains(c.inserted));
        EXPECT_NO_THROW(readTemplate(file));
    }
}

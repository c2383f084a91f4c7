/*
 * Checks the XML document class that reads measuring results: loading from memory or from a file,
 * walking the nodes, decoding and refusing bad input. Each load either succeeds and offers a root
 * node, or fails with an errorText() that begins with the file name and leaves an empty root.
 * Several tests load into the same document repeatedly, because a load must replace everything
 * left by the one before. The limits maxDepth and maxSize are tested through the constants of the
 * class, but the expected messages spell them out as numbers.
 */
#include "platform/xml/Document.h"
#include "support/Sonderdateien.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace {

// Passes the length explicitly because a string_view need not end in a null byte.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Returns the names of the direct children in document order, copied into strings of their own. In
// the first test, comments and loose text between elements do not turn up here.
std::vector<std::string> childNames(xml::Node node)
{
    std::vector<std::string> names;
    for (const xml::Node child : node.children())
        names.emplace_back(child.name());
    return names;
}

} // namespace

TEST(Document, OffersNamesTextsAttributesPathsAndChildren)
{
    xml::Document doc;
    ASSERT_TRUE(doc.load(R"(<?xml version="1.0"?>
<R V="5.0">
  text before <!-- comment -->
  <A ID="1"><B>first</B><B>second</B></A>
  <A ID="2"><B>other</B><C><![CDATA[x < y]]></C></A>
  <D>  padded &amp; escaped  </D>
</R>)",
                         QStringLiteral("t.xml")))
        << doc.errorText().toStdString();
    EXPECT_TRUE(doc.errorText().isEmpty());
    const xml::Node root = doc.root();
    EXPECT_EQ(root.name(), "R");
    EXPECT_EQ(root.attribute("V"), "5.0");
    // Names are case-sensitive. The optional result tells a missing attribute from one that is
    // present but empty.
    EXPECT_FALSE(root.attribute("v").has_value());
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"A", "A", "D"}));

    EXPECT_EQ(root.findPath("A.B").text(), "first");
    // C exists only below the second A. The search takes the first A and does not go back to try
    // the next, so the result is an empty node whose text is "".
    EXPECT_EQ(root.findPath("A.C").text(), "") << "only the first A is searched";
    EXPECT_FALSE(root.findPath("A.X"));
    // Only a dot separates steps, so "AB" is looked up as one name and not as A followed by B.
    EXPECT_FALSE(root.findPath("AB"));
    // An empty node may be searched and yields an empty node again, so lookups can be chained
    // without checking each step.
    EXPECT_FALSE(xml::Node().findPath("A"));
    // White space around the text belongs to the content and is kept, while the escaped ampersand
    // is decoded.
    EXPECT_EQ(text(root.findPath("D").text()), QStringLiteral("  padded & escaped  "));
    EXPECT_EQ(root.findPath("A").text(), "") << "an element without own text";

    auto second = ++root.children().begin();
    EXPECT_EQ((*second).attribute("ID"), "2");
    EXPECT_EQ((*second).findPath("C").text(), "x < y");
}

TEST(Document, DecodesTheDeclaredEncoding)
{
    struct Fall
    {
        const char* name;
        std::string bytes;
        QString expected;
    };
    // The byte 0x80 shows why the encodings must be kept apart: in ISO-8859-1 it is the control
    // character U+0080, in Windows-1252 the euro sign. Byte 0x81 has no character assigned in
    // Windows-1252 and comes out as U+0081 instead of failing the load.
    const std::vector<Fall> faelle = {
        {"UTF-8 without declaration", "<a>\xC3\xA4\xE2\x82\xAC</a>", QStringLiteral("ä€")},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xBC</a>",
         QStringLiteral("ü")},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>M\xFCller \xC4\xD6\xDC\xDF\x80</a>",
         QStringLiteral("Müller ÄÖÜß\u0080")},
        {"latin1 in single quotes", "<?xml version='1.0' encoding = 'latin1' ?><a>\xE4</a>", QStringLiteral("ä")},
        {"Windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80 \x84x\x93 \xE9\x81</a>",
         QStringLiteral("€ „x“ é\u0081")},
        {"US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>plain</a>", QStringLiteral("plain")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        xml::Document doc;
        ASSERT_TRUE(doc.load(QByteArray::fromStdString(fall.bytes), QStringLiteral("e.xml")))
            << doc.errorText().toStdString();
        EXPECT_EQ(text(doc.root().text()), fall.expected);
    }
}

TEST(Document, RefusesHostileAndBrokenInput)
{
    struct Fall
    {
        const char* name;
        QByteArray bytes;
        const char* expectedStart;
    };
    // One level more than allowed, that is 257 opening tags for a limit of 256. The tags match, so
    // only the depth can be the reason for the refusal.
    const QByteArray deep = QByteArray("<a>").repeated(xml::Document::maxDepth + 1)
                            + QByteArray("</a>").repeated(xml::Document::maxDepth + 1);
    // The attribute value alone fills the limit of 16777216 bytes; the 9 bytes of markup around it
    // push the document over.
    const QByteArray huge = "<a v=\"" + QByteArray(xml::Document::maxSize, 'x') + "\"/>";
    const std::vector<Fall> faelle = {
        {"empty", "", "File h.xml:\nNo document element found at line 1, column 1\n"},
        {"comment only", "<!-- nothing -->", "File h.xml:\nNo document element found"},
        {"truncated", "<a>\n<b>text", "File h.xml:\nStart-end tags mismatch at line 2, column "},
        {"mismatched tags", "<a><b></a></b>", "File h.xml:\nStart-end tags mismatch"},
        {"two roots", "<a/>\n<b/>", "File h.xml:\nmore than one root element at line 2, column 2\n"},
        {"bad attribute", "<a v=1/>", "File h.xml:\nError parsing element attribute at line 1, column 6\n"},
        {"nested too deeply", deep, "File h.xml:\nelements nested deeper than 256 levels\n"},
        {"larger than the limit", huge, "File h.xml:\nis larger than 16777216 bytes\n"},
        {"invalid UTF-8", "<a>ok\n\xC3(</a>", "File h.xml:\ninvalid UTF-8 byte sequence at line 2, column 1\n"},
        {"Latin-1 bytes without declaration", "<a>M\xFCller</a>", "File h.xml:\ninvalid UTF-8 byte sequence"},
        {"overlong UTF-8", "<a>\xC0\xAF</a>", "File h.xml:\ninvalid UTF-8 byte sequence"},
        {"UTF-16 without byte order mark", QByteArray("<\0a\0/\0>\0", 8), "File h.xml:\n"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"EBCDIC-US\"?><a/>",
         "File h.xml:\nunsupported encoding \"EBCDIC-US\""},
        {"byte order mark against Latin-1", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
         "File h.xml:\nbyte order mark contradicts"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        xml::Document doc;
        EXPECT_FALSE(doc.load(fall.bytes, QStringLiteral("h.xml")));
        // Only the beginning is compared, so a case can leave out the parts of the message that it
        // does not pin down.
        EXPECT_TRUE(doc.errorText().startsWith(QString::fromUtf8(fall.expectedStart))) << doc.errorText().toStdString();
        EXPECT_FALSE(doc.root());
    }
}

TEST(Document, LeavesEntitiesOfADoctypeUnexpanded)
{
    // Expanded, a would be 10 characters, b ten times that and c 1000, and each further level
    // would multiply by ten again. The entity x would pull in a local file. Both must remain as
    // the literal reference, while character references and predefined entities such as &lt; are
    // still decoded.
    const QByteArray laughs = R"(<?xml version="1.0"?>
<!DOCTYPE r [
  <!ENTITY a "aaaaaaaaaa">
  <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
  <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
  <!ENTITY x SYSTEM "file:///etc/passwd">
]>
<r><l>&c;</l><p>&x;</p><n>&#228;&lt;</n></r>)";
    xml::Document doc;
    ASSERT_TRUE(doc.load(laughs, QStringLiteral("l.xml"))) << doc.errorText().toStdString();
    EXPECT_EQ(doc.root().findPath("l").text(), "&c;");
    EXPECT_EQ(doc.root().findPath("p").text(), "&x;");
    EXPECT_EQ(text(doc.root().findPath("n").text()), QStringLiteral("ä<"));
    EXPECT_TRUE(doc.declaresEntities());

    ASSERT_TRUE(doc.load("<!DOCTYPE r SYSTEM \"r.dtd\"><r>&amp;</r>", QStringLiteral("d.xml")));
    EXPECT_FALSE(doc.declaresEntities()) << "a document type without entity declarations";
    // Loaded again so that declaresEntities() is true before the failing load; otherwise the check
    // after it would prove nothing.
    ASSERT_TRUE(doc.load(laughs, QStringLiteral("l.xml")));
    ASSERT_FALSE(doc.load("<r>", QStringLiteral("f.xml")));
    EXPECT_FALSE(doc.declaresEntities()) << "nothing is left of the document before";
}

TEST(Document, AcceptsNestingUpToTheLimit)
{
    // The exact limit must still load: 256 levels pass here, 257 are refused in the test above.
    const int depth = xml::Document::maxDepth;
    const QByteArray nested = QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
    xml::Document doc;
    EXPECT_TRUE(doc.load(nested, QStringLiteral("n.xml"))) << doc.errorText().toStdString();
}

TEST(Document, LoadsFilesAndReportsMissingOnes)
{
    xml::Document doc;
    EXPECT_TRUE(doc.loadFile(QStringLiteral(TARVEX_FIXTURES_DIR "/import/gas_alt_bestanden_latin1.xml")));
    EXPECT_EQ(text(doc.root().findPath("RESULT.HEADER.RESPONSIBLE_OPERATOR.NAME").text()),
              QStringLiteral("Jürgen Müller"));

    // The %1 in the name is deliberate. A message built by inserting the name first and then
    // replacing further placeholders would garble it, so the name has to appear in the message
    // unchanged.
    const QString missing = QStringLiteral(TARVEX_FIXTURES_DIR "/import/does-not-exist-%1.xml");
    EXPECT_FALSE(doc.loadFile(missing));
    EXPECT_TRUE(doc.errorText().startsWith(QStringLiteral("File ") + missing + QStringLiteral(":\ncannot be opened")))
        << doc.errorText().toStdString();
    EXPECT_FALSE(doc.root());

    EXPECT_FALSE(doc.load("<a>", QStringLiteral("%1%2.xml")));
    EXPECT_TRUE(doc.errorText().startsWith(QStringLiteral("File %1%2.xml:\nStart-end tags mismatch at line 1")))
        << doc.errorText().toStdString();

    // This device delivers bytes without end, so it has to be refused by its type before reading
    // starts.
    EXPECT_FALSE(doc.loadFile(QStringLiteral("/dev/zero")));
    EXPECT_EQ(doc.errorText(), QStringLiteral("File /dev/zero:\nis not a regular file\n"));
}

// A result file that is a pipe, a link to an endless device or far too large is refused at once.
TEST(Document, SpecialFilesAreRefusedAtOnce)
{
    // Runs the lambda for the kinds of special file the helper creates. Riesig is an ordinary file
    // and fails by its size; the other kinds fail because they are not regular files.
    sonderdatei::jedeArt(QStringLiteral("ergebnis.xml"), [](sonderdatei::Art art, const QString& pfad) {
        const QString grund = art == sonderdatei::Art::Riesig ? QStringLiteral("is larger than 16777216 bytes")
                                                              : QStringLiteral("is not a regular file");
        EXPECT_BEGRENZT([&] {
            xml::Document doc;
            // Both conditions go into one result, so the file must be refused and for the expected
            // reason. arg() with two strings replaces both places in one pass, which leaves a
            // percent sign in the path alone.
            return !doc.loadFile(pfad) && doc.errorText() == QStringLiteral("File %1:\n%2\n").arg(pfad, grund);
        }());
    });
}

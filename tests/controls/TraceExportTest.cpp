/*
 * Checks the exports of a trace list: the names and dates they carry, the clipboard, HTML and
 * plain text forms, and the RTF written directly or by a thread. HTML is parsed back with Qt's XML
 * reader and RTF with readRtf, so the tests compare what a reader would get rather than the
 * markup. The thread takes its file name and text from fields filled before start(), and its file
 * and result are looked at only after wait().
 */
#include "RtfReader.h"

#include "controls/RtfWriter.h"
#include "controls/TraceExport.h"
#include "controls/mrtLBTraceThread.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// A fixed moment makes the names predictable, and its one-digit parts show that zeros are added in
// front.
const QDateTime kMoment(QDate(2026, 3, 4), QTime(5, 6, 7));

} // namespace

TEST(TraceExport, LogNamesAndStamps) {
    struct Case {
        QString format, name, expected;
    };
    // Only HTML names go without spaces: those in the name itself become underscores, as in
    // "My_Cat". An empty name leaves no double space behind.
    const Case cases[] = {
        {"RTF", "Catalog", "Log Catalog - 2026-03-04 05-06-07"},
        {"TXT", "Catalog", "Log Catalog - 2026-03-04 05-06-07"},
        {"CLIPBOARD", "Catalog", "Log Catalog - 2026-03-04 05-06-07"},
        {"HTML", "Catalog", "LogCatalog-2026-03-04_05-06-07"},
        {"RTF", "", "Log - 2026-03-04 05-06-07"},
        {"HTML", "", "Log-2026-03-04_05-06-07"},
        {"HTML", "My Cat", "LogMy_Cat-2026-03-04_05-06-07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceExport::NomJournal(c.format, c.name, kMoment), c.expected);
    EXPECT_EQ(TraceExport::TexteDate(kMoment), QStringLiteral("2026-03-04 05:06:07"));
    EXPECT_EQ(TraceExport::NomApplication("Catalog.exe"), QStringLiteral("Catalog"));
    // Every ".exe" is taken out, not just the one at the end.
    EXPECT_EQ(TraceExport::NomApplication("My.exe.Catalog.exe"), QStringLiteral("My.Catalog"));
}

TEST(TraceExport, LevelColours) {
    EXPECT_EQ(TraceExport::CouleurHTML(2), QStringLiteral("#FF0000"));
    EXPECT_EQ(TraceExport::CouleurHTML(1), QStringLiteral("#0000FF"));
    // Levels other than 1 and 2, negative ones included, fall back to black.
    for (int level : {0, 3, 7, -1})
        EXPECT_EQ(TraceExport::CouleurHTML(level), QStringLiteral("#000000"));
}

TEST(TraceExport, ClipboardHasTheNameThenEveryLine) {
    // The levels leave no trace in the clipboard text, and the last line ends with a newline too.
    const QString t = TraceExport::TextePressePapiers("Log X", {{"a", 0}, {"b", 1}, {"c", 2}});
    EXPECT_EQ(t, QStringLiteral("Log X\na\nb\nc\n"));
}

TEST(TraceExport, HtmlIsWellFormedEscapedAndColoured) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // A film's title may carry control characters, which XML cannot hold.
    const QList<TraceLigne> lines{
        {"plain <b>&amp;", 0}, {"blue é", 1}, {"red", 2}, {"odd", 7}, {"ctl\x01\x1b\x7f end", 2}};
    ASSERT_TRUE(TraceExport::EcrireHTML(out, "LogA&B-2026\x02", lines));
    const QString page = QString::fromUtf8(out.data());
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"));
    EXPECT_TRUE(page.endsWith("</body>\n</html>\n"));

    // Getting "plain <b>&amp;" back unchanged proves the escaping: an unescaped <b> would open an
    // element, and an unescaped &amp; would come back as a bare '&'.
    QXmlStreamReader xml(out.data());
    QStringList spans, colours;
    QString title, heading;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"span") {
            // The attributes have to be read first, because readElementText moves the reader on to
            // the end tag.
            colours << xml.attributes().value("style").toString();
            spans << xml.readElementText();
        } else if (xml.name() == u"title") {
            title = xml.readElementText();
        } else if (xml.name() == u"h1") {
            heading = xml.readElementText();
        }
    }
    // The loop also stops at a parse error, so this comes before the comparisons, which would
    // otherwise run on a partial page.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("LogA&B-2026"));
    EXPECT_EQ(heading, title);
    // \x01 and \x1b are dropped, while \x7f stays, since XML 1.0 allows it.
    EXPECT_EQ(spans, (QStringList{"plain <b>&amp;", "blue é", "red", "odd", "ctl\x7f end"}));
    EXPECT_EQ(colours, (QStringList{"color:#000000", "color:#0000FF", "color:#FF0000", "color:#000000",
                                    "color:#FF0000"}));
}

TEST(TraceExport, TextHasNoHeading) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(TraceExport::EcrireTXT(out, {{"é1", 0}, {"2", 2}}));
    EXPECT_EQ(QString::fromUtf8(out.data()), QStringLiteral("é1\n2\n"));
}

TEST(RtfWriter, RunsReadBackWithColoursFontAndSize) {
    StyledText text;
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0)};
    // The braces and the backslash are RTF syntax and must come back as text; the dash and the
    // snowman lie outside Latin-1.
    const QString texts[] = {"red {line} \\ one", "blue é – ☃", "black"};
    for (int i = 0; i < 3; ++i) {
        StyledRun r;
        // The newline ends the paragraph in the RTF, so the text read back lacks it.
        r.text = texts[i] + "\n";
        r.color = colours[i];
        text << r;
    }
    text[2].bold = true;
    bool ok = false;
    const auto paragraphs = readRtf(RtfWriter::Document(text), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(paragraphs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paragraphs[i].text, texts[i]);
        EXPECT_EQ(paragraphs[i].color, colours[i]);
        // The runs set neither font nor size: Courier and 24 half-points are what they get without
        // them.
        EXPECT_EQ(paragraphs[i].font, QStringLiteral("Courier"));
        EXPECT_EQ(paragraphs[i].halfPoints, 24);
        EXPECT_EQ(paragraphs[i].bold, i == 2);
    }
}

TEST(RtfWriterThread, WritesTheFileInTheBackground) {
    QTemporaryDir dir;
    mrtLBTraceThread writer;
    writer.RTFFile = dir.filePath("log.rtf");
    StyledRun r;
    r.text = "hello\n";
    r.color = QColor(255, 0, 0);
    writer.RTFText = {r};
    writer.start();
    // Without this wait the file could be opened before the thread has finished it.
    writer.wait();
    QFile f(writer.RTFFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bool ok = false;
    const auto paragraphs = readRtf(f.readAll(), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(paragraphs.size(), 1);
    EXPECT_EQ(paragraphs[0].text, QStringLiteral("hello"));
    EXPECT_EQ(paragraphs[0].color, QColor(255, 0, 0));
}

// The thread itself shows nothing: its failure goes to the system log and stays for the list to tell.
TEST(RtfWriterThread, FailuresGoToTheSystemLogAndTheResult) {
    struct Case {
        QString file;
        bool withText;
    };
    QTemporaryDir dir;
    // One reason to fail in each case: a folder that does not exist, no file name, and a usable
    // path with nothing to write.
    const Case cases[] = {
        {dir.filePath("missing/folder/log.rtf"), true}, {"", true}, {dir.filePath("x.rtf"), false}};
    for (const Case& c : cases) {
        // The capture starts before the thread does, and a new one for each case keeps its lines
        // apart from the others.
        testsupport::LogCapture log;
        mrtLBTraceThread writer;
        writer.RTFFile = c.file;
        // A single empty run is enough to count as text, so the first two cases fail because of
        // their path.
        if (c.withText)
            writer.RTFText = {StyledRun{}};
        writer.start();
        writer.wait();
        // The whole list is compared, so a failure has to be logged exactly once.
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Erreur à l'écriture du fichier RTF")});
        EXPECT_FALSE(writer.Resultat());
    }
}

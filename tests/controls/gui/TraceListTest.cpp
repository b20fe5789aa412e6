/*
 * Checks the trace list from its lines to its exports: the level and text of each line, the column
 * width, the context menu, the files and clipboard text it writes, and the pixels it draws. The
 * export tests replace the file dialog with a function given to setFileChooser, whose empty answer
 * means the user cancelled. The RTF export ends in a thread, so its result is read only after a
 * wait. The drawing tests render the list to an image and look for colours within a row. The
 * forced appearance, the clipboard and the application font are shared by the whole process, so
 * what one test leaves there can reach the next.
 */
#include "controls/gui/StyleFocus.h"
#include "controls/gui/mrtLBTrace.h"
#include "controls/mrtLBTraceThread.h"
#include "core/Apparence.h"
#include "core/EcritureAtomique.h"
#include "support/AttenteQt.h"
#include "support/PoliceAppliquee.h"
#include "support/TestSupport.h"
#include "support/TextesVisibles.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Builds the context menu as a right click would and returns copies of the texts, since the menu
// is destroyed on return. An empty result means no export is offered.
QStringList menuTexts(mrtLBTrace& list) {
    QMenu menu;
    list.ConstructContextualMenu(&menu, 0, 0);
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << a->text();
    return texts;
}

// Chooses a file in `dir` under the proposed name, remembering what was proposed.
struct Chooser {
    explicit Chooser(const QString& d) : dir(d) {}
    QString dir;
    QString proposed, filter;
    // When set, the answer is an empty path, which the list takes as a cancelled dialog; the
    // proposed name and filter are still recorded.
    bool cancel = false;
    QString operator()(const QString& p, const QString& f) {
        proposed = p;
        filter = f;
        return cancel ? QString() : dir + "/" + p;
    }
};

// A file that cannot be opened reads as an empty text, so a missing export fails the caller's
// comparison.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(TraceList, AddLineKeepsLevelAndRaisesLinesAdded) {
    mrtLBTrace list;
    int seenCount = -1;
    // Reads the count at the moment the signal is raised: 1 shows that the line is already in the
    // list by then, and -1 would mean no signal came.
    QObject::connect(&list, &mrtLBTrace::LinesAdded, [&] { seenCount = list.topLevelItemCount(); });
    QSignalSpy added(&list, &mrtLBTrace::LinesAdded);
    list.AddLine(2, "error");
    EXPECT_EQ(seenCount, 1);
    // An empty text still gets its date and time, so the line ends with the ` : ` that would come
    // before the text.
    list.AddLineDate(1, "");
    EXPECT_EQ(added.count(), 2);
    const auto lines = list.Lignes();
    EXPECT_EQ(lines[0].niveau, 2);
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d : $").match(lines[1].texte).hasMatch())
        << lines[1].texte.toStdString();
    EXPECT_EQ(list.columnWidth(0), 100); // before opening
}

TEST(TraceList, ColumnStartsAtWidthAndOnlyWidens) {
    QWidget window;
    auto* list = new mrtLBTrace(&window);
    list->resize(150, 100);
    window.resize(200, 200);
    window.show();
    // Showing the window brings the column from its first 100 to the width of the list.
    EXPECT_EQ(list->columnWidth(0), 150);
    list->AddLine(0, QString(200, u'W'));
    list->grab(); // draws the new last line
    EXPECT_GT(list->maxW(), 150);
    list->AddLine(0, "short");
    // Measured after a short line has followed the wide one: neither this line nor the next may
    // bring the column back.
    const int wide = list->columnWidth(0);
    EXPECT_GT(wide, 150);
    list->grab();
    list->AddLine(0, "x");
    EXPECT_EQ(list->columnWidth(0), wide);
}

// A line wider than the list, the last one added and never drawn yet, widens the column to its text at
// once: it can be read by scrolling, and the mouse resting over the part in view shows it whole.
TEST(TraceList, TheLastLineCanBeReadWhole) {
    QWidget window;
    auto* list = new mrtLBTrace(&window);
    list->resize(150, 100);
    window.resize(200, 200);
    window.show();
    list->AddLine(0, "short");
    const QString longue = "Movies.XML could not be written: " + QString(80, u'w') + " (disk full)";
    list->AddLine(2, longue);
    const QFontMetrics fm(list->font());
    // No grab comes before this check, so the width has to come from measuring the text when the
    // line is added, not from drawing it.
    EXPECT_GE(list->columnWidth(0), fm.horizontalAdvance(longue));
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
    QTreeWidgetItem* item = list->topLevelItem(1);
    EXPECT_EQ(testsupport::BulleDe(*list, list->indexFromItem(item)), longue);
    // The short line fits in the view, so it gets no tooltip; only a cut line needs one.
    EXPECT_EQ(testsupport::BulleDe(*list, list->indexFromItem(list->topLevelItem(0))), QString());
    EXPECT_TRUE(testsupport::TextesCoupesSansBulle(*list).isEmpty());
}

// The lines measured again in a font changed while the list shows: larger, the column widens so that no line
// is cut; back to the first font, the column is as it was in it.
TEST(TraceList, TheColumnFollowsAFontChangedWhileItShows) {
    QWidget window;
    auto* list = new mrtLBTrace(&window);
    list->resize(150, 100);
    window.resize(200, 200);
    window.show();
    const QString longue = "Movies.XML could not be written: " + QString(40, u'w') + " (disk full)";
    list->AddLine(0, "short");
    list->AddLine(2, longue);
    const qreal points = QApplication::font().pointSizeF();
    // The width in the first font, kept to compare with once that font is back.
    const int auDebut = list->columnWidth(0);
    testsupport::PoliceAppliquee police(points);
    // Doubled first, then restored: the second pass shows that a width measured in the larger font
    // is not kept.
    for (const qreal p : {points * 2, points}) {
        SCOPED_TRACE(p);
        police.Changer(p);
        // The new font reaches the list through events, so the width means nothing until the list
        // reports that size.
        MRT_ATTENDRE_EGAL(list->font().pointSizeF(), p);
        EXPECT_GE(list->columnWidth(0), QFontMetrics(list->font()).horizontalAdvance(longue));
        EXPECT_TRUE(testsupport::TextesCoupesSansBulle(*list).isEmpty());
        // A short line added after the change must not undo the new measure of the long one.
        list->AddLine(0, "x");
        EXPECT_GE(list->columnWidth(0), QFontMetrics(list->font()).horizontalAdvance(longue));
    }
    // The column only widens while the font stays the same; a font change starts the measure
    // again, so the widths are equal and not merely large enough.
    EXPECT_EQ(list->columnWidth(0), auDebut);
}

TEST(TraceList, MenuOffersSwitchedOnExportsOfANonEmptyList) {
    mrtLBTrace list;
    // The RTF export is on from the start, as the next check shows, so it is the empty list that
    // keeps the menu empty.
    EXPECT_TRUE(menuTexts(list).isEmpty());
    list.AddLine(0, "a");
    EXPECT_EQ(menuTexts(list), QStringList{"Export to RTF"});
    list.ExportAsTXT = list.ExportAsHTML = list.ExportAsClipboard = true;
    EXPECT_EQ(menuTexts(list),
              (QStringList{"Export to RTF", "Export to TXT", "Export to HTML", "Export to clipboard"}));
    list.ExportAsRTF = list.ExportAsTXT = list.ExportAsHTML = list.ExportAsClipboard = false;
    EXPECT_TRUE(menuTexts(list).isEmpty());
}

TEST(TraceList, EmptyListExportsNothing) {
    mrtLBTrace list;
    bool asked = false;
    list.setFileChooser([&](const QString&, const QString&) {
        asked = true;
        return QString();
    });
    // A known text, so that an export writing even an empty string to the clipboard would be
    // noticed.
    QApplication::clipboard()->setText("before");
    list.DumpHTML("Catalog");
    list.DumpTXT("Catalog");
    list.DumpRTF("Catalog");
    list.DumpClipboard("Catalog");
    EXPECT_FALSE(asked);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// The text export's file filter is named in the interface language.
TEST(TraceList, TheTextFilterFollowsTheInterfaceLanguage) {
    for (const auto& [langue, attendu] :
         {std::pair{"en", "Text (*.txt)"}, std::pair{"fr", "Texte (*.txt)"}}) {
        testsupport::ForcedLanguage force(QString::fromLatin1(langue));
        mrtLBTrace list;
        list.AddLine(0, "a");
        QString filtre;
        // The filter is all this test needs; the empty answer cancels the export, so no file is
        // written.
        list.setFileChooser([&](const QString&, const QString& f) {
            filtre = f;
            return QString();
        });
        list.DumpTXT("Catalog");
        EXPECT_EQ(filtre, QString::fromLatin1(attendu)) << langue;
    }
}

TEST(TraceList, ClipboardExportHasTheLogNameThenTheLines) {
    mrtLBTrace list;
    list.AddLine(0, "one");
    list.AddLine(1, "two");
    list.AddLine(2, "three");
    list.DumpClipboard("Catalog");
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    // The heading, three lines, and the empty piece that split() gives after the last line break.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(QRegularExpression("^Log Catalog - \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d$")
                    .match(lines[0])
                    .hasMatch());
    EXPECT_EQ(lines.mid(1), (QStringList{"one", "two", "three", ""}));
}

TEST(TraceList, FileExportsProposeTheirNamesAndReadBack) {
    QTemporaryDir dir;
    mrtLBTrace list;
    Chooser chooser(dir.path());
    // Passed by reference: a copy held by the list would record the proposed names where the test
    // could not read them.
    list.setFileChooser(std::ref(chooser));
    list.AddLine(0, "a < b & c");
    list.AddLine(2, "failed");
    // A level outside the known ones must export like an ordinary line, in black.
    list.AddLine(7, "odd level");

    list.DumpHTML("Catalog");
    EXPECT_TRUE(QRegularExpression("^LogCatalog-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.html$")
                    .match(chooser.proposed)
                    .hasMatch())
        << chooser.proposed.toStdString();
    const QString page = readAll(dir.path() + "/" + chooser.proposed);
    // Reading the page as XML checks the escaping too: a bare `<` or `&` from the first line would
    // be an error, and readElementText() gives the characters back as they were typed.
    QXmlStreamReader xml(page);
    QStringList spans;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"span") {
            const QString style = xml.attributes().value("style").toString();
            spans << style + " " + xml.readElementText();
        }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(spans,
              (QStringList{"color:#000000 a < b & c", "color:#FF0000 failed", "color:#000000 odd level"}));

    // With no log name the file is `Log - ` and the date, with no gap where the name would be.
    list.DumpTXT("");
    EXPECT_TRUE(QRegularExpression("^Log - .*\\.txt$").match(chooser.proposed).hasMatch());
    EXPECT_EQ(readAll(dir.path() + "/" + chooser.proposed), QStringLiteral("a < b & c\nfailed\nodd level\n"));

    list.DumpRTF("Catalog");
    EXPECT_TRUE(QRegularExpression("^Log Catalog - .*\\.rtf$").match(chooser.proposed).hasMatch());
    ASSERT_NE(list.RTFThread(), nullptr);
    // The thread writes the file; read before it ends, the file could be absent or cut short.
    list.RTFThread()->wait();
    const QString rtf = readAll(dir.path() + "/" + chooser.proposed);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // The red entry of the colour table, which the line of level 2 needs.
    EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0;"));
    EXPECT_TRUE(rtf.contains("failed\\par"));
}

TEST(TraceList, ACancelledExportWritesAndLogsNothing) {
    mrtLBTrace list;
    list.AddLine(0, "a");
    // If the cancel were ignored, a write to this folder would fail and leave a line in the log,
    // so the empty log below proves that none was tried.
    Chooser cancel("/nonexistent");
    cancel.cancel = true;
    list.setFileChooser(std::ref(cancel));
    testsupport::LogCapture log;
    list.DumpTXT("x");
    list.DumpRTF("x");
    EXPECT_TRUE(log.lines().isEmpty());
    // The choice of file comes before the thread is made: a cancelled RTF export creates none.
    EXPECT_EQ(list.RTFThread(), nullptr);
}

// An export that cannot be written (its folder is not there) is told to the user with the file and why,
// the RTF one once its thread has ended; the system log has it too.
TEST(TraceList, AFailedExportIsToldWithTheFileAndWhy) {
    QTemporaryDir dir;
    mrtLBTrace list;
    list.AddLine(0, "a");
    QString chemin;
    list.setFileChooser([&](const QString& propose, const QString&) {
        // The temporary folder exists but `missing` inside it does not, so opening the file fails
        // whatever the user's rights. The path is kept for the message expected below.
        chemin = dir.filePath("missing/" + propose);
        return chemin;
    });
    const struct {
        const char* format;
        std::function<void()> exporter;
        const char* journal;
    } cas[] = {
        {"TXT", [&] { list.DumpTXT("x"); }, "Erreur à l'écriture du fichier dump"},
        {"HTML", [&] { list.DumpHTML("x"); }, "Erreur à l'écriture du fichier dump"},
        {"RTF", [&] { list.DumpRTF("x"); }, "Erreur à l'écriture du fichier RTF"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.format);
        testsupport::LogCapture log;
        QStringList alertes;
        // Reads and closes each alert as the user does, once it shows.
        QTimer veille;
        // An alert may run its own event loop inside the export call, where the test cannot act;
        // the timer still fires there, notes the text and presses the default button.
        QObject::connect(&veille, &QTimer::timeout, [&alertes] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (boite && boite->isVisible()) {
                alertes << boite->text();
                boite->defaultButton()->click();
            }
        });
        // Started before the export, or an alert that blocks the call would never be closed.
        veille.start(10);
        c.exporter();
        // The RTF alert comes after the call has returned, once the thread is over, so the events
        // have to run until it shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alertes.isEmpty(); }));
        // The text is built with an empty reason because the system's own words vary; the alert
        // must start with it, then add `: ` and at least one more character.
        const QString attendu = EcritureAtomique::TexteEchec(QFileInfo(chemin).fileName(), chemin, QString());
        ASSERT_EQ(alertes.size(), 1);
        EXPECT_TRUE(alertes[0].startsWith(attendu + ": ") && alertes[0].size() > attendu.size() + 2)
            << alertes[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(chemin));
        EXPECT_EQ(log.lines(), QStringList{QString::fromUtf8(c.journal)});
    }
}

TEST(TraceList, FrenchMenuTexts) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    // The second argument comes back when a key has no text. No translation is a lone control
    // character, so getting it back means the entry is missing in French.
    for (const TextEntry& e : mrtLBTrace::Entrees())
        EXPECT_NE(Localisation::Texte(e.key, QStringLiteral("\x01")), QStringLiteral("\x01"))
            << e.key.toStdString();
    mrtLBTrace list;
    list.AddLine(0, "a");
    list.ExportAsClipboard = true;
    QMenu menu;
    list.ConstructContextualMenu(&menu, 0, 0);
    // With RTF and clipboard switched on, the clipboard entry is the last of the two.
    list.ContextualMenuAction(menu.actions().last());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Log controls_gui_tests - "));
}

// Whether the first 120 pixels of `row` hold `c`, give or take 16 on each channel.
bool ligneContient(const QImage& img, mrtLBTrace* list, int row, QColor c) {
    // The item's rectangle is relative to the viewport, while the image covers the whole list with
    // its frame, hence the shift. The row must lie in the image, with 120 pixels to its right.
    const QRect r = list->visualItemRect(list->topLevelItem(row)).translated(list->viewport()->pos());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x < r.left() + 120; ++x) {
            const QRgb p = img.pixel(x, y);
            // Allows for the smoothing of the letters: for a channel of 255, values from 240 up
            // are accepted.
            if (std::abs(qRed(p) - c.red()) < 16 && std::abs(qGreen(p) - c.green()) < 16 &&
                std::abs(qBlue(p) - c.blue()) < 16)
                return true;
        }
    return false;
}

TEST(TraceList, LineColoursOnScreenInBothAppearances) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        // Forced before the list is made, so that it is created and drawn in that appearance.
        Apparence::Forcer(dark ? Apparence::Mode::Sombre : Apparence::Mode::Clair);
        QWidget window;
        auto* list = new mrtLBTrace(&window);
        list->setGeometry(0, 0, 300, 200);
        window.show();
        const QStringList texts{"MMMMMMMM", "MMMMMMMM", "MMMMMMMM", "MMMMMMMM", "MMMMMMMM"};
        // Level 3 is unknown and must take the ordinary text colour. Level 2 comes twice, once
        // plain and once selected, to show that the selection overrides the red.
        const int levels[] = {0, 1, 2, 3, 2};
        for (int i = 0; i < 5; ++i)
            list->AddLine(levels[i], texts[i]);
        list->setCurrentItem(list->topLevelItem(4)); // selected: white whatever its level
        QImage img(list->size(), QImage::Format_ARGB32);
        list->render(&img);
        const auto rowHas = [&](int row, QColor c) { return ligneContient(img, list, row, c); };
        const QColor text = Apparence::CouleurTexte();
        EXPECT_TRUE(rowHas(0, text));
        EXPECT_TRUE(rowHas(1, QColor(15, 127, 254)));
        EXPECT_TRUE(rowHas(2, QColor(255, 0, 0)));
        EXPECT_TRUE(rowHas(3, text));
        EXPECT_FALSE(rowHas(3, QColor(255, 0, 0)));
        EXPECT_TRUE(rowHas(4, QColor(255, 255, 255)));
        EXPECT_FALSE(rowHas(4, QColor(255, 0, 0)));
        // The forced mode holds for the whole process; without this the tests that follow would
        // run in the dark one.
        Apparence::Forcer(Apparence::Mode::Systeme);
    }
}

// A theme with a light highlight (a high-contrast one) gives its dark text to the selected line.
TEST(TraceList, ASelectedLineOnALightHighlightTakesTheThemesText) {
    QWidget window;
    auto* list = new mrtLBTrace(&window);
    list->setGeometry(0, 0, 300, 200);
    QPalette theme = list->palette();
    theme.setColor(QPalette::Base, Qt::black);
    theme.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
    theme.setColor(QPalette::HighlightedText, Qt::black);
    list->setPalette(theme);
    window.show();
    // Rows 0, 1 and 2 are then the blue, the red and the ordinary line, each selected in turn
    // below.
    for (int level : {1, 2, 0})
        list->AddLine(level, QStringLiteral("MMMMMMMM"));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        list->setCurrentItem(list->topLevelItem(row));
        QImage img(list->size(), QImage::Format_ARGB32);
        list->render(&img);
        EXPECT_TRUE(ligneContient(img, list, row, Qt::black));
        // White suits a dark highlight only, and the blue and red are level colours: none of them
        // may show on the selected line.
        for (const QColor& illisible : {QColor(Qt::white), QColor(15, 127, 254), QColor(255, 0, 0)})
            EXPECT_FALSE(ligneContient(img, list, row, illisible));
    }
}

// The ring that shows the keyboard on the current line lies around its text, not over it.
TEST(TraceList, TheFocusRingLeavesTheLinesTextWhole) {
    StyleFocus::Installer();
    QWidget window;
    auto* avant = new QLineEdit(&window);
    auto* list = new mrtLBTrace(&window);
    auto* disposition = new QVBoxLayout(&window);
    disposition->addWidget(avant);
    disposition->addWidget(list);
    // Accented capitals reach high and the `g` goes below the baseline, so a ring drawn too close
    // would touch them.
    list->AddLine(0, QStringLiteral("ÉÊÈ Début Ågé"));
    list->AddLine(0, QStringLiteral("Fin"));
    // The line is made current without being selected: a selected line's background could change
    // with the focus and be counted as the ring.
    list->setCurrentItem(list->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    list->clearSelection();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The focus starts outside the list, so the first image shows the line without a ring.
    avant->setFocus();
    MRT_ATTENDRE_VRAI(avant->hasFocus());
    const QRect ligne = list->visualItemRect(list->topLevelItem(0));
    const QImage sans = list->viewport()->grab(ligne).toImage();
    // A real Tab, not setFocus(), because the style shows the ring for a focus that the keyboard
    // brought.
    QTest::keyClick(avant, Qt::Key_Tab);
    MRT_ATTENDRE_VRAI(list->hasFocus());
    ASSERT_TRUE(list->selectedItems().isEmpty());
    const QImage avec = list->viewport()->grab(ligne).toImage();
    ASSERT_EQ(sans.size(), avec.size());
    // The text is short and starts at the left, so a point three pixels from the right edge, at
    // mid-height, gives the background.
    const QRgb fond = sans.pixel(sans.width() - 3, sans.height() / 2);
    int anneau = 0, couverts = 0;
    for (int y = 0; y < sans.height(); ++y)
        for (int x = 0; x < sans.width(); ++x) {
            if (avec.pixel(x, y) == sans.pixel(x, y))
                continue;
            // Nothing but the focus differs between the two images, so a changed pixel belongs to
            // the ring. It counts as covering the text if it was not plain background before,
            // smoothed letter edges included.
            ++anneau;
            // A pixel of the text (not the line's background) that the ring changed.
            couverts += sans.pixel(x, y) != fond;
        }
    EXPECT_GT(anneau, 0);
    EXPECT_EQ(couverts, 0);
}

// A desktop's middle grey list (qt6ct's "dusk"): the blue and red lines read as the others do.
TEST(TraceList, ColouredLinesReadOnAMiddleGreyList) {
    QWidget window;
    auto* list = new mrtLBTrace(&window);
    list->setGeometry(0, 0, 300, 200);
    QPalette palette = list->palette();
    // By relative luminance this grey is about 0.21, close to pure red and to the usual blue, so
    // those colours unchanged would give a contrast near 1.
    const QColor grey(0x7F, 0x7F, 0x7F);
    palette.setColor(QPalette::Base, grey);
    palette.setColor(QPalette::Text, Qt::black);
    list->setPalette(palette);
    window.show();
    list->AddLine(1, "MMMMMMMM");
    list->AddLine(2, "MMMMMMMM");
    QImage img(list->size(), QImage::Format_ARGB32);
    list->render(&img);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QRect r = list->visualItemRect(list->topLevelItem(row)).translated(list->viewport()->pos());
        // 1 is the ratio of a colour with itself, the lowest there is. The best pixel is kept
        // because the smoothed edges of a letter blend into the grey and only its core has the
        // full colour.
        double best = 1;
        const double lg = Apparence::Luminance(grey);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.left() + 120; ++x) {
                const double l = Apparence::Luminance(img.pixelColor(x, y));
                best = std::max(best, (std::max(l, lg) + 0.05) / (std::min(l, lg) + 0.05));
            }
        // Only a darker text can pass: black on this grey gives about 0.262 / 0.05 = 5.2, white
        // about 1.05 / 0.262 = 4.0.
        EXPECT_GE(best, 4.5);
    }
}

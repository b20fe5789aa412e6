#include "XvfbDisplay.h"
#include "support/AttenteQt.h"
#include "support/DisquePlein.h"
#include "support/FichierLimite.h"
#include "support/PoliceAppliquee.h"
#include "support/TestSupport.h"

#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "detailview/PageDetail.h"
#include "detailview/gui/VueDetail.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A page with one button written like the detail page's, filling the view's top-left corner.
QString pageBouton(const char* mot) {
    return QStringLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
               "</head><body style=\"margin:0\"><a href = \"http://") +
           QLatin1String(mot) +
           QStringLiteral("\" class=\"btn\" style=\"position:absolute;left:0;top:0;width:300px;"
                          "height:150px\">Go</a>"
                          "<a style=\"position:absolute;left:0;top:200px;font-size:60px\" "
                          "href=\"http://example.org/page\">link</a></body></html>");
}

} // namespace

// A detail view of `taille` shown with `html` loaded from its page file, the requests of its page kept.
class VueAffichee : public ::testing::Test {
protected:
    void Afficher(QSize taille, const QString& html) {
        if (!xvfb::Disponible())
            GTEST_SKIP() << "no X server for web views";
        vue = std::make_unique<VueDetail>();
        vue->resize(taille);
        vue->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vue.get(), attente::Delai(5000)));
        vue->CancelLoad = [this](const QUrl& url) { demandes << url; };
        QSignalSpy chargee(vue.get(), &VueDetail::PageChargee);
        fichier = dossier.filePath(QStringLiteral("temp.html"));
        ASSERT_TRUE(vue->AfficherPage(html, fichier));
        ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
        EXPECT_TRUE(chargee.first().first().toBool());
        EXPECT_TRUE(demandes.isEmpty()); // the view's own load is not a request of the page
    }
    // What a click goes to.
    QWidget* Cible() const { return vue->focusProxy() ? vue->focusProxy() : vue.get(); }
    // What `script` returns in the page, as text.
    QString Executer(const QString& script) {
        const auto reponse = std::make_shared<std::optional<QVariant>>();
        vue->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                   [reponse](const QVariant& v) { *reponse = v; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return reponse->has_value(); }, attente::Delai(20000)));
        return reponse->value_or(QVariant()).toString();
    }

    QTemporaryDir dossier;
    QString fichier;
    std::unique_ptr<VueDetail> vue;
    QList<QUrl> demandes;
};

// A click, a middle click, Ctrl+click or Shift+click (a new tab or window asked for) reach the window alike.
TEST_F(VueAffichee, ClicksOnTheButtonsAndLinksReachTheWindowAndNeverNavigate) {
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("preter")));
    if (IsSkipped())
        return;
    const struct {
        const char* nom;
        Qt::MouseButton bouton;
        Qt::KeyboardModifiers touches;
    } clics[] = {{"click", Qt::LeftButton, {}},
                 {"middle click", Qt::MiddleButton, {}},
                 {"Ctrl+click", Qt::LeftButton, Qt::ControlModifier},
                 {"Shift+click", Qt::LeftButton, Qt::ShiftModifier}};
    for (const auto& clic : clics) {
        SCOPED_TRACE(clic.nom);
        demandes.clear();
        QTest::mouseClick(Cible(), clic.bouton, clic.touches, QPoint(100, 60));
        MRT_ATTENDRE_VRAI_DELAI(!demandes.isEmpty(), 10000);
        ASSERT_EQ(demandes.size(), 1);
        EXPECT_EQ(demandes.first().host(), QStringLiteral("preter"));

        QTest::mouseClick(Cible(), clic.bouton, clic.touches, QPoint(30, 240));
        MRT_ATTENDRE_VRAI_DELAI(demandes.size() >= 2, 10000);
        EXPECT_EQ(demandes.last(), QUrl(QStringLiteral("http://example.org/page")));
    }
    QTest::qWait(300);
    EXPECT_EQ(demandes.size(), 2);
    EXPECT_EQ(vue->url(), QUrl::fromLocalFile(fichier)); // still on its page
}

// A double-click on a button asks for its action once: the second press would otherwise act on the page the
// first one's action showed (Lend where Return was). So do four quick clicks, as an impatient user gives
// them: the engine counts a fourth click as a first one.
TEST_F(VueAffichee, ADoubleClickOrFourQuickClicksAskForOneAction) {
    for (const int doubles : {1, 2}) {
        SCOPED_TRACE(doubles);
        ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("preter")));
        if (IsSkipped())
            return;
        // Through the window, as the display gives it: press, release, press, release, and Qt's double-click.
        QWindow* fenetre = Cible()->window()->windowHandle();
        ASSERT_TRUE(fenetre);
        const QPoint bouton = Cible()->mapTo(Cible()->window(), QPoint(100, 60));
        for (int k = 0; k < doubles; ++k) {
            // The next presses follow at once: the test's clock does not step over a double-click's time.
            if (k > 0)
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            QTest::mouseDClick(fenetre, Qt::LeftButton, {}, bouton);
        }
        MRT_ATTENDRE_VRAI_DELAI(!demandes.isEmpty(), 10000);
        // A click on the other link: any request the later presses made comes before its own.
        QTest::mouseClick(Cible(), Qt::LeftButton, {}, QPoint(30, 240));
        MRT_ATTENDRE_VRAI_DELAI(demandes.size() >= 2 && demandes.last().host() == u"example.org", 10000);
        ASSERT_EQ(demandes.size(), 2);
        EXPECT_EQ(demandes.first().host(), QStringLiteral("preter"));
        demandes.clear();
    }
}

// The first click's action shows a new page, as "Movie seen" does; the second press of the double-click,
// which follows no link, leaves that page shown and working.
TEST_F(VueAffichee, ADoubleClickLeavesThePageTheActionShowed) {
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("marquervu")));
    if (IsSkipped())
        return;
    vue->CancelLoad = [this](const QUrl& url) {
        demandes << url;
        vue->AfficherPage(pageBouton(url.host() == u"marquervu" ? "marquernonvu" : "marquervu"), fichier);
    };
    const auto lienMontre = [this] {
        return Executer(QStringLiteral("document.querySelector('a.btn').getAttribute('href')"));
    };
    QWindow* fenetre = Cible()->window()->windowHandle();
    ASSERT_TRUE(fenetre);
    QTest::mouseDClick(fenetre, Qt::LeftButton, {}, Cible()->mapTo(Cible()->window(), QPoint(100, 60)));
    MRT_ATTENDRE_VRAI_DELAI(lienMontre() == u"http://marquernonvu", 20000);
    // A click on the link a moment later, as a page's link is then read: were the second press still to ask
    // for an action, its request would come before this one's.
    QTest::mouseClick(Cible(), Qt::LeftButton, {}, QPoint(30, 240));
    MRT_ATTENDRE_VRAI_DELAI(demandes.size() >= 2, 20000);
    ASSERT_EQ(demandes.size(), 2);
    EXPECT_EQ(demandes.last().host(), QStringLiteral("example.org"));
    // Then a click asks for the action the page now shows.
    QTest::mouseClick(Cible(), Qt::LeftButton, {}, QPoint(100, 60));
    MRT_ATTENDRE_VRAI_DELAI(demandes.size() == 3, 20000);
    EXPECT_EQ(demandes.last().host(), QStringLiteral("marquernonvu"));
}

// A link another program drags onto the page, even one of the page's own action addresses, never reaches the
// window: only a click in the page carries out an action.
TEST_F(VueAffichee, ALinkDroppedOnThePageDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("preter")));
    if (IsSkipped())
        return;
    QMimeData donnees;
    donnees.setUrls({QUrl(QStringLiteral("http://restituer/"))});
    const QPoint ici(300, 300);
    QDragEnterEvent entree(ici, Qt::CopyAction | Qt::LinkAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(Cible(), &entree);
    QDragMoveEvent deplacement(ici, Qt::CopyAction | Qt::LinkAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(Cible(), &deplacement);
    QDropEvent depot(ici, Qt::CopyAction | Qt::LinkAction, &donnees, Qt::LeftButton, {});
    QApplication::sendEvent(Cible(), &depot);
    // Nor a load asked from outside the page.
    vue->page()->load(QUrl(QStringLiteral("http://marquervu/")));

    // A click still does; what the drop and the load asked would have come before it.
    QTest::mouseClick(Cible(), Qt::LeftButton, {}, QPoint(100, 60));
    MRT_ATTENDRE_VRAI_DELAI(!demandes.isEmpty(), 10000);
    EXPECT_EQ(QUrl::toStringList(demandes), QStringList{QStringLiteral("http://preter/")});
    EXPECT_EQ(vue->url(), QUrl::fromLocalFile(fichier));
}

// A word wider than its column, in any of the page's texts, breaks inside its column: the synopsis and the
// comments stay left of the side box, the reference inside its box, and the header within the page.
TEST_F(VueAffichee, AWordWiderThanItsColumnStaysInIt) {
    const QString chemin = QStringLiteral(
        "Rip: /media/films/Le_Fabuleux_Destin_d_Amelie_Poulain.2001.FRENCH.1080p.BluRay.x264-GROUPE.mkv");
    const QString adresse =
        QStringLiteral("https://www.example.fr/s?k=amelie&i=dvd&__mk_fr_FR=%C3%85M%C3%85"
                       "%C5%BD%C3%95%C3%91&crid=2M0ABCDEF12345&keywords=amelie+poulain+dvd");
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Am\u00e9lie"));
    film.SetValue(QStringLiteral("TitreVO"), QStringLiteral("LeFabuleuxDestinDAmeliePoulain").repeated(4));
    film.SetValue(QStringLiteral("Synopsis"), chemin);
    film.SetValue(QStringLiteral("Commentaires"), adresse);
    film.SetValue(QStringLiteral("Reference"), QStringLiteral("REF-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    ReglagesPageDetail r;
    r.infosSupport = true;
    r.langues = true;
    r.entree = true;
    ASSERT_NO_FATAL_FAILURE(Afficher({820, 600}, PageDetail::Film(film, {}, r, {}, false)));
    if (IsSkipped())
        return;
    // What runs out of its place, as the page lays it out: nothing.
    EXPECT_EQ(
        Executer(QStringLiteral(
                     "(function(){var d=document.documentElement,hors=[];"
                     "if(d.scrollWidth>d.clientWidth)hors.push('page '+d.scrollWidth+' > '+d.clientWidth);"
                     "var c=document.querySelector('.span8').getBoundingClientRect();"
                     "document.querySelectorAll('.span8 .text-desc').forEach(function(e){"
                     "var b=e.getBoundingClientRect();if(b.right>c.right+1)hors.push('text '+b.right+' > "
                     "'+c.right);});"
                     "document.querySelectorAll('.alert').forEach(function(e){"
                     "if(e.scrollWidth>e.clientWidth)hors.push('box '+e.scrollWidth+' > '+e.clientWidth);});"
                     "return hors.join('; ');})()"))
            .toStdString(),
        "");
}

// A borrower's name longer than the loans' table is wide (500 letters, an e-mail address) breaks in its
// column: every loan's dates stay whole, each on one line, and nothing runs out of the page.
TEST_F(VueAffichee, ALongBorrowersNameLeavesTheLoansDatesWhole) {
    mrtDBBorrowerList prets;
    int i = 0;
    for (const QString& nom : {QStringLiteral("W").repeated(500),
                               QStringLiteral("anne.lemaire-dupont@example.org"), QStringLiteral("Paul")}) {
        auto pret = std::make_shared<mrtDBBorrower>();
        pret->Emprunteur = nom;
        pret->DateEmprunt = QStringLiteral("2024-11-16");
        pret->DateRetour = QStringLiteral("2024-12-01");
        prets.insert(++i, pret);
    }
    prets.last()->DateRetour = QStringLiteral("0000-00-00");
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Pr\u00eat\u00e9"));
    ReglagesPageDetail r;
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 600}, PageDetail::Film(film, prets, r, {}, false)));
    if (IsSkipped())
        return;
    EXPECT_EQ(
        Executer(QStringLiteral(
                     "(function(){var d=document.documentElement,hors=[],n=0;"
                     "if(d.scrollWidth>d.clientWidth)hors.push('page '+d.scrollWidth+' > '+d.clientWidth);"
                     "document.querySelectorAll('table.prets tr').forEach(function(l,i){"
                     "if(i==0)return;for(var c=1;c<l.cells.length;++c){var t=l.cells[c].textContent;"
                     "if(!t)continue;++n;var g=document.createRange();g.selectNodeContents(l.cells[c]);"
                     "var hauts=new Set();Array.from(g.getClientRects()).forEach(function(b){"
                     "hauts.add(Math.round(b.top));});if(hauts.size>1)hors.push('date '+t+' broken');}});"
                     "return n+' '+hors.join('; ');})()"))
            .toStdString(),
        "5 ");
}

// In a narrow pane, in French, the side box's captions keep their words whole, while its values still break
// inside it and nothing runs out of the page.
TEST_F(VueAffichee, TheSideBoxsCaptionsKeepTheirWordsWhole) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    mrtDBRecord film;
    film.SetValue(QStringLiteral("TitreVF"), QStringLiteral("A chanson ch\u00e2teau dream"));
    film.SetValue(QStringLiteral("Reference"), QStringLiteral("REF-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    film.SetValue(QStringLiteral("Support"), QStringLiteral("VHS"));
    film.SetValue(QStringLiteral("Edition"), QStringLiteral("Collector"));
    film.SetValue(QStringLiteral("Langues"), QStringLiteral("Fran\u00e7ais\rAnglais"));
    ReglagesPageDetail r;
    r.infosSupport = true;
    r.langues = true;
    r.sousTitres = true;
    r.entree = true;
    ASSERT_NO_FATAL_FAILURE(Afficher({310, 600}, PageDetail::Film(film, {}, r, {}, false)));
    if (IsSkipped())
        return;
    EXPECT_EQ(
        Executer(QStringLiteral(
                     "(function(){var d=document.documentElement,hors=[];"
                     "if(d.scrollWidth>d.clientWidth)hors.push('page '+d.scrollWidth+' > '+d.clientWidth);"
                     // Each word of a caption on one line (a hyphen may end a line, as in text).
                     "document.querySelectorAll('.span4 strong').forEach(function(s){"
                     "var t=s.firstChild,re=/[^\\s-]+/g,m;while((m=re.exec(t.textContent))){"
                     "var g=document.createRange();g.setStart(t,m.index);g.setEnd(t,m.index+m[0].length);"
                     "if(g.getClientRects().length>1)hors.push('caption '+m[0]+' broken');}});"
                     "document.querySelectorAll('.alert').forEach(function(e){"
                     "if(e.scrollWidth>e.clientWidth)hors.push('box '+e.scrollWidth+' > '+e.clientWidth);});"
                     "return hors.join('; ');})()"))
            .toStdString(),
        "");
}

namespace {

// Two links: "un" at (300, 50) 100 x 50 and "deux" at (100, 300) 100 x 50, in the page's pixels.
QString pageDeuxLiens() {
    return QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
        "</head><body style=\"margin:0\">"
        "<a href=\"http://un\" style=\"position:absolute;left:300px;top:50px;width:100px;height:50px\">un</a>"
        "<a href=\"http://deux\" style=\"position:absolute;left:100px;top:300px;width:100px;height:50px\">"
        "deux</a></body></html>");
}

} // namespace

// The page grows with the application's font as the pane around it does, and follows a new font while it
// shows. Each click lands where only one of the two sizes puts a link: at twice the design's font "un" is at
// (600, 100) 200 x 100 and "deux" below the view; at the design's font "un" is left of the first click's
// place.
TEST_F(VueAffichee, ThePageGrowsWithTheApplicationsFont) {
    testsupport::PoliceAppliquee police(20);
    ASSERT_NO_FATAL_FAILURE(Afficher({800, 600}, pageDeuxLiens()));
    if (IsSkipped())
        return;
    // Clicks at `point` until the page asks for `hote`: the page may take a moment to lay out at a new size.
    const auto atteint = [&](QPoint point, const char* hote) {
        return QTest::qWaitFor(
            [&] {
                QTest::mouseClick(Cible(), Qt::LeftButton, {}, point);
                QTest::qWait(50);
                return std::any_of(demandes.cbegin(), demandes.cend(),
                                   [hote](const QUrl& u) { return u.host() == QLatin1String(hote); });
            },
            attente::Delai(10000));
    };
    EXPECT_TRUE(atteint({700, 150}, "un")) << "the page at twice its size";
    police.Changer(10);
    EXPECT_TRUE(atteint({150, 325}, "deux")) << "the page back at its size";
}

namespace {

// A PDF file written to its end.
bool PdfEntier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = f.readAll();
    return octets.startsWith("%PDF-") && octets.trimmed().endsWith("%%EOF");
}

} // namespace

// Print asked again while the engine still paints the first print on its printer: that printer stays the
// first print's until its end, the second is not started, and Print works again once the first is over. A
// print cancelled in its dialog starts nothing.
TEST_F(VueAffichee, APrintAskedDuringAnotherWaitsForItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("imprimer")));
    if (IsSkipped())
        return;
    QStringList fichiers;
    bool annuler = true;
    vue->DialogueImpression = [&](QPrinter& imprimante) {
        if (annuler)
            return false;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        fichiers << dossier.filePath(QStringLiteral("page%1.pdf").arg(fichiers.size() + 1));
        imprimante.setOutputFileName(fichiers.last());
        return true;
    };
    QSignalSpy terminees(vue.get(), &VueDetail::ImpressionTerminee);
    vue->Imprimer();
    EXPECT_FALSE(vue->ImpressionEnCours());
    annuler = false;
    vue->Imprimer();
    EXPECT_TRUE(vue->ImpressionEnCours());
    vue->Imprimer();
    MRT_ATTENDRE_VRAI_DELAI(!terminees.isEmpty(), 20000);
    EXPECT_FALSE(vue->ImpressionEnCours());
    EXPECT_EQ(fichiers.size(), 1) << "a second print started on the first one's printer";
    EXPECT_TRUE(terminees.first().first().toBool());
    EXPECT_TRUE(PdfEntier(fichiers.first()));
    // The page's text, not pictures of it.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess texte;
        texte.start(QStringLiteral("pdftotext"), {fichiers.first(), QStringLiteral("-")});
        ASSERT_TRUE(texte.waitForFinished(30000));
        EXPECT_TRUE(texte.readAllStandardOutput().contains("link"));
    }

    vue->Imprimer();
    MRT_ATTENDRE_VRAI_DELAI(terminees.size() == 2, 20000);
    ASSERT_EQ(fichiers.size(), 2);
    EXPECT_TRUE(terminees.last().first().toBool());
    EXPECT_TRUE(PdfEntier(fichiers.last()));
}

// A page of several sheets printed to a PDF file: the pages chosen in the print dialog only.
TEST_F(VueAffichee, APrintToAPdfFileTakesThePagesChosen) {
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, QStringLiteral("<html><body><div style=\"height:4000px\">"
                                                                "tall</div></body></html>")));
    if (IsSkipped())
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "no pdfinfo to count the pages";
    const auto pages = [](const QString& pdf) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(30000);
        for (const QByteArray& ligne : info.readAllStandardOutput().split('\n'))
            if (ligne.startsWith("Pages:"))
                return ligne.mid(6).trimmed().toInt();
        return -1;
    };
    QSignalSpy terminees(vue.get(), &VueDetail::ImpressionTerminee);
    for (const int derniere : {0, 2}) {
        SCOPED_TRACE(derniere);
        const QString pdf = dossier.filePath(QStringLiteral("pages%1.pdf").arg(derniere));
        vue->DialogueImpression = [&](QPrinter& imprimante) {
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(pdf);
            if (derniere > 0) {
                imprimante.setPrintRange(QPrinter::PageRange);
                imprimante.setFromTo(2, derniere);
            }
            return true;
        };
        terminees.clear();
        vue->Imprimer();
        MRT_ATTENDRE_VRAI_DELAI(!terminees.isEmpty(), 20000);
        ASSERT_TRUE(terminees.first().first().toBool());
        if (derniere > 0)
            EXPECT_EQ(pages(pdf), derniere - 1);
        else
            EXPECT_GT(pages(pdf), 2);
    }
}

// A print that no printer took (here on a system without printers) is told.
TEST_F(VueAffichee, APrintThePrinterDidNotTakeIsTold) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this system has printers";
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("imprimer")));
    if (IsSkipped())
        return;
    vue->DialogueImpression = [](QPrinter& imprimante) {
        imprimante.setOutputFormat(QPrinter::NativeFormat);
        imprimante.setPrinterName(QStringLiteral("Absente"));
        return true;
    };
    QStringList echecs;
    vue->EchecImpression = [&](const QString& texte) { echecs << texte; };
    QSignalSpy terminees(vue.get(), &VueDetail::ImpressionTerminee);
    vue->Imprimer();
    MRT_ATTENDRE_VRAI_DELAI(!terminees.isEmpty(), 20000);
    EXPECT_FALSE(terminees.first().first().toBool());
    EXPECT_EQ(echecs.join(u"|").toStdString(),
              "The page could not be printed: no printer could be opened for it.");
}

// A print to a PDF file on a full disk is told, file and cause, and the PDF printed there before stays; with
// room again the new PDF takes its place whole, and no copy is left beside it.
TEST_F(VueAffichee, APrintToAFullDiskIsToldAndKeepsTheFileThere) {
    ASSERT_NO_FATAL_FAILURE(Afficher({600, 400}, pageBouton("imprimer")));
    if (IsSkipped())
        return;
    testsupport::DisquePlein disque;
    if (!disque.Monte())
        GTEST_SKIP() << "mounting a small file system needs root";
    QDir dir(disque.Dossier());
    const QString pdf = dir.filePath(QStringLiteral("detail page.pdf"));
    ASSERT_TRUE(testsupport::EcrireAncien(pdf, "%PDF-1.4 earlier print %%EOF"));
    vue->DialogueImpression = [&](QPrinter& imprimante) {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        return true;
    };
    QStringList echecs;
    vue->EchecImpression = [&](const QString& texte) { echecs << texte; };
    QSignalSpy terminees(vue.get(), &VueDetail::ImpressionTerminee);
    disque.Remplir();
    vue->Imprimer();
    MRT_ATTENDRE_VRAI_DELAI(!terminees.isEmpty() || (!echecs.isEmpty() && !vue->ImpressionEnCours()), 20000);
    ASSERT_EQ(echecs.size(), 1);
    EXPECT_TRUE(echecs.first().contains(QDir::toNativeSeparators(pdf))) << echecs.first().toStdString();
    EXPECT_EQ(testsupport::Lire(pdf), QByteArray("%PDF-1.4 earlier print %%EOF"));
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("detail page.pdf"), QStringLiteral("remplissage")}));

    ASSERT_TRUE(dir.remove(QStringLiteral("remplissage")));
    echecs.clear();
    terminees.clear();
    vue->Imprimer();
    MRT_ATTENDRE_VRAI_DELAI(!terminees.isEmpty(), 20000);
    EXPECT_TRUE(terminees.first().first().toBool());
    EXPECT_TRUE(echecs.isEmpty()) << echecs.join(u'\n').toStdString();
    EXPECT_TRUE(PdfEntier(pdf));
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("detail page.pdf")});
}

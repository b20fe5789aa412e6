// The main window's detail pane under bad input: tables that cannot be read, pages that cannot be
// written, actions whose windows are missing.
#include "StorageFixture.h"
#include "XvfbDisplay.h"
#include "support/AttenteQt.h"
#include "support/BoutonsPage.h"

#include "controls/gui/mrtStatusBar.h"
#include "core/Commun.h"
#include "core/CommunImages.h"
#include "detailview/RequeteDetail.h"
#include "detailview/gui/PanneauDetail.h"
#include "detailview/gui/VueDetail.h"
#include "editor/DemandesEditeur.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/ReglagesEssai.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A PDF file written to its end.
bool pdfEntier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = f.readAll();
    return octets.startsWith("%PDF-") && octets.trimmed().endsWith("%%EOF");
}

// The main window over the test collection, its detail view made; every modal window that shows is
// closed and counted.
class FenetreLecture : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        fermeur_.setInterval(5);
        QObject::connect(&fermeur_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                ++modales;
                modal->close();
            }
        });
        fermeur_.start();
    }
    void TearDown() override {
        fenetre.reset();
        Commun::currentDB.reset();
        StorageTest::TearDown();
    }

    Window1& Ouvrir(const QString& dossierTemporaire) {
        Reconnect();
        Commun::currentDB = std::shared_ptr<mrtDatabase>(db.get(), [](mrtDatabase*) {});
        reglages.dossierTemporaire = dossierTemporaire;
        reglages.liste["colonnes"] = QStringList{QStringLiteral("TitreVF")};
        fenetre = std::make_unique<Window1>(services, reglages, erreurs, fenetres);
        Window1& f = *fenetre;
        f.InitialiseLBListe();
        f.LBLibrarie()->selectRow(1);
        f.LBListeMiseAJour(f.RechercheLigne(1));
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f, attente::Delai(5000)));
        f.VueHTML();
        return f;
    }
    // Selects film `id` and shows its page.
    void Choisir(qint64 id) {
        const int ligne = fenetre->LigneFilm(id);
        ASSERT_GE(ligne, 0);
        fenetre->LBListe()->selectRow(ligne);
        fenetre->AfficherDetail();
    }
    QString MessageBarreEtat() const { return fenetre->StatusBar()->leftMessage(); }

    ReglagesEssai reglages;
    RapportEssai erreurs;
    RegistreFenetres fenetres;
    Window1::Services services;
    std::unique_ptr<Window1> fenetre;
    int modales = 0;

private:
    QTimer fermeur_;
};

} // namespace

// A missing loans table shows the film without its loans and says what went wrong; a film that
// cannot be read at all says so; a film read well again clears the status-bar message.
TEST_P(FenetreLecture, FilmsThatCannotBeReadInFullOrAtAll) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 prete = AddFilm({{"TitreVF", "Prêté à Anne"}, {"PretEnCours", "OUI"}});
    AddLoan(prete, "Anne", "2025-05-06", "0000-00-00");
    const qint64 perdu = AddFilm({{"TitreVF", "Perdu"}});
    QTemporaryDir temp;
    const QString page = QDir(temp.path()).filePath(QStringLiteral("temp.html"));
    Window1& f = Ouvrir(temp.path());

    // A film gone behind the list's back.
    Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
         {perdu});
    Choisir(perdu);
    EXPECT_TRUE(contenu(page).contains(QStringLiteral("This movie could not be read.")));
    EXPECT_EQ(MessageBarreEtat(), QStringLiteral("This movie could not be read."));

    Choisir(prete);
    EXPECT_TRUE(contenu(page).contains(QStringLiteral("Prêté à Anne")));
    EXPECT_TRUE(contenu(page).contains(QStringLiteral(">Anne</small>")));
    EXPECT_FALSE(contenu(page).contains(QStringLiteral("could not be read")));
    EXPECT_EQ(MessageBarreEtat(), QString());

    // Another message in the status bar is left alone by a film read well.
    f.MessageBarreEtat(QStringLiteral("Record updated"));
    f.AfficherDetail();
    EXPECT_EQ(MessageBarreEtat(), QStringLiteral("Record updated"));

    Exec(QStringLiteral("DROP TABLE ") + T(QStringLiteral("emprunteurs")));
    Choisir(prete);
    const QString sansPrets = contenu(page);
    EXPECT_TRUE(sansPrets.contains(QStringLiteral("Prêté à Anne")));
    EXPECT_TRUE(
        sansPrets.contains(QStringLiteral("Some information about this movie could not be read.<br />")));
    EXPECT_TRUE(sansPrets.contains(QStringLiteral("emprunteurs")));
    EXPECT_FALSE(sansPrets.contains(QStringLiteral(">Anne</small>")));
    EXPECT_EQ(MessageBarreEtat(), QStringLiteral("Some information about this movie could not be read."));

    Exec(QStringLiteral("DROP TABLE ") + T(QStringLiteral("films")));
    Choisir(prete);
    EXPECT_TRUE(contenu(page).contains(QStringLiteral("This movie could not be read.")));
    EXPECT_TRUE(contenu(page).contains(QStringLiteral("films")));
    EXPECT_EQ(MessageBarreEtat(), QStringLiteral("This movie could not be read."));
    EXPECT_EQ(modales, 0);
    EXPECT_TRUE(erreurs.alertes.isEmpty());
}

// The page's buttons whose windows are not there are not offered; once registered they are, and
// they open their windows.
TEST_P(FenetreLecture, ActionsFollowTheRegisteredWindows) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 id = AddFilm({{"TitreVF", "Boutons"}, {"MediaChemin", "/films/boutons.mkv"}});
    AddPoster(id, Commun::EncoderImage(TestPicture(60, 90, Qt::blue), "JPG"));
    QTemporaryDir temp;
    const QString page = QDir(temp.path()).filePath(QStringLiteral("temp.html"));
    Window1& f = Ouvrir(temp.path());
    Choisir(id);
    for (const char* lien : {"http://preter", "http://affiche", "http://voir_media"})
        EXPECT_FALSE(contenu(page).contains(QLatin1String(lien))) << lien;
    EXPECT_TRUE(contenu(page).contains(QStringLiteral("http://imprimer")));

    QStringList ouvertes;
    fenetres.Enregistrer(Fenetres::kPreterFilm, [&ouvertes](HotePrincipal&, DemandeFenetre&) {
        ouvertes << QStringLiteral("preter");
    });
    fenetres.Enregistrer(Fenetres::kAffiche, [&ouvertes](HotePrincipal&, DemandeFenetre& d) {
        const QImage& image = d.Requete<DemandeAffiche>().image;
        ouvertes << QStringLiteral("affiche %1x%2").arg(image.width()).arg(image.height());
    });
    f.AfficherDetail();
    for (const char* lien : {"http://preter", "http://affiche"})
        EXPECT_TRUE(contenu(page).contains(QLatin1String(lien))) << lien;
    EXPECT_FALSE(contenu(page).contains(QStringLiteral("http://voir_media")));
    EXPECT_TRUE(f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://preter"))));
    EXPECT_TRUE(f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://affiche"))));
    EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("preter"), QStringLiteral("affiche 60x90")}));
}

// A button of the page of the film selected before, clicked while the new film's page is on its way (a large
// poster, a slow database): it acts on no film, neither its own nor the one selected now, and the pane shows
// the selected film's page again, which the click may have cut short.
TEST_P(FenetreLecture, UnBoutonDeLaPagePrecedenteNAgitSurAucunFilm) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 a = AddFilm({{"TitreVF", "Premier"}, {"FilmVu", "NON"}});
    const qint64 b = AddFilm({{"TitreVF", "Second"}, {"FilmVu", "NON"}});
    QTemporaryDir temp;
    const QString page = QDir(temp.path()).filePath(QStringLiteral("temp.html"));
    Window1& f = Ouvrir(temp.path());
    QStringList ouvertes;
    fenetres.Enregistrer(Fenetres::kPreterFilm, [&ouvertes](HotePrincipal&, DemandeFenetre&) {
        ouvertes << QStringLiteral("preter");
    });
    f.AfficherDetail();
    Choisir(a);
    const QString vu = QStringLiteral("http://marquervu") + RequeteDetail::Cible(a);
    const QString preter = QStringLiteral("http://preter") + RequeteDetail::Cible(a);
    ASSERT_TRUE(contenu(page).contains(vu));
    ASSERT_TRUE(contenu(page).contains(preter));
    Choisir(b);
    const auto vus = [this] { return CountRows(QStringLiteral("films"), QStringLiteral("FilmVu = 'OUI'")); };
    EXPECT_TRUE(f.HTMLViewerDetail_CancelLoad(QUrl(vu)));
    EXPECT_TRUE(f.HTMLViewerDetail_CancelLoad(QUrl(preter)));
    EXPECT_EQ(vus(), 0);
    EXPECT_TRUE(ouvertes.isEmpty());
    EXPECT_TRUE(contenu(page).contains(QStringLiteral("Second")));
    // The selected film's own buttons act on it.
    f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://marquervu") + RequeteDetail::Cible(b)));
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("FilmVu = 'OUI' AND ID = ?"), {b}), 1);
    EXPECT_EQ(vus(), 1);
}

// A Lend or Return of the page of the film selected before, clicked while the new film's page is on its way:
// a film lent is not lent again, nor is a film not lent returned.
TEST_P(FenetreLecture, APreviousFilmsLendOrReturnLeavesTheSelectedFilmAsItIs) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 prete = AddFilm({{"TitreVF", "Prêté à Anne"}, {"PretEnCours", "OUI"}});
    AddLoan(prete, "Anne", "2025-05-06", "0000-00-00");
    const qint64 libre = AddFilm({{"TitreVF", "Libre"}});
    QTemporaryDir temp;
    Window1& f = Ouvrir(temp.path());
    QStringList ouvertes;
    fenetres.Enregistrer(Fenetres::kPreterFilm, [&ouvertes](HotePrincipal&, DemandeFenetre&) {
        ouvertes << QStringLiteral("preter");
    });
    // The film's flag, its loans and those of them still open.
    const auto etat = [this](qint64 id) {
        QSqlQuery q = Exec(QStringLiteral("SELECT PretEnCours FROM ") + T(QStringLiteral("films")) +
                               QStringLiteral(" WHERE ID = ?"),
                           {id});
        return QStringList{
            q.next() ? q.value(0).toString() : QString(),
            QString::number(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("IDFilm = ?"), {id})),
            QString::number(CountRows(QStringLiteral("emprunteurs"),
                                      QStringLiteral("IDFilm = ? AND DateRetour = '0000-00-00'"), {id}))};
    };
    const auto avant = etat(prete);
    Choisir(prete);
    f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://preter")));
    EXPECT_TRUE(ouvertes.isEmpty());
    EXPECT_EQ(etat(prete), avant);
    EXPECT_EQ(avant, (QStringList{"OUI", "1", "1"}));

    const auto libreAvant = etat(libre);
    Choisir(libre);
    f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://restituer")));
    EXPECT_EQ(etat(libre), libreAvant);
    // The page's own buttons still act.
    f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://preter")));
    EXPECT_EQ(ouvertes, QStringList{QStringLiteral("preter")});
    Choisir(prete);
    f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://restituer")));
    EXPECT_EQ(etat(prete), (QStringList{"NON", "1", "0"}));
}

// Return clicked on the page of a film in the "Lent" view takes it out of the view, as a return from the
// loans window does, the quick search kept and the view's count redone; in "All my movies" the film stays,
// shown as returned.
TEST_P(FenetreLecture, AReturnFromThePageLeavesTheLentView) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 a = AddFilm({{"TitreVF", "Prêté à Anne"}, {"PretEnCours", "OUI"}});
    AddLoan(a, "Anne", "2025-05-06", "0000-00-00");
    const qint64 b = AddFilm({{"TitreVF", "Prêté à Marc"}, {"PretEnCours", "OUI"}});
    AddLoan(b, "Marc", "2025-05-07", "0000-00-00");
    const qint64 c = AddFilm({{"TitreVF", "Autre"}, {"PretEnCours", "OUI"}});
    AddLoan(c, "Luc", "2025-05-08", "0000-00-00");
    QTemporaryDir temp;
    Window1& f = Ouvrir(temp.path());
    f.MaJCompteurs();
    const auto clic = [](QAbstractItemView* vue, int ligne, int colonne) {
        const QRect r = vue->visualRect(vue->model()->index(ligne, colonne));
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
    };
    const auto compte = [&f](int ligne) {
        const QTableWidgetItem* i = f.LBLibrarie()->item(ligne, 1);
        return i ? i->text() : QString();
    };
    // The sources list's "Lent" row, then a quick search.
    clic(f.LBLibrarie(), 3, 0);
    MRT_ATTENDRE_EGAL(f.LBListe()->model()->rowCount(), 3);
    MRT_ATTENDRE_EGAL(compte(3), QStringLiteral("3"));
    QTest::mouseClick(f.EFRechercheListe(), Qt::LeftButton);
    QTest::keyClicks(f.EFRechercheListe(), QStringLiteral("Pr"));
    MRT_ATTENDRE_EGAL(f.LBListe()->model()->rowCount(), 2);
    clic(f.LBListe(), f.LigneFilm(a), 1);
    // The button of the film's own page, once it shows: one of the page before acts on no film.
    boutonspage::ClicBouton(f.VueHTML(), qPrintable(QStringLiteral("restituer") + RequeteDetail::Cible(a)));
    MRT_ATTENDRE_EGAL_DELAI(f.LigneFilm(a), -1, 20000);
    EXPECT_EQ(f.LBListe()->model()->rowCount(), 1);
    EXPECT_GE(f.LigneFilm(b), 0);
    EXPECT_EQ(f.EFRechercheListe()->text(), QStringLiteral("Pr"));
    MRT_ATTENDRE_EGAL(compte(3), QStringLiteral("2"));
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("DateRetour = '0000-00-00'")), 2);

    clic(f.LBLibrarie(), 1, 0);
    MRT_ATTENDRE_EGAL(f.LBListe()->model()->rowCount(), 3);
    clic(f.LBListe(), f.LigneFilm(b), 1);
    boutonspage::ClicBouton(f.VueHTML(), qPrintable(QStringLiteral("restituer") + RequeteDetail::Cible(b)));
    MRT_ATTENDRE_EGAL_DELAI(
        CountRows(QStringLiteral("emprunteurs"), QStringLiteral("DateRetour = '0000-00-00'")), 1, 20000);
    EXPECT_EQ(f.LBListe()->model()->rowCount(), 3);
    const mrtFilmStatus etat = f.ModeleListe()->Status(f.LigneFilm(b));
    EXPECT_TRUE(etat != mrtFilmStatus::LentSeen && etat != mrtFilmStatus::LentNotSeen) << int(etat);
    MRT_ATTENDRE_EGAL(compte(3), QStringLiteral("1"));
}

// Lend clicked on the page of a film lent meanwhile by another computer opens no lend: the list and the page
// show that loan.
TEST_P(FenetreLecture, LendOnAFilmLentMeanwhileShowsItsLoan) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 id = AddFilm({{"TitreVF", "Libre"}});
    QTemporaryDir temp;
    Window1& f = Ouvrir(temp.path());
    QStringList ouvertes;
    fenetres.Enregistrer(Fenetres::kPreterFilm, [&ouvertes](HotePrincipal&, DemandeFenetre&) {
        ouvertes << QStringLiteral("preter");
    });
    Choisir(id);
    MRT_ATTENDRE_VRAI_DELAI(boutonspage::Bouton(f.VueHTML(), "preter").has_value(), 20000);
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) + QStringLiteral(" SET PretEnCours = 'OUI'"));
    AddLoan(id, "Anne", "2025-05-06", "0000-00-00");
    boutonspage::ClicBouton(f.VueHTML(), "preter");
    MRT_ATTENDRE_VRAI_DELAI(boutonspage::Bouton(f.VueHTML(), "restituer").has_value(), 20000);
    EXPECT_TRUE(ouvertes.isEmpty());
    const mrtFilmStatus etat = f.ModeleListe()->Status(f.LigneFilm(id));
    EXPECT_TRUE(etat == mrtFilmStatus::LentSeen || etat == mrtFilmStatus::LentNotSeen) << int(etat);
}

// The page's Print asked twice in a row, then the window closed while the engine still prints: one print is
// made, the window stays until it is over and closes then, and the page reaches its file whole.
TEST_P(FenetreLecture, ClosingDuringAPrintWaitsForItsEnd) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 id = AddFilm({{"TitreVF", "Imprimé"}});
    QTemporaryDir temp;
    Window1& f = Ouvrir(temp.path());
    QSignalSpy chargee(f.VueHTML(), &VueDetail::PageChargee);
    Choisir(id);
    MRT_ATTENDRE_VRAI_DELAI(!chargee.isEmpty(), 20000);
    const QString pdf = QDir(temp.path()).filePath(QStringLiteral("page.pdf"));
    int dialogues = 0;
    f.VueHTML()->DialogueImpression = [&](QPrinter& imprimante) {
        ++dialogues;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        return true;
    };
    QSignalSpy terminee(f.VueHTML(), &VueDetail::ImpressionTerminee);
    for (int fois = 0; fois < 2; ++fois)
        EXPECT_TRUE(f.HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://imprimer"))));
    f.close();
    EXPECT_TRUE(f.isVisible()) << "closed before its print ended";
    MRT_ATTENDRE_VRAI_DELAI(!f.isVisible(), 20000);
    EXPECT_EQ(terminee.size(), 1);
    EXPECT_EQ(dialogues, 1);
    EXPECT_TRUE(pdfEntier(pdf));
    // Closed, the window goes as the program's does.
    fenetre.reset();
    EXPECT_EQ(modales, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, FenetreLecture, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

namespace {

class FenetrePage : public FenetreLecture {};

} // namespace

// Pages go to the profile's temporary folder, or to a private folder removed with the window; when
// nothing can be written the page is shown from memory, without any alert.
TEST_P(FenetrePage, WhereThePagesGo) {
    if (!xvfb::Disponible())
        GTEST_SKIP() << "no X server for web views";
    const qint64 id = AddFilm({{"TitreVF", "Écrite"}});

    QTemporaryDir temp;
    Window1& f = Ouvrir(temp.path());
    Choisir(id);
    EXPECT_TRUE(
        contenu(QDir(temp.path()).filePath(QStringLiteral("temp.html"))).contains(QStringLiteral("Écrite")));
    EXPECT_EQ(f.VueHTML()->Fichier(),
              QUrl::fromLocalFile(QDir(temp.path()).filePath(QStringLiteral("temp.html"))));
    fenetre.reset();

    // No profile folder: a private folder, gone with the window.
    Window1& g = Ouvrir(QString());
    Choisir(id);
    const QString prive = g.VueHTML()->Fichier().toLocalFile();
    EXPECT_TRUE(contenu(prive).contains(QStringLiteral("Écrite")));
    EXPECT_FALSE(QFileInfo(prive).path().contains(
        QStringLiteral("marovinta-%1").arg(QCoreApplication::applicationPid())));
    fenetre.reset();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(prive).path()));

    // Neither the profile folder nor the private one can be written.
    const QString fichierPasDossier = QDir(temp.path()).filePath(QStringLiteral("pas-un-dossier"));
    QFile(fichierPasDossier).open(QIODevice::WriteOnly);
    Window1& h = Ouvrir(fichierPasDossier);
    auto* panneau = static_cast<PanneauDetail*>(h.HTMLViewerDetail());
    const QString dossierPrive = QFileInfo(panneau->FichierPrive()).path();
    ASSERT_TRUE(QDir(dossierPrive).removeRecursively());
    QFile(dossierPrive).open(QIODevice::WriteOnly);
    QSignalSpy chargee(h.VueHTML(), &VueDetail::PageChargee);
    Choisir(id);
    ASSERT_TRUE(chargee.wait(attente::Delai(20000)));
    while (chargee.wait(1000)) {
    }
    EXPECT_TRUE(chargee.last().first().toBool());
    EXPECT_TRUE(h.VueHTML()->Fichier().isEmpty());
    // Shared with the page's answer, which may outlive a wait that gives up.
    const auto texte = std::make_shared<QString>();
    h.VueHTML()->page()->toPlainText([texte](const QString& t) { *texte = t; });
    MRT_ATTENDRE_VRAI_DELAI(texte->contains(QStringLiteral("Écrite")), 10000);
    QTest::qWait(300);
    EXPECT_EQ(modales, 0);
    EXPECT_TRUE(erreurs.alertes.isEmpty());
    QFile::remove(dossierPrive);
}

INSTANTIATE_TEST_SUITE_P(Engines, FenetrePage, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return EngineName(info).toStdString(); });

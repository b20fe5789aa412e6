#include "PretsFixture.h"
#include "db/DbTestUtil.h"
#include "db/TcpRelay.h"
#include "support/AttenteQt.h"
#include "support/TestSupport.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDBSearchBuiltIn.h"
#include "emprunts/ModelePrets.h"
#include "emprunts/RetourPrets.h"
#include "emprunts/gui/WEmprunts.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/gui/Window1.h"
#include "support/PoliceAppliquee.h"
#include "support/ReglagesEssai.h"
#include "support/TextesVisibles.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

using Retour = PretsTest;

namespace {

// Counts the films it reads, and runs `apresPremiere` once its first film is written.
class BaseComptee : public mrtDatabase {
public:
    int lectures = 0;
    std::function<void()> apresPremiere;
    std::shared_ptr<mrtDBRecord> ReadID(const QString& id, bool withPoster) override {
        ++lectures;
        return mrtDatabase::ReadID(id, withPoster);
    }
    void UpdateRecord(mrtDBRecord& record) override {
        mrtDatabase::UpdateRecord(record);
        if (apresPremiere)
            std::exchange(apresPremiere, {})();
    }
};

// The main window on the profile of the loans tests, its list of titles, its saved searches in a folder of
// its own that `recherches` fills before it opens.
struct Principale {
    ReglagesEssai reglages;
    QTemporaryDir dossier;
    RapportEssai rapport;
    RegistreFenetres fenetres;
    std::unique_ptr<Window1> w;

    explicit Principale(const std::function<void(const QDir&)>& recherches = {}) {
        reglages.globales[QStringLiteral("profil_defaut")] = QStringLiteral("Prets");
        reglages.Profil(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
        reglages.liste[QStringLiteral("colonnes")] = QStringList{QStringLiteral("TitreVF")};
        reglages.dossierRecherches = dossier.path();
        reglages.dossierTemporaire = dossier.path();
        if (recherches)
            recherches(QDir(dossier.path()));
        Commun::gPreferencesIncorrectes = false;
        w = std::make_unique<Window1>(Window1::Services(), reglages, rapport, fenetres);
        w->show();
        w->InitialiseLBListe();
    }
    // The source list's row `ligne` shown (1: every film).
    void Montrer(int ligne) {
        w->LBLibrarie()->selectRow(ligne);
        w->LBListeMiseAJour(w->RechercheLigne(ligne));
    }
    // The film's row clicked: false when the list does not show it.
    bool Choisir(qint64 film) {
        QTableView* liste = w->LBListe();
        const int ligne = w->ModeleListe()->RowOfFilm(film);
        if (ligne < 0)
            return false;
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(liste->model()->index(ligne, 1)).center());
        return w->PremierFilmSelectionne() == film;
    }
    // The detail page's Return.
    bool Rendre() { return w->HTMLViewerDetail_CancelLoad(QUrl(QStringLiteral("http://restituer"))); }
};

} // namespace

TEST(RetourPrets, DateDeRetourAcceptee) {
    struct Cas {
        const char* texte;
        const char* format;
        bool acceptee;
    };
    const Cas cas[] = {
        {"01/05/2024", "JJ/MM/AAAA", true},  {"", "JJ/MM/AAAA", false},
        {"00/00/0000", "JJ/MM/AAAA", false}, {"2024-05-01", "JJ/MM/AAAA", false},
        {"31/04/2024", "JJ/MM/AAAA", false}, {"12/31/2024", "MM/JJ/AAAA", true},
        {"0000-00-00", "AAAA-MM-JJ", false}, {"2024-02-29", "AAAA-MM-JJ", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(RetourPrets::DateAcceptee(c.texte, c.format), c.acceptee) << c.texte << " " << c.format;
    const ErreurBase e = RetourPrets::ErreurDate(QString());
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.titre, "Return date is incorrect.");
    EXPECT_EQ(e.detail, "Date enter :");
}

TEST(RetourPrets, MessageSelonLeNombreRendu) {
    for (const auto& [n, texte] : {std::pair{0, "No movie returned."}, std::pair{1, "One movie returned."},
                                   std::pair{3, "3 movies returned."}, std::pair{12, "12 movies returned."}})
        EXPECT_EQ(RetourPrets::Message(n), texte);
}

// The report of a return that the database's loss stopped names ten films at most, then counts the others.
TEST(RetourPrets, LeRapportDUnePerteNommeDixFilmsPuisCompteLesAutres) {
    const ErreurBase perte{2013, "SQL error", "SQL message : \rLost connection"};
    for (const int n : {1, 10, 12}) {
        QStringList noms;
        for (int i = 1; i <= n; ++i)
            noms << QStringLiteral("Film %1").arg(i);
        const ErreurBase e = RetourPrets::RapportPerte(perte, noms);
        EXPECT_EQ(e.code, 2013);
        EXPECT_EQ(e.titre, "SQL error");
        QString attendu = "SQL message : \rLost connection\r\rThese movies were not returned:\r" +
                          noms.mid(0, 10).join(u'\r');
        if (n == 12)
            attendu += "\rand 2 more movie(s).";
        EXPECT_EQ(e.detail, attendu) << n;
    }
}

// A return changes what a search finds when one of its criteria reads a loan column: the list that
// shows it is read again.
TEST(RetourPrets, RechercheQuiDependDesPrets) {
    EXPECT_FALSE(RetourPrets::RechercheSurLesPrets(nullptr));
    EXPECT_TRUE(RetourPrets::RechercheSurLesPrets(mrtDBSearchBuiltIn::PretsEnCours(false).get()));
    EXPECT_FALSE(RetourPrets::RechercheSurLesPrets(mrtDBSearchBuiltIn::TousMesFilms(false).get()));
    EXPECT_FALSE(RetourPrets::RechercheSurLesPrets(mrtDBSearchBuiltIn::FilmsNonVus(true).get()));
    const struct {
        const char* colonne;
        bool prets;
    } cas[] = {{"PretEnCours", true}, {"DateRetour", true}, {"dateemprunt", true},
               {"Emprunteur", true},  {"Genre", false},     {"TitreVF", false}};
    for (const auto& c : cas) {
        mrtDBSearch r;
        r.AddCriteria(QStringLiteral("Texte"), QStringLiteral("Genre"), QStringLiteral("Contient"),
                      QStringLiteral("a"), QString());
        r.AddCriteria(QStringLiteral("Texte"), QString::fromUtf8(c.colonne), QStringLiteral("N'est pas vide"),
                      QString(), QString());
        EXPECT_EQ(RetourPrets::RechercheSurLesPrets(&r), c.prets) << c.colonne;
    }
}

TEST_P(Retour, TroisFilmsCochesSontRendusParLaFenetre) {
    QList<qint64> films;
    for (const char* ref : {"A", "B", "C", "D"}) {
        films << Film(ref);
        Prete(films.last(), "Anne", "2024-01-01");
    }
    const qint64 affiche = AddPoster(films[0], QByteArray("jpeg"));
    hote.lignes = {films[2], films[0]};

    WEmprunts f(&hote);
    ASSERT_EQ(f.Prets()->rowCount(), 4);
    EXPECT_FALSE(f.PBValider()->isEnabled());
    for (int r : {0, 1, 2})
        f.Prets()->setData(f.Prets()->index(r, ModelePrets::Retour), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(f.STEtat()->text(), "4 movie(s) lent - 3 movie(s) checked.");
    ASSERT_TRUE(f.PBValider()->isEnabled());
    f.EFDateRetour()->setText("15/02/2024");
    f.PBValider()->click();

    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    for (int k = 0; k < 4; ++k) {
        const bool rendu = k < 3;
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {films[k]}),
                  rendu ? "NON" : "OUI");
        const mrtDBBorrowerList& prets = db->ReadAllBorrowID(QString::number(films[k]));
        ASSERT_EQ(prets.size(), 1);
        EXPECT_EQ(prets.first()->DateRetour, rendu ? "2024-02-15" : "0000-00-00");
        EXPECT_EQ(prets.first()->Emprunteur, "Anne") << "the closed loan keeps its borrower";
    }
    EXPECT_EQ(CountRows("affiches", "ID = ?", {affiche}), 1) << "the poster stays";
    // The rows shown are rewritten without a borrower; the detail page is rebuilt before the count is
    // told: its rebuild empties the message.
    EXPECT_EQ(hote.appels, (QStringList{"ligne 1 NON", "ligne 0 NON", "compteurs", "detail",
                                        "message 3 movies returned."}));
}

// Loans changed by another window or another computer while the list showed them: a film returned, one
// returned and lent again. Each is told and left as it is; the loan the list still shows is returned.
TEST_P(Retour, UnPretChangeDepuisQueLaListeLeMontreEstLaisseTelQuel) {
    const qint64 a = Film("A", "Alpha");
    const qint64 b = Film("B", "Beta");
    const qint64 c = Film("C", "Gamma");
    for (const qint64 id : {a, b, c})
        Prete(id, "Zoe", "2024-01-01");
    hote.lignes = {a, b, c};
    WEmprunts f(&hote);
    ASSERT_EQ(f.Prets()->rowCount(), 3);
    const QString fermer = "UPDATE " + T("emprunteurs") + " SET DateRetour = '2024-01-05' WHERE IDFilm = ?";
    Exec(fermer, {b});
    Prete(b, "Eve", "2024-01-06");
    Exec(fermer, {c});
    Exec("UPDATE " + T("films") + " SET PretEnCours = 'NON' WHERE ID = ?", {c});

    f.PBCocher()->click();
    f.EFDateRetour()->setText("15/02/2024");
    f.PBValider()->click();

    ASSERT_EQ(dialogues.size(), 2) << dialogues.join('\n').toStdString();
    EXPECT_EQ(dialogues[0],
              "0|Error|Beta (B) was lent again meanwhile (from another window or another computer), "
              "to Eve: that loan is kept as it is.");
    EXPECT_EQ(dialogues[1], "0|Error|Gamma (C) was returned meanwhile (from another window or another "
                            "computer): there is no loan left to close.");
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "NON");
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {b}), "OUI");
    const QStringList rendu{"Zoe 2024-01-01 2024-01-05"};
    for (const qint64 id : {b, c}) {
        QStringList prets;
        for (const auto& p : db->ReadAllBorrowID(QString::number(id)))
            prets << p->Emprunteur + u' ' + p->DateEmprunt + u' ' + p->DateRetour;
        prets.sort();
        const QStringList attendus = id == b ? QStringList{"Eve 2024-01-06 0000-00-00"} + rendu : rendu;
        EXPECT_EQ(prets, attendus) << "the loans as the other window left them";
    }
    EXPECT_EQ(hote.appels.last(), "message One movie returned.");
    // Each row shows its film as it now is: returned here, lent again to Eve, returned elsewhere.
    EXPECT_EQ(hote.appels.filter(QRegularExpression("^ligne ")),
              (QStringList{"ligne 0 NON", "ligne 1 OUI Eve", "ligne 2 NON"}));
}

// A film with two open loans (an import or another program left them): a return, in the loans window or
// on the detail page, closes both on the one date and the film is no longer lent; another film's loan stays.
TEST_P(Retour, UnFilmPreteDeuxFoisEstRenduEnEntier) {
    // Each returns the dates the return may carry.
    const auto fenetreDesPrets = [this](qint64 film) -> QStringList {
        WEmprunts f(&hote);
        f.show();
        const QList<LignePret>& lignes = f.Prets()->Lignes();
        const auto trouvee =
            std::find_if(lignes.begin(), lignes.end(), [film](const LignePret& l) { return l.id == film; });
        if (trouvee == lignes.end()) {
            ADD_FAILURE() << "the loans window does not list the film";
            return {};
        }
        QTableView* liste = f.LBemprunts();
        const QModelIndex cellule = liste->model()->index(int(trouvee - lignes.begin()), ModelePrets::Titre);
        // The row clicked, then its tick ticked from the keyboard (Space on any cell of the row).
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(cellule).center());
        QTest::keyClick(liste, Qt::Key_Space);
        EXPECT_EQ(f.Prets()->FilmsCoches(), QList<qint64>{film});
        QTest::keyClick(f.EFDateRetour(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.EFDateRetour(), "15/03/2024");
        QTest::mouseClick(f.PBValider(), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        return {"2024-03-15"};
    };
    const auto pageDeDetail = [](qint64 film) -> QStringList {
        Principale p;
        p.Montrer(1);
        if (!p.Choisir(film)) {
            ADD_FAILURE() << "the list does not show the film";
            return {};
        }
        const RapportEssai& rapport = p.rapport;
        const QString avant = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_TRUE(p.Rendre());
        const QString apres = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_TRUE(rapport.erreurs.isEmpty() && rapport.alertes.isEmpty())
            << (rapport.details + rapport.alertes).join('\n').toStdString();
        return {avant, apres};
    };
    const struct {
        const char* chemin;
        std::function<QStringList(qint64)> rendre;
    } cas[] = {{"loans window", fenetreDesPrets}, {"detail page", pageDeDetail}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.chemin);
        const qint64 a = Film(QStringLiteral("A-%1").arg(c.chemin), "Alpha");
        const qint64 b = Film(QStringLiteral("B-%1").arg(c.chemin), "Beta");
        Prete(a, "Anne", "2024-01-01");
        AddLoan(a, "Bob", "2024-02-01", "0000-00-00");
        Prete(b, "Carl", "2024-03-01");

        const QStringList dates = c.rendre(a);
        EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "NON");
        QStringList prets;
        for (const auto& p : db->ReadAllBorrowID(QString::number(a))) {
            prets << p->Emprunteur;
            EXPECT_TRUE(dates.contains(p->DateRetour.left(10)))
                << p->Emprunteur.toStdString() << " " << p->DateRetour.toStdString();
        }
        prets.sort();
        EXPECT_EQ(prets, (QStringList{"Anne", "Bob"}));
        EXPECT_EQ(db->ReadID(QString::number(a), false)->GetValue("Emprunteur").toString(), "");
        EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {b}), "OUI");
        const mrtDBBorrowerList& autre = db->ReadAllBorrowID(QString::number(b));
        ASSERT_EQ(autre.size(), 1);
        EXPECT_EQ(autre.first()->DateRetour, "0000-00-00");
    }
}

// A return dated before its loan began is refused, in the loans window (the date typed) and on the detail
// page (today, for a loan dated later): the film stays lent, told why; another film ticked is returned.
TEST_P(Retour, UnRetourAvantLeDebutDuPretEstRefuse) {
    const qint64 a = Film("A", "Alpha");
    const qint64 b = Film("B", "Beta");
    Prete(a, "Anne", "2024-03-01");
    Prete(b, "Bob", "2024-01-01");
    {
        WEmprunts f(&hote);
        f.show();
        QTest::mouseClick(f.PBCocher(), Qt::LeftButton);
        QTest::keyClick(f.EFDateRetour(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.EFDateRetour(), "15/02/2024");
        QTest::mouseClick(f.PBValider(), Qt::LeftButton);
    }
    EXPECT_EQ(dialogues, QStringList{"0|Error|Alpha (A) was lent on 01/03/2024: it cannot be returned on "
                                     "15/02/2024, before that day. It is still lent."});
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "OUI");
    EXPECT_EQ(db->ReadAllBorrowID(QString::number(a)).first()->DateRetour, "0000-00-00");
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {b}), "NON");

    const QDate plusTard = QDate::currentDate().addDays(10);
    Exec("UPDATE " + T("emprunteurs") + " SET DateEmprunt = ? WHERE IDFilm = ?",
         {plusTard.toString("yyyy-MM-dd"), a});
    Principale p;
    p.Montrer(1);
    ASSERT_TRUE(p.Choisir(a));
    EXPECT_TRUE(p.Rendre());
    const RapportEssai& rapport = p.rapport;
    EXPECT_EQ(
        rapport.details,
        QStringList{QStringLiteral("Alpha (A) was lent on %1: it cannot be returned on %2, before that day. "
                                   "It is still lent.")
                        .arg(plusTard.toString("dd/MM/yyyy"), QDate::currentDate().toString("dd/MM/yyyy"))});
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "OUI");
    EXPECT_EQ(db->ReadAllBorrowID(QString::number(a)).first()->DateRetour, "0000-00-00");
}

// A saved search on loans lists again after a return from the detail page, after a lend from the list's menu
// and after returns from the loans window: the film returned leaves the search on its borrower, the film lent
// the search on films not lent, and the films returned from the loans window come into it.
TEST_P(Retour, UneRechercheSurLesPretsSuitLesRetoursEtLesPrets) {
    const qint64 a = Film("A", "Alpha");
    const qint64 b = Film("B", "Beta");
    const qint64 c = Film("C", "Gamma");
    const qint64 d = Film("D", "Delta");
    Prete(a, "Anne", "2024-03-01");
    Prete(d, "Anne", "2024-03-02");
    const auto recherche = [](const QDir& dossier, const char* nom, const char* champ, const char* type,
                              const char* operateur, const char* valeur) {
        QFile f(dossier.filePath(QString::fromLatin1(nom) + ".XML"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>") + nom +
                "</nom><nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique><item>"
                "<champs>" +
                champ + "</champs><type>" + type + "</type><operateur>" + operateur +
                "</operateur><valeur1>" + valeur + "</valeur1><valeur2></valeur2></item></recherche>");
    };
    Principale p([&](const QDir& dossier) {
        recherche(dossier, "Anne", "Emprunteur", "Texte", "Contient", "Anne");
        recherche(dossier, "Libres", "PretEnCours", "Booléen", "Est faux", "");
    });
    Window1& w = *p.w;
    const RapportEssai& rapport = p.rapport;
    QTableWidget* sources = w.LBLibrarie();
    const auto montrer = [&](const QString& nom) {
        for (int r = w.indiceRecherche; r < sources->rowCount(); ++r)
            if (sources->item(r, 0) && sources->item(r, 0)->text() == nom)
                QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                                  sources->visualItemRect(sources->item(r, 0)).center());
    };

    montrer("Anne");
    ASSERT_EQ(w.ModeleListe()->rowCount(), 2);
    // The quick search typed is kept: the list is read again through it.
    auto* rapide = w.findChild<QLineEdit*>(QStringLiteral("EFRechercheListe"));
    ASSERT_TRUE(rapide);
    rapide->setFocus();
    QTest::keyClicks(rapide, "l");
    ASSERT_EQ(w.ModeleListe()->rowCount(), 2);
    ASSERT_TRUE(p.Choisir(a));
    EXPECT_TRUE(p.Rendre());
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "NON");
    EXPECT_EQ(w.ModeleListe()->RowOfFilm(a), -1);
    EXPECT_GE(w.ModeleListe()->RowOfFilm(d), 0);
    EXPECT_EQ(rapide->text(), QStringLiteral("l"));

    // A film lent from the list's menu leaves the films not lent.
    montrer("Libres");
    ASSERT_EQ(w.ModeleListe()->rowCount(), 3);
    ASSERT_TRUE(p.Choisir(b));
    w.PreterSelection(QStringLiteral("Bob"));
    MRT_ATTENDRE_EGAL(w.ModeleListe()->rowCount(), 2);
    EXPECT_EQ(w.ModeleListe()->RowOfFilm(b), -1);
    EXPECT_GE(w.ModeleListe()->RowOfFilm(c), 0);

    // Films returned from the loans window come into the films not lent.
    {
        WEmprunts f(&w);
        f.show();
        QTest::mouseClick(f.PBCocher(), Qt::LeftButton);
        QTest::mouseClick(f.PBValider(), Qt::LeftButton);
    }
    EXPECT_GE(w.ModeleListe()->RowOfFilm(b), 0);
    EXPECT_GE(w.ModeleListe()->RowOfFilm(d), 0);
    EXPECT_EQ(w.ModeleListe()->rowCount(), 4);
    EXPECT_TRUE(rapport.erreurs.isEmpty() && rapport.alertes.isEmpty())
        << (rapport.details + rapport.alertes).join('\n').toStdString();
}

// A loan whose return date another program left NULL (SQLite's table allows it) is open: the loans window
// shows its borrower and date, and the return writes its date.
TEST_P(Retour, UnPretSansDateDeRetourEstOuvert) {
    if (mysql())
        GTEST_SKIP() << "the MySQL table has no NULL return date";
    const qint64 film = Film("N", "Nul");
    Prete(film, "Anne", "2024-01-01");
    Exec("UPDATE " + T("emprunteurs") + " SET DateRetour = NULL WHERE IDFilm = ?", {film});

    WEmprunts f(&hote);
    ASSERT_EQ(f.Prets()->rowCount(), 1);
    EXPECT_EQ(f.Prets()->Lignes().first().emprunteur, "Anne");
    EXPECT_EQ(f.Prets()->Lignes().first().dateStockee, "2024-01-01");
    f.Prets()->setData(f.Prets()->index(0, ModelePrets::Retour), Qt::Checked, Qt::CheckStateRole);
    f.EFDateRetour()->setText("15/02/2024");
    f.PBValider()->click();

    EXPECT_TRUE(dialogues.isEmpty()) << dialogues.join('\n').toStdString();
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {film}), "NON");
    EXPECT_EQ(Valeur("SELECT DateRetour FROM " + T("emprunteurs") + " WHERE IDFilm = ?", {film}).left(10),
              "2024-02-15");
}

TEST_P(Retour, UneDateRefuseeLaisseLaFenetreOuverteEtRienNEstEcrit) {
    const qint64 id = Film("A");
    Prete(id, "Anne", "2024-01-01");
    WEmprunts f(&hote);
    f.PBCocher()->click();
    for (const char* date : {"", "2024-02-15"}) {
        dialogues.clear();
        f.EFDateRetour()->setText(date);
        f.PBValider()->click();
        ASSERT_EQ(dialogues.size(), 1);
        EXPECT_EQ(dialogues[0], QStringLiteral("0|Return date is incorrect.|Date enter :") + date);
    }
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {id}), "OUI");
    EXPECT_TRUE(hote.appels.isEmpty());
}

// Each film that could not be returned is told by its name (its ID when none is known), with why: a film
// that no longer is in the database (deleted by another program meanwhile) is told so, with no SQL error.
// The loans window names it as its list shows it.
TEST_P(Retour, UneEcritureRefuseeEstSignaleeEtNonComptee) {
    const qint64 a = Film("A", "Alpha");
    const qint64 b = Film("B", "Beta");
    const qint64 c = Film("C", "Gamma");
    Prete(a, "Anne", "2024-01-01");
    Prete(b, "Bob", "2024-01-02");
    Prete(c, "Carl", "2024-01-03");
    RefuserEcritures(a);
    Exec("DELETE FROM " + T("films") + " WHERE ID = ?", {c});
    const RetourPrets::Resultat r = RetourPrets::Rendre(
        *db, {a, b, c, 424242}, "01/03/2024", "JJ/MM/AAAA",
        {{a,
          {.id = a, .reference = "A", .titre = "Alpha", .emprunteur = "Anne", .dateStockee = "2024-01-01"}},
         {b, {.id = b, .reference = "B", .titre = "Beta", .emprunteur = "Bob", .dateStockee = "2024-01-02"}},
         {c,
          {.id = c, .reference = "C", .titre = "Gamma", .emprunteur = "Carl", .dateStockee = "2024-01-03"}}});
    EXPECT_EQ(r.rendus, 1);
    ASSERT_EQ(r.erreurs.size(), 3) << "the refused write and the missing films";
    const struct {
        const char* titre;
        const char* debut;
        const char* pourquoi;
    } attendus[] = {
        {"SQL error", "The movie Alpha (A) was not returned.\r\rSQL message : \r", "refus"},
        {"Error", "The movie Gamma (C) was not returned.\r\r",
         "Movie Gamma (C) is no longer in the database"},
        {"Error", "The movie 424242 was not returned.\r\r", "Movie 424242 is no longer in the database"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.erreurs[i].titre, attendus[i].titre);
        EXPECT_TRUE(r.erreurs[i].detail.startsWith(attendus[i].debut)) << r.erreurs[i].detail.toStdString();
        EXPECT_TRUE(r.erreurs[i].detail.contains(attendus[i].pourquoi)) << r.erreurs[i].detail.toStdString();
        EXPECT_EQ(i == 0, r.erreurs[i].detail.contains("SQL")) << r.erreurs[i].detail.toStdString();
    }
    EXPECT_EQ(RetourPrets::Message(r.rendus), "One movie returned.");
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "OUI") << "rolled back";
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {b}), "NON");

    WEmprunts f(&hote);
    f.show();
    ASSERT_EQ(f.Prets()->rowCount(), 1);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBCocher")), Qt::LeftButton);
    f.EFDateRetour()->setText("15/02/2024");
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBValider")), Qt::LeftButton);
    ASSERT_EQ(dialogues.size(), 1) << dialogues.join('\n').toStdString();
    const QStringList champs = dialogues[0].split(u'|');
    ASSERT_EQ(champs.size(), 3) << dialogues[0].toStdString();
    EXPECT_EQ(champs[1], "SQL error");
    EXPECT_TRUE(champs[2].startsWith("The movie Alpha (A) was not returned.\r\rSQL message : \r"))
        << champs[2].toStdString();
    EXPECT_TRUE(champs[2].contains("refus")) << champs[2].toStdString();
    EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {a}), "OUI");
}

// The database gone once the first ticked film is returned: the SQLite file overwritten in place by bytes
// that are no database, or the server's session killed and the account refused from then on. The return
// stops at the next film, which finds it gone, and one report names the films left lent; no film after it
// is read, so a server that no longer answers costs one wait for a connection, not one for each film.
TEST_P(Retour, UneBasePerdueArreteLeRetourEtNommeLesFilmsNonRendus) {
    QList<qint64> films;
    const char* const titres[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (int i = 0; i < 4; ++i) {
        films << Film(QStringLiteral("R%1").arg(i), QString::fromLatin1(titres[i]));
        Prete(films.last(), "Anne", QStringLiteral("2024-01-0%1").arg(i + 1));
    }
    hote.lignes = films;
    const QString nomBase = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
    auto base = std::make_shared<BaseComptee>();
    std::optional<dbtest::OwnAccount> compte;
    if (mysql()) {
        // The window's connection has an account of its own, so that its sessions are known.
        const auto serveur = *testsupport::mysqlServer();
        compte.emplace(QStringLiteral("mrt_retour"), nomBase);
        ASSERT_EQ(base->ConnectDatabase(QStringLiteral("MySQL"), {}, serveur.host, serveur.port, nomBase,
                                        compte->name(), compte->password(), prefix),
                  mrtDatabase::NoError)
            << base->errorMessage().toStdString();
        base->apresPremiere = [&] { compte->lock(); };
    } else {
        ASSERT_EQ(base->ConnectDatabase(QStringLiteral("LocalSQL"), nomBase, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
        base->apresPremiere = [&] { dbtest::overwriteWithNoDatabase(nomBase); };
    }
    Commun::currentDB = base;

    WEmprunts f(&hote);
    f.show();
    ASSERT_EQ(f.Prets()->rowCount(), 4);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBCocher")), Qt::LeftButton);
    f.EFDateRetour()->setText("15/02/2024");
    base->lectures = 0;
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBValider")), Qt::LeftButton);

    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(base->lectures, 2) << "no film read once the database was found gone";
    ASSERT_EQ(dialogues.size(), 1) << dialogues.join('\n').toStdString();
    const QStringList champs = dialogues[0].split(u'|');
    ASSERT_EQ(champs.size(), 3) << dialogues[0].toStdString();
    EXPECT_EQ(champs[1], "SQL error");
    EXPECT_TRUE(champs[2].startsWith("SQL message : \r")) << champs[2].toStdString();
    EXPECT_TRUE(champs[2].endsWith("\r\rThese movies were not returned:\rBeta (R1)\rGamma (R2)\rDelta (R3)"))
        << champs[2].toStdString();
    if (mysql()) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {films[k]}),
                      k == 0 ? "NON" : "OUI");
    } else {
        EXPECT_TRUE(champs[2].contains("file is not a database")) << champs[2].toStdString();
    }
    EXPECT_EQ(hote.appels,
              (QStringList{"ligne 0 NON", "compteurs", "detail", "message One movie returned."}));
}

// A return whose commit gets no answer from the server may have been stored: that film is named by the loss's
// message, which says to check, not among the films not returned; the films after it are. The main window
// shows the film and the counts again, and no status line says that no film was returned.
TEST_P(Retour, UnRetourSansReponseAuCommitNEstPasDitNonRendu) {
    if (!mysql())
        GTEST_SKIP() << "a MySQL server only";
    QList<qint64> films;
    const char* const titres[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        films << Film(QStringLiteral("R%1").arg(i), QString::fromLatin1(titres[i]));
        Prete(films.last(), "Anne", QStringLiteral("2024-01-0%1").arg(i + 1));
    }
    hote.lignes = films;
    const QString nomBase = QSqlDatabase::database(db->ConnectionName(), false).databaseName();
    const auto serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    auto base = std::make_shared<mrtDatabase>();
    base->SetMySQLTimeouts({1, 1, 1});
    ASSERT_EQ(base->ConnectDatabase(QStringLiteral("MySQL"), {}, QStringLiteral("127.0.0.1"), relais.port(),
                                    nomBase, serveur.user, serveur.password, prefix),
              mrtDatabase::NoError)
        << base->errorMessage().toStdString();
    Commun::currentDB = base;

    WEmprunts f(&hote);
    f.show();
    ASSERT_EQ(f.Prets()->rowCount(), 3);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBCocher")), Qt::LeftButton);
    f.EFDateRetour()->setText("15/02/2024");
    relais.CutWhenSent(QByteArray("\x03"
                                  "COMMIT"),
                       true);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("PBValider")), Qt::LeftButton);

    EXPECT_EQ(relais.Cuts(), 1);
    ASSERT_EQ(dialogues.size(), 1) << dialogues.join('\n').toStdString();
    const QString detail = dialogues[0].section(u'|', 2);
    EXPECT_TRUE(detail.contains("check whether they were stored")) << detail.toStdString();
    EXPECT_TRUE(detail.endsWith("\r\rThese movies were not returned:\rBeta (R1)\rGamma (R2)"))
        << detail.toStdString();
    EXPECT_TRUE(hote.appels.contains("compteurs")) << hote.appels.join(u'|').toStdString();
    EXPECT_TRUE(hote.appels.contains("detail")) << hote.appels.join(u'|').toStdString();
    EXPECT_FALSE(hote.appels.contains("message No movie returned.")) << hote.appels.join(u'|').toStdString();
    // The commit reached the server: Alpha is returned there.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Valeur("SELECT PretEnCours FROM " + T("films") + " WHERE ID = ?", {films[0]}) == "NON";
        },
        60000));
}

TEST_P(Retour, EtatsDesBoutonsEtImpression) {
    {
        WEmprunts vide(&hote);
        EXPECT_EQ(vide.STEtat()->text(), "0 movie(s) lent - 0 movie(s) checked.");
        for (QWidget* w :
             std::initializer_list<QWidget*>{vide.PBValider(), vide.PBImprimer(), vide.PBCocher(),
                                             vide.PBDecocher(), vide.STDateRetour(), vide.EFDateRetour()})
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_TRUE(vide.PBAnnuler()->isDefault());
    }
    for (const char* ref : {"A", "B", "C"})
        Prete(Film(ref), "Anne", QDate::currentDate().addDays(-12).toString("yyyy-MM-dd"));
    WEmprunts f(&hote);
    EXPECT_FALSE(f.PBImprimer()->isEnabled()) << "no print window registered";
    f.LBemprunts()->selectRow(1);
    // Days are counted from the loan day's midnight and rounded: past noon, twelve days and a half make 13.
    const QString jours = QTime::currentTime().hour() >= 12 ? "13" : "12";
    EXPECT_EQ(f.STJoursEmprunts()->text(), "Lend since " + jours + " day(s)");
    f.LBemprunts()->clearSelection();
    EXPECT_EQ(f.STJoursEmprunts()->text(), QString());
    f.PBCocher()->click();
    EXPECT_EQ(f.STEtat()->text(), "3 movie(s) lent - 3 movie(s) checked.");
    EXPECT_TRUE(f.PBValider()->isDefault());
    EXPECT_FALSE(f.PBAnnuler()->isDefault());
    f.PBDecocher()->click();
    EXPECT_EQ(f.STEtat()->text(), "3 movie(s) lent - 0 movie(s) checked.");
    EXPECT_FALSE(f.PBValider()->isEnabled());

    hote.impression = true;
    WEmprunts g(&hote);
    ASSERT_TRUE(g.PBImprimer()->isEnabled());
    ContexteFenetre contexte;
    int enregistrements = 0;
    contexte.liste.enregistrerReglages = [&enregistrements] { ++enregistrements; };
    DemandeFenetre demande;
    demande.contexte = &contexte;
    f.DemanderImpression(hote, demande);
    EXPECT_FALSE(hote.appels.contains("ouvrir ImprimerPrets"));
    g.PBImprimer()->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    // Once closed by Print, the window stores the list's widths and asks for the print of the loans.
    g.DemanderImpression(hote, demande);
    EXPECT_EQ(enregistrements, 1);
    EXPECT_EQ(hote.appels.last(), "ouvrir ImprimerPrets");
}

TEST_P(Retour, LaFenetreSuitSesAncres) {
    WEmprunts f(&hote);
    f.show();
    f.resize(1020, 530);
    EXPECT_EQ(f.LBemprunts()->geometry(), QRect(21, 61 - 45, 979, 384));
    // Title 40 %, borrower 25 % of the list's width, the lent date the rest.
    QTableView* liste = f.LBemprunts();
    const int largeur = liste->viewport()->width();
    EXPECT_EQ(liste->columnWidth(ModelePrets::Titre), largeur * 40 / 100);
    EXPECT_EQ(liste->columnWidth(ModelePrets::Emprunteur), largeur * 25 / 100);
    EXPECT_EQ(liste->columnWidth(ModelePrets::Retour) + liste->columnWidth(ModelePrets::Reference) +
                  liste->columnWidth(ModelePrets::Titre) + liste->columnWidth(ModelePrets::Emprunteur) +
                  liste->columnWidth(ModelePrets::Date),
              largeur);
    EXPECT_EQ(f.PBValider()->geometry().topLeft(), QPoint(899, 491 - 45));
    EXPECT_EQ(f.EFDateRetour()->geometry().topLeft(), QPoint(127, 490 - 45));
    EXPECT_EQ(f.minimumSize(), QSize(820, 430));
}

// At a larger font, in French, on a small screen, each heading of the list shows whole, the sorted one beside
// its arrow, and still when the user sorts by another column.
TEST_P(Retour, LesTitresDeLaListeTiennentAvecLaFlecheDuTri) {
    testsupport::ForcedLanguage fr(QStringLiteral("fr"));
    for (const int points : {14, 16}) {
        SCOPED_TRACE(points);
        testsupport::PoliceAppliquee police(points);
        // On a screen of 1024 x 600, as the program fits its windows.
        AjustementEcran ecran([] { return QRect(0, 0, 1024, 600); });
        qApp->installEventFilter(&ecran);
        WEmprunts f(&hote);
        f.show();
        QHeaderView* entetes = f.LBemprunts()->horizontalHeader();
        const auto coupes = [&] {
            return testsupport::TextesMalPlaces(f)
                .filter(QStringLiteral("LBemprunts"))
                .join(u"; ")
                .toStdString();
        };
        ASSERT_EQ(entetes->sortIndicatorSection(), int(ModelePrets::Date));
        EXPECT_TRUE(QTest::qWaitFor([&] { return coupes().empty(); })) << coupes();

        const int retour = entetes->sectionViewportPosition(ModelePrets::Retour);
        QTest::mouseClick(
            entetes->viewport(), Qt::LeftButton, {},
            QPoint(retour + entetes->sectionSize(ModelePrets::Retour) / 2, entetes->height() / 2));
        ASSERT_EQ(entetes->sortIndicatorSection(), int(ModelePrets::Retour));
        EXPECT_TRUE(QTest::qWaitFor([&] { return coupes().empty(); })) << coupes();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Retour, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return EngineName(info).toStdString(); });

#include "support/TestSupport.h"

#include "controls/gui/PolitiquesApplication.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/VerrouSQLite.h"
#include "db/mrtDatabase.h"
#include "editor/DemandesEditeur.h"
#include "filmlist/MenuListeFilms.h"
#include "filmlist/gui/WWaitUpdate.h"
#include "filmlist/gui/mrtFilmListDelegate.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "mainwindow/EcritureChamps.h"
#include "mainwindow/gui/Window1.h"
#include "support/AttenteQt.h"
#include "support/PoliceAppliquee.h"
#include "support/ReglagesEssai.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The profiles "P" (active) and those the test adds, each with its SQLite file.
class ReglagesListe : public ReglagesEssai {
public:
    QHash<QString, QString> fichiers;
    QStringList nomsProfils{QStringLiteral("P")};
    QHash<QString, QVariant> valeurs;
    QStringList Profils() const override { return nomsProfils; }
    QString ProfilActif() const override { return QStringLiteral("P"); }
    QVariant ValeurProfil(const QString& cle, const QString& profil) const override {
        if (valeurs.contains(cle))
            return valeurs.value(cle);
        if (cle == "database/type")
            return "LocalSQL";
        return cle == "database/filename" ? fichiers.value(profil) : QVariant();
    }
    bool MemeBase(const QString& a, const QString& b) const override { return a == b; }
};

// Alerts and error titles in one list, in order.
class RapportListe : public RapportErreurs {
public:
    explicit RapportListe(QStringList& alertes) : alertes_(alertes) {}
    void Erreur(qint64, const QString& titre, const QString&) override { alertes_ << titre; }
    void Alerte(const QString& message) override {
        alertes_ << message;
        if (pendantAlerte)
            pendantAlerte();
    }
    // What the window shows while the message is open.
    std::function<void()> pendantAlerte;

private:
    QStringList& alertes_;
};

// Counts the title reads and the selection counts it is asked for.
class BaseComptee : public mrtDatabase {
public:
    int lectures = 0;
    int comptes = 0;
    std::optional<QStringList> ReadFilmTexts(qint64 id, const QStringList& colonnes) override {
        ++lectures;
        return mrtDatabase::ReadFilmTexts(id, colonnes);
    }
    qint64 CountSelection(const mrtDBSearch* recherche) override {
        ++comptes;
        return mrtDatabase::CountSelection(recherche);
    }
};

// A main window over an SQLite collection of generated films, with the list setting in memory.
class ListeFilms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString f = dir.filePath("c.data");
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(f, code, message);
        ASSERT_EQ(code, 0);
        Commun::currentDB = std::make_shared<mrtDatabase>();
        ASSERT_EQ(Commun::currentDB->ConnectDatabase("LocalSQL", f, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
        fichiers["P"] = f;
        Commun::gNbDVDBase = 0;
        Commun::gPreferencesIncorrectes = false;
        reglage["colonnes"] = QStringList{"TitreVF", "Genre", "Note", "EntreePrix", "EntreeDate", "Duree"};
        reglage["police"] = "System";
        reglage["taille"] = 12.0;
        reglage["largeurs_colonnes"] = "30, 200 ,-90, 100,100,100,80";
        reglage["note_graphique"] = true;
        reglage["orientation"] = "Horizontal";
    }
    void TearDown() override {
        f.reset();
        Commun::currentDB.reset();
    }

    qint64 film(const QString& titre, int note, const char* vu = "NON", const char* pret = "NON",
                const char* sortie = "NON") {
        mrtDBRecord r;
        r.SetValue("TitreVF", titre);
        r.SetValue("Genre", note % 2 ? "Drame" : "Comédie");
        r.SetValue("Note", note);
        r.SetValue("EntreePrix", note * 1.5);
        r.SetValue("EntreeDate", QString("2020-%1-01").arg(note % 12 + 1, 2, 10, QChar('0')));
        r.SetValue("Duree", 90 + note);
        r.SetValue("FilmVu", vu);
        r.SetValue("Sortie", sortie);
        if (QString(pret) == "OUI") {
            r.SetValue("Emprunteur", "Anne");
            r.SetValue("DateEmprunt", "2024-01-01");
        }
        const qint64 id = Commun::currentDB->AddRecord(r);
        EXPECT_GT(id, 0);
        return id;
    }

    Window1& ouvrir() {
        Window1::Services s;
        s.ZoneDisponible = [] { return QRect(0, 0, 1600, 1000); };
        reglage["orientation"] = reglage.value("orientation", "Horizontal");
        prefs.reglagesListe = QStringList{"Default", "Autre"};
        prefs.dossierTemporaire = dir.path();
        fenetres.Enregistrer(Fenetres::kEditeurFilm, [this](HotePrincipal&, DemandeFenetre& d) {
            const DemandeEditeur& e = d.Requete<DemandeEditeur>();
            editions << e.action + ' ' + e.id;
        });
        f = std::make_unique<Window1>(s, prefs, rapport, fenetres);
        f->resize(1300, 800);
        f->show();
        f->InitialiseLBListe();
        return *f;
    }
    // `nombre` films "F00"... (`ids`) in a window on screen, whose list has the focus as Tab gives it; null
    // when the window does not become active.
    QTableView* listeAuClavier(int nombre, QList<qint64>& ids) {
        for (int i = 0; i < nombre; ++i)
            ids << film(QString("F%1").arg(i, 2, 10, QChar('0')), 5);
        Window1& w = ouvrir();
        w.LBListeMiseAJour(nullptr);
        if (!QTest::qWaitForWindowActive(&w))
            return nullptr;
        w.LBListe()->setFocus(Qt::TabFocusReason);
        return w.LBListe();
    }
    // A film lent to `emprunteur` and returned, which makes that name a borrower of the base.
    qint64 rendu(const QString& emprunteur) {
        mrtDBRecord r;
        r.SetValue("TitreVF", QString("Rendu par " + emprunteur));
        r.SetValue("FilmVu", "NON");
        r.SetValue("Sortie", "NON");
        r.SetValue("Emprunteur", emprunteur);
        r.SetValue("DateEmprunt", "2024-01-01");
        r.SetValue("DateRetour", "2024-01-10");
        const qint64 id = Commun::currentDB->AddRecord(r);
        EXPECT_GT(id, 0);
        return id;
    }
    // A right click on the row of film `id`, brought into view.
    std::function<void()> clicDroit(qint64 id) {
        return [this, id] {
            const QModelIndex cellule = f->ModeleListe()->index(ligneDe(id), 1);
            f->LBListe()->scrollTo(cellule);
            QTest::mouseClick(f->LBListe()->viewport(), Qt::RightButton, {},
                              f->LBListe()->visualRect(cellule).center());
        };
    }
    // Waits for the list's setters to write every film.
    void attendreEcriture() {
        while (f->EcritureEnCours())
            QCoreApplication::processEvents();
    }

    QString cellule(int ligne, int colonne) const {
        return f->ModeleListe()->index(ligne, colonne).data().toString();
    }
    int ligneDe(qint64 id) const { return f->ModeleListe()->RowOfFilm(id); }
    void choisir(const QList<qint64>& ids) {
        f->LBListe()->clearSelection();
        for (qint64 id : ids)
            f->LBListe()->selectionModel()->select(f->ModeleListe()->index(ligneDe(id), 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir;
    ReglagesListe prefs;
    QHash<QString, QVariant>& reglage = prefs.liste;
    QString& defaut = prefs.reglageDefaut;
    int& ecritures = prefs.ecrituresListe;
    QHash<QString, QString>& fichiers = prefs.fichiers;
    QStringList editions, alertes;
    RapportListe rapport{alertes};
    RegistreFenetres fenetres;
    std::unique_ptr<Window1> f;
};

// What a menu item shows: its text with the shortcut marks taken out, and the letter it underlines (none:
// empty).
struct Montre {
    QString texte;
    QString souligne;
};

Montre CeQueMontre(const QString& texte) {
    QString t = texte;
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    const qsizetype marque = t.indexOf(u'&');
    const QString souligne = marque >= 0 && marque + 1 < t.size() ? t.mid(marque + 1, 1) : QString();
    t.remove(u'&').replace(u'\x01', u'&');
    return {t, souligne};
}

// The entries of the submenu `titre` of `menu`, as it shows them.
QList<Montre> SousMenu(QMenu& menu, const QString& titre) {
    QList<Montre> l;
    for (QAction* a : menu.actions())
        if (a->menu() && CeQueMontre(a->text()).texte == titre)
            for (QAction* e : a->menu()->actions())
                l << CeQueMontre(e->text());
    return l;
}

// Opens a menu with `ouvrir` and chooses the entry of path `chemin` in it from the keyboard, through its
// submenus; false when an entry of the path is not found (the menu is then closed).
bool choisirDansLeMenu(const std::function<void()>& ouvrir, const QStringList& chemin) {
    bool trouve = false;
    QTimer::singleShot(0, [&] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (qsizetype i = 0; menu && i < chemin.size(); ++i) {
            QAction* entree = nullptr;
            for (QAction* a : menu->actions())
                if (a->isEnabled() && CeQueMontre(a->text()).texte == chemin[i])
                    entree = a;
            if (!entree)
                break;
            menu->setActiveAction(entree);
            if (i + 1 == chemin.size()) {
                trouve = true;
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            QTest::keyClick(menu, Qt::Key_Right);
            menu = entree->menu();
        }
        // The submenus and the menu itself.
        while (auto* ouvert = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            ouvert->close();
    });
    ouvrir();
    return trouve;
}

} // namespace

TEST_F(ListeFilms, ColumnsFromTheListSetting) {
    Window1& w = ouvrir();
    EXPECT_EQ(w.ChampsModeListe,
              (QStringList{"", "TitreVF", "Genre", "Note", "EntreePrix", "EntreeDate", "Duree"}));
    mrtFilmListModel* m = w.ModeleListe();
    ASSERT_EQ(m->columnCount(), 7);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), " ");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Title");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Note");
    // Widths: the status column 20 and fixed, "-90" read as 90, minimums kept.
    QHeaderView* h = w.LBListe()->horizontalHeader();
    EXPECT_EQ(h->sectionSize(0), 20);
    EXPECT_EQ(h->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(h->sectionSize(1), 200);
    EXPECT_EQ(h->sectionSize(2), 90);
    h->resizeSection(3, 10);
    EXPECT_EQ(h->sectionSize(3), 80); // ratings as pictures
    h->resizeSection(2, 10);
    EXPECT_EQ(h->sectionSize(2), 50);
    // Alignment: amounts and durations right, the rating left while shown as pictures.
    const auto droite = [m](int c) {
        return m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight;
    };
    EXPECT_FALSE(droite(1));
    EXPECT_FALSE(droite(3));
    EXPECT_TRUE(droite(4));
    EXPECT_TRUE(droite(6));
    reglage["note_graphique"] = false;
    w.InitialiseLBListe();
    EXPECT_TRUE(droite(3));
    // An empty field list leaves the status column only.
    reglage["colonnes"] = QStringList();
    w.InitialiseLBListe();
    EXPECT_EQ(w.ChampsModeListe, QStringList{""});
    EXPECT_EQ(m->columnCount(), 1);
}

// A field named twice in the list setting: each of its columns shows it, after a filling and after a
// film's row is read again.
TEST_F(ListeFilms, AFieldNamedTwiceFillsBothItsColumns) {
    reglage["colonnes"] = QStringList{"TitreVF", "Note", "Genre", "Note", "titrevf"};
    reglage["largeurs_colonnes"] = QString();
    reglage["note_graphique"] = false;
    const qint64 id = film("Brazil", 3);
    Window1& w = ouvrir();
    ASSERT_EQ(w.ModeleListe()->columnCount(), 6);
    ASSERT_TRUE(w.LBListeMiseAJour(nullptr));
    ASSERT_EQ(w.ModeleListe()->rowCount(), 1);
    for (const auto& [colonne, attendu] : {std::pair{1, "Brazil"}, std::pair{2, "3"}, std::pair{3, "Drame"},
                                           std::pair{4, "3"}, std::pair{5, "Brazil"}})
        EXPECT_EQ(cellule(0, colonne), attendu) << colonne;
    EXPECT_EQ(w.ModeleListe()->headerData(4, Qt::Horizontal).toString(), "Note");

    choisir({id});
    w.ExecuterCommandeListe("Noter : 10", "10");
    EXPECT_EQ(cellule(0, 2), "10");
    EXPECT_EQ(cellule(0, 4), "10");
    EXPECT_EQ(cellule(0, 5), "Brazil");
}

// Counts of many digits are drawn whole in the source list.
TEST_F(ListeFilms, LargeCountsFitTheirColumn) {
    QSqlQuery q(QSqlDatabase::database(Commun::currentDB->ConnectionName()));
    ASSERT_TRUE(q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 123456) "
                       "INSERT INTO films (TitreVF, PretEnCours, FilmVu, Sortie) "
                       "SELECT 'F' || i, 'NON', 'NON', 'NON' FROM n"))
        << q.lastError().text().toStdString();
    Window1& w = ouvrir();
    const int total = w.LBLibrarie()->columnWidth(0) + w.LBLibrarie()->columnWidth(1);
    w.MaJCompteurs();
    ASSERT_EQ(w.LBLibrarie()->item(1, 1)->text(), "123456");
    QFont police = w.LBLibrarie()->font();
    police.setPointSize(12);
    police.setBold(true);
    const QRect cellule = w.LBLibrarie()->visualItemRect(w.LBLibrarie()->item(1, 1));
    EXPECT_GE(cellule.width() - 4, QFontMetrics(police).horizontalAdvance("123456"));
    EXPECT_EQ(w.LBLibrarie()->columnWidth(0) + w.LBLibrarie()->columnWidth(1), total);
}

TEST_F(ListeFilms, FillShowsEveryFilmFormattedAndCounted) {
    const int n = 30;
    for (int i = 0; i < n; ++i)
        film(QString("Film %1").arg(i, 2, 10, QChar('0')), i % 11);
    Window1& w = ouvrir();
    QAbstractItemModelTester tester(w.ModeleListe(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    w.EFRechercheListe()->setText("quick");
    EXPECT_TRUE(w.LBListeMiseAJour(nullptr));
    EXPECT_EQ(w.ModeleListe()->rowCount(), n);
    EXPECT_TRUE(w.EFRechercheListe()->text().isEmpty());
    EXPECT_TRUE(w.CEffacerRecherche()->isHidden());
    EXPECT_EQ(w.StatusBar()->centerMessage(), "30 movie(s) in list - 0 movie(s) in database");
    EXPECT_EQ(w.currentLibrairieIndex, -1);
    // Sorted by title; cells formatted by the profile's settings.
    EXPECT_EQ(cellule(0, 1), "Film 00");
    EXPECT_EQ(cellule(3, 4), "4,50 €");
    EXPECT_EQ(cellule(3, 5), "01/04/2020");
    EXPECT_EQ(cellule(3, 6), "93 mn ");

    w.LBLibrarie()->selectRow(1);
    w.MaJCompteurs();
    EXPECT_EQ(Commun::gNbDVDBase, n);
    EXPECT_EQ(w.StatusBar()->centerMessage(), "30 movie(s) in list - 30 movie(s) in database");
    EXPECT_EQ(w.LBLibrarie()->item(1, 1)->text(), "30"); // all films
    EXPECT_EQ(w.LBLibrarie()->item(2, 1)->text(), "30"); // not seen
    EXPECT_EQ(w.LBLibrarie()->item(3, 1)->text(), "0");  // lent
    EXPECT_EQ(w.LBLibrarie()->item(0, 1)->text(), "");   // heading
    w.LBListeMiseAJour(w.RechercheLigne(1));
    EXPECT_EQ(w.currentLibrairieIndex, 1);

    // Sorting on the rating column: ties by title.
    w.LBListe()->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(cellule(0, 1), "Film 00");
    EXPECT_EQ(cellule(1, 1), "Film 11");
    w.LBListe()->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(cellule(0, 1), "Film 21"); // descending: the title ties are reversed too
}

// A list that cannot be read is told, whether a view fills it, the quick search or another list setting.
TEST_F(ListeFilms, AListThatCannotBeReadIsReportedNotShownEmptyInSilence) {
    film("Film", 1);
    const struct {
        const char* nom;
        std::function<void(Window1&)> remplir;
    } cas[] = {
        {"a view", [](Window1& w) { EXPECT_FALSE(w.LBListeMiseAJour(nullptr)); }},
        {"the quick search",
         [](Window1& w) {
             QTest::mouseClick(w.EFRechercheListe(), Qt::LeftButton);
             QTest::keyClicks(w.EFRechercheListe(), "F");
         }},
        {"another list setting",
         [](Window1& w) {
             EXPECT_TRUE(choisirDansLeMenu(
                 [&] { QTest::mouseClick(w.LBListe()->viewport(), Qt::RightButton, {}, QPoint(50, 50)); },
                 {lsPrincipal::kAffichage(), "Autre"}));
         }},
    };
    const QString copie = dir.filePath("copie.data");
    ASSERT_TRUE(QFile::copy(fichiers["P"], copie));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(fichiers["P"]);
        ASSERT_TRUE(QFile::copy(copie, fichiers["P"]));
        ASSERT_EQ(Commun::currentDB->ConnectDatabase("LocalSQL", fichiers["P"], {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
        Window1& w = ouvrir();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.LBLibrarie()->viewport(), Qt::LeftButton, {},
                          w.LBLibrarie()->visualItemRect(w.LBLibrarie()->item(1, 0)).center());
        ASSERT_EQ(w.ModeleListe()->rowCount(), 1);
        alertes.clear();
        // The database file goes away behind the program's back.
        Commun::currentDB->CloseDatabase();
        ASSERT_TRUE(QFile::remove(fichiers["P"]));
        c.remplir(w);
        EXPECT_EQ(w.ModeleListe()->rowCount(), 0);
        EXPECT_EQ(alertes, QStringList{lsCommuns::kErreurSQL()});
        EXPECT_FALSE(QFile::exists(fichiers["P"]));
    }
}

TEST_F(ListeFilms, QuickSearchNarrowsTheSelectedViewAndKeepsTheColumns) {
    film("Alien", 1);
    film("Aliens", 2);
    film("Brazil", 3);
    Window1& w = ouvrir();
    w.LBLibrarie()->selectRow(1);
    w.LBListeMiseAJour(w.RechercheLigne(1));
    ASSERT_EQ(w.ModeleListe()->rowCount(), 3);
    w.EFRechercheListe()->setText("Alien");
    w.ChoisirChampRecherche("TitreVF"); // a new field refills with the text already typed
    EXPECT_EQ(w.ModeleListe()->rowCount(), 2);
    EXPECT_EQ(w.ModeleListe()->Columns(), w.ChampsModeListe);
    EXPECT_EQ(cellule(0, 1), "Alien");
    EXPECT_EQ(cellule(1, 1), "Aliens");
    EXPECT_EQ(w.StatusBar()->centerMessage(), "2 movie(s) in list - 0 movie(s) in database");
}

// A text pasted into the quick search or dropped onto it from another program, the focus then elsewhere,
// narrows the list as what the field shows: its line breaks at the end are not searched.
TEST_F(ListeFilms, UnTexteColleOuDeposeDansLaRechercheRapideFiltreLaListe) {
    film("Alien", 1);
    film("Aliens", 2);
    film("Brazil", 3);
    film("Zorro", 4);
    const struct {
        const char* nom;
        bool depose; // dropped while the list has the focus; else pasted in the field
        QString texte;
        QStringList titres;
    } cas[] = {
        {"pasted", false, u"Alien\n"_qs, {"Alien", "Aliens"}},
        {"pasted CR LF", false, u"Brazil\r\n"_qs, {"Brazil"}},
        {"dropped", true, u"Zorro"_qs, {"Zorro"}},
        {"dropped with a line break", true, u"Aliens\n"_qs, {"Aliens"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Window1& w = ouvrir();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.LBLibrarie()->viewport(), Qt::LeftButton, {},
                          w.LBLibrarie()->visualItemRect(w.LBLibrarie()->item(1, 0)).center());
        ASSERT_EQ(w.ModeleListe()->rowCount(), 4);
        QLineEdit* champ = w.EFRechercheListe();
        if (c.depose) {
            QTest::mouseClick(w.LBListe()->viewport(), Qt::LeftButton, {},
                              w.LBListe()->visualRect(w.ModeleListe()->index(0, 1)).center());
            ASSERT_TRUE(w.LBListe()->hasFocus());
            QMimeData texte;
            texte.setText(c.texte);
            const QPoint ici = champ->rect().center();
            QDragEnterEvent entree(ici, Qt::CopyAction | Qt::MoveAction, &texte, Qt::LeftButton, {});
            QApplication::sendEvent(champ, &entree);
            ASSERT_TRUE(entree.isAccepted());
            QDropEvent depot(QPointF(ici), Qt::CopyAction | Qt::MoveAction, &texte, Qt::LeftButton, {});
            QApplication::sendEvent(champ, &depot);
            EXPECT_FALSE(champ->hasFocus());
        } else {
            QTest::mouseClick(champ, Qt::LeftButton);
            ASSERT_TRUE(champ->hasFocus());
            QGuiApplication::clipboard()->setText(c.texte);
            QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(champ->text(), c.texte);
        EXPECT_TRUE(w.CEffacerRecherche()->isVisible());
        QStringList titres;
        for (int i = 0; i < w.ModeleListe()->rowCount(); ++i)
            titres << cellule(i, 1);
        EXPECT_EQ(titres.join(", ").toStdString(), c.titres.join(", ").toStdString());
    }
}

// The quick search's field chooser from the keyboard: Alt+Down in the field opens its menu, where the arrows
// and Return choose the field; the letters typed then search that field.
TEST_F(ListeFilms, AltBasDansLaRechercheRapideChoisitLeChamp) {
    for (const char* acteurs : {"Anne Une, Bruno Deux", "Carl Trois"}) {
        mrtDBRecord r;
        r.SetValue("TitreVF", QString(QString("Film de ") + acteurs));
        r.SetValue("Acteurs", QString::fromUtf8(acteurs));
        r.SetValue("FilmVu", "NON");
        ASSERT_GT(Commun::currentDB->AddRecord(r), 0);
    }
    Window1& w = ouvrir();
    w.LBLibrarie()->selectRow(1);
    w.LBListeMiseAJour(w.RechercheLigne(1));
    ASSERT_EQ(w.ModeleListe()->rowCount(), 2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* champ = w.EFRechercheListe();
    QTest::mouseClick(champ, Qt::LeftButton);
    ASSERT_TRUE(champ->hasFocus());
    QString choisi;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (qsizetype i = 0; i < menu->actions().size(); ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
            if (menu->activeAction() && menu->activeAction()->text() == "Actors") {
                choisi = menu->activeAction()->text();
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
    QTest::keyClick(champ, Qt::Key_Down, Qt::AltModifier);
    QTest::qWait(50);
    ASSERT_EQ(choisi, "Actors");
    EXPECT_EQ(champ->placeholderText(), "Search by Actors");
    // The offscreen platform gives the window back no activation when a menu closes.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(champ->hasFocus());
    QTest::keyClicks(champ, "Bruno");
    ASSERT_EQ(w.ModeleListe()->rowCount(), 1);
    EXPECT_EQ(cellule(0, 1), "Film de Anne Une, Bruno Deux");
}

TEST_F(ListeFilms, SelectionMemoryRefreshAndSetters) {
    QList<qint64> ids;
    for (int i = 0; i < 12; ++i)
        ids << film(QString("F%1").arg(i, 2, 10, QChar('0')), 5);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    choisir({ids[9], ids[2], ids[5]});
    EXPECT_EQ(Commun::currentDB->selectedID, (QList<qint64>{ids[2], ids[5], ids[9]}));
    EXPECT_EQ(w.StatusBar()->centerMessage(),
              "12 movie(s) in list - 0 movie(s) in database - 3 movie(s) selected");
    choisir({ids[4]});
    EXPECT_EQ(Commun::currentDB->selectedID, QList<qint64>{ids[4]});

    // Marking and rating through the menu's commands: stored, then the row is read again and
    // moves to its sorted place.
    w.LBListe()->horizontalHeader()->sectionClicked(3); // by rating
    choisir({ids[4], ids[7]});
    w.ExecuterCommandeListe("Noter : 10", "10");
    EXPECT_EQ(Commun::currentDB->ReadID(QString::number(ids[4]), false)->GetValue("Note").toInt(), 10);
    EXPECT_EQ(w.ModeleListe()->FilmID(10), ids[4]);
    EXPECT_EQ(w.ModeleListe()->FilmID(11), ids[7]);
    EXPECT_EQ(Commun::currentDB->selectedID, (QList<qint64>{ids[4], ids[7]})); // still selected
    EXPECT_EQ(Commun::gNbDVDBase, 12);                                         // recounted
    EXPECT_EQ(w.ModeleListe()->Status(10), mrtFilmStatus::NotLentNotSeen);
    w.ExecuterCommandeListe("VU :OUI", "");
    EXPECT_EQ(w.ModeleListe()->Status(10), mrtFilmStatus::None);
    w.ExecuterCommandeListe("emprunt", "Marc");
    EXPECT_EQ(w.ModeleListe()->Status(10), mrtFilmStatus::LentSeen);
    const auto a = Commun::currentDB->ReadID(QString::number(ids[4]), false);
    EXPECT_EQ(a->GetValue("Emprunteur").toString(), "Marc");
    EXPECT_EQ(a->GetValue("DateEmprunt").toString(), QDate::currentDate().toString("yyyy-MM-dd"));

    // A film deleted elsewhere keeps its row; the others are refreshed.
    Commun::currentDB->DeleteID(QString::number(ids[7]));
    w.MettreAJourSelection();
    EXPECT_EQ(w.ModeleListe()->rowCount(), 12);
    EXPECT_NE(w.ModeleListe()->RowOfFilm(ids[7]), -1);

    // Double click: only with one row selected.
    w.LBListe_DoubleClick();
    EXPECT_TRUE(editions.isEmpty());
    choisir({ids[0]});
    w.LBListe_DoubleClick();
    EXPECT_EQ(editions, QStringList{"Modifier " + QString::number(ids[0])});
}

// A block selected by title and scattered by a sort into many ranges, then one more film Ctrl-clicked:
// the count, the status bar, the films handed to the other windows and the first film all follow the rows
// really selected, top to bottom.
TEST_F(ListeFilms, AScatteredSelectionIsCountedAndReadInRowOrder) {
    // Film i lasts 90 + (7i mod 40) minutes: sorted by length, the first 20 by title interleave with the
    // others.
    QList<qint64> ids;
    for (int i = 0; i < 40; ++i)
        ids << film(QString("F%1").arg(i, 2, 10, QChar('0')), (7 * i) % 40);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    QTableView* liste = w.LBListe();
    const auto clic = [&](int ligne, Qt::KeyboardModifiers touches) {
        const QModelIndex cellule = w.ModeleListe()->index(ligne, 1);
        liste->scrollTo(cellule);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, touches, liste->visualRect(cellule).center());
    };
    clic(0, {});
    clic(19, Qt::ShiftModifier);
    ASSERT_EQ(w.NombreSelectionnes(), 20);

    QHeaderView* entete = liste->horizontalHeader();
    QTest::mouseClick(
        entete->viewport(), Qt::LeftButton, {},
        QPoint(entete->sectionViewportPosition(6) + entete->sectionSize(6) / 2, entete->height() / 2));
    ASSERT_EQ(w.ModeleListe()->SortColumn(), 6);
    ASSERT_GT(liste->selectionModel()->selection().size(), 10);
    const int ajoutee = w.ModeleListe()->RowOfFilm(ids[39]); // 90 + 33 minutes, not selected
    clic(ajoutee, Qt::ControlModifier);

    QList<qint64> attendus;
    for (int ligne = 0; ligne < w.ModeleListe()->rowCount(); ++ligne) {
        const qint64 id = w.ModeleListe()->FilmID(ligne);
        if (ids.indexOf(id) < 20 || id == ids[39])
            attendus << id;
    }
    ASSERT_EQ(attendus.size(), 21);
    EXPECT_EQ(w.NombreSelectionnes(), 21);
    EXPECT_EQ(w.FilmsSelectionnes(), attendus);
    EXPECT_EQ(Commun::currentDB->selectedID, attendus);
    EXPECT_EQ(w.PremierFilmSelectionne(), attendus.first());
    EXPECT_EQ(w.StatusBar()->centerMessage(),
              "40 movie(s) in list - 0 movie(s) in database - 21 movie(s) selected");

    // The top film Ctrl-clicked off: the next one is the first.
    clic(w.ModeleListe()->RowOfFilm(attendus.first()), Qt::ControlModifier);
    EXPECT_EQ(w.NombreSelectionnes(), 20);
    EXPECT_EQ(w.PremierFilmSelectionne(), attendus[1]);
    EXPECT_EQ(w.FilmsSelectionnes(), attendus.mid(1));
}

TEST_F(ListeFilms, LongSettersWriteInChunksAndQueueTheNextCommand) {
    QList<qint64> ids;
    for (int i = 0; i < 120; ++i)
        ids << film(QString("F%1").arg(i, 3, 10, QChar('0')), 1);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    w.LBListe()->selectAll();
    ASSERT_EQ(Commun::currentDB->selectedID.size(), 120);
    // More films than one chunk: the window goes back to its events between chunks; a command given
    // meanwhile runs once the first has written every film.
    w.ExecuterCommandeListe("VU :OUI", "");
    EXPECT_TRUE(w.EcritureEnCours());
    w.ExecuterCommandeListe("Noter : 4", "4");
    attendreEcriture();
    for (qint64 id : {ids[0], ids[60], ids[119]}) {
        const auto r = Commun::currentDB->ReadID(QString::number(id), false);
        EXPECT_EQ(r->GetValue("FilmVu").toString(), "OUI");
        EXPECT_EQ(r->GetValue("Note").toInt(), 4);
    }
    EXPECT_TRUE(alertes.isEmpty());
    EXPECT_EQ(w.ModeleListe()->Status(0), mrtFilmStatus::None);
}

// A database gone under a setter (its file removed, its link closed): the write stops at its first slice,
// which finds the link gone; the alert names every film by the title the list shows, by its ID when the list
// shows no title, no title read tried, and the source list's counts stop at the first that finds it gone, so
// that a server that no longer answers costs one wait for a connection, not one for each film.
TEST_F(ListeFilms, ABaseGoneIsTriedOnceForTheFailedFilmsAndTheCounts) {
    const struct {
        const char* nom;
        QStringList colonnes;
        bool titres;
    } cas[] = {
        {"title shown", {"TitreVF", "Genre", "Note"}, true},
        {"no title column", {"Genre", "Note"}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString fichier = dir.filePath(QString("gone-%1.data").arg(c.titres));
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
        ASSERT_EQ(code, 0) << message.toStdString();
        auto base = std::make_shared<BaseComptee>();
        ASSERT_EQ(base->ConnectDatabase("LocalSQL", fichier, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
        Commun::currentDB = base;
        reglage["colonnes"] = c.colonnes;
        QList<qint64> ids;
        for (int i = 0; i < 5; ++i)
            ids << film(QString("F%1").arg(i), 1);
        f.reset();
        Window1& w = ouvrir();
        w.LBLibrarie()->selectRow(1);
        w.LBListeMiseAJour(w.RechercheLigne(1));
        w.MaJCompteurs();
        ASSERT_EQ(w.LBLibrarie()->item(1, 1)->text(), "5");
        w.LBListe()->selectAll();
        base->CloseDatabase();
        ASSERT_TRUE(QFile::remove(fichier));
        base->lectures = base->comptes = 0;
        alertes.clear();

        w.ExecuterCommandeListe("VU :OUI", "");
        attendreEcriture();
        // One alert: the cause the films share, once, then the films.
        ASSERT_EQ(alertes.size(), 1);
        const QStringList echecs = alertes.first().split(u'\n');
        ASSERT_EQ(echecs.size(), 7) << alertes.join(u'|').toStdString();
        EXPECT_FALSE(echecs[0].isEmpty());
        EXPECT_EQ(echecs[1], QString());
        for (int i = 0; i < 5; ++i) {
            const QString nom = c.titres ? QString("F%1").arg(i) : QString::number(ids[i]);
            EXPECT_EQ(echecs[i + 2], Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), nom));
        }
        EXPECT_EQ(base->lectures, 0);
        EXPECT_EQ(base->comptes, 1);
        EXPECT_EQ(w.LBLibrarie()->item(1, 1)->text(), QString());
        EXPECT_EQ(w.LBLibrarie()->item(4, 1)->text(), QString());
    }
}

// A lend to more films than one slice: until it has written them all and the rows are read again, the menu
// offers no other lend over rows that still show those films unlent, so that a second borrower never takes
// the first one's open loans. A mark under way leaves lending offered.
TEST_F(ListeFilms, NoOtherLendIsOfferedUntilALendHasWrittenEveryFilm) {
    QList<qint64> ids, autres;
    for (int i = 0; i < 120; ++i)
        ids << film(QString("F%1").arg(i, 3, 10, QChar('0')), 1);
    for (int i = 0; i < 2 * EcritureChamps::kTranche; ++i)
        autres << film(QString("G%1").arg(i, 3, 10, QChar('0')), 1);
    rendu("Alice");
    rendu("Bob");
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    choisir(ids);
    ASSERT_TRUE(choisirDansLeMenu(clicDroit(ids[3]), {lsPrincipal::kPreterCeJourA(), "Bob"}));
    ASSERT_EQ(Commun::currentDB->selectedID.size(), ids.size());
    ASSERT_TRUE(w.EcritureEnCours());
    EXPECT_FALSE(choisirDansLeMenu(clicDroit(ids[3]), {lsPrincipal::kPreterCeJourA(), "Alice"}));
    attendreEcriture();
    for (qint64 id : {ids[0], ids[60], ids[119]}) {
        SCOPED_TRACE(id);
        const mrtDBBorrowerList prets = Commun::currentDB->ReadAllBorrowID(QString::number(id));
        ASSERT_EQ(prets.size(), 1);
        EXPECT_EQ(prets.first()->Emprunteur, "Bob");
        EXPECT_TRUE(prets.first()->DateRetour.isEmpty() || prets.first()->DateRetour.startsWith("0000"))
            << prets.first()->DateRetour.toStdString();
        EXPECT_EQ(w.ModeleListe()->Status(ligneDe(id)), mrtFilmStatus::LentNotSeen);
    }

    choisir(autres);
    w.ExecuterCommandeListe("VU :OUI", "");
    ASSERT_TRUE(w.EcritureEnCours());
    EXPECT_TRUE(choisirDansLeMenu(clicDroit(autres[3]), {lsPrincipal::kPreterCeJourA(), "Alice"}));
    attendreEcriture();
    const mrtDBBorrowerList prets = Commun::currentDB->ReadAllBorrowID(QString::number(autres.last()));
    ASSERT_EQ(prets.size(), 1);
    EXPECT_EQ(prets.first()->Emprunteur, "Alice");
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
}

// A film taken out shows no loan dot, so the menu offers to lend it while it is lent: its loan is kept as
// it was and the film named, and the other films chosen with it are lent.
TEST_F(ListeFilms, ATakenOutFilmLentAlreadyKeepsItsLoan) {
    const qint64 sorti = film(QStringLiteral("Sorti"), 1, "NON", "OUI", "OUI");
    const qint64 libre = film(QStringLiteral("Libre"), 2);
    rendu("Bob");
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    ASSERT_EQ(w.ModeleListe()->Status(ligneDe(sorti)), mrtFilmStatus::Out);
    choisir({sorti, libre});
    ASSERT_TRUE(choisirDansLeMenu(clicDroit(libre), {lsPrincipal::kPreterCeJourA(), "Bob"}));
    attendreEcriture();
    const mrtDBBorrowerList prets = Commun::currentDB->ReadAllBorrowID(QString::number(sorti));
    ASSERT_EQ(prets.size(), 1);
    EXPECT_EQ(prets.first()->Emprunteur, "Anne");
    EXPECT_EQ(prets.first()->DateEmprunt, "2024-01-01");
    EXPECT_EQ(Commun::currentDB->ReadID(QString::number(libre), false)->GetValue("Emprunteur").toString(),
              u"Bob");
    EXPECT_EQ(alertes, QStringList{Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), "Sorti") +
                                   " (" + lsPrincipal::kDejaPrete() + ")"});
}

// A borrower, a profile and a list setting named "-" show as entries of the film list's menu, not as
// separators, and the borrower can be chosen there.
TEST_F(ListeFilms, ANameThatIsADashShowsAsAnEntry) {
    prefs.nomsProfils = {QStringLiteral("P"), QStringLiteral("-")};
    const qint64 alien = film(QStringLiteral("Alien"), 3);
    rendu("-");
    Window1& w = ouvrir();
    prefs.reglagesListe = QStringList{"Default", "-"};
    w.LBListeMiseAJour(nullptr);
    choisir({alien});
    QStringList sousMenus;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions())
            for (QAction* e : a->menu() ? a->menu()->actions() : QList<QAction*>())
                if (!e->isSeparator() && CeQueMontre(e->text()).texte == u"-")
                    sousMenus << CeQueMontre(a->text()).texte;
        menu->close();
    });
    clicDroit(alien)();
    EXPECT_EQ(sousMenus,
              (QStringList{lsPrincipal::kAffichage(), lsPrincipal::kPreterCeJourA(),
                           lsPrincipal::kCopierLesFilmsVers(), lsPrincipal::kDeplacerLesFichesVers()}));
    ASSERT_TRUE(choisirDansLeMenu(clicDroit(alien), {lsPrincipal::kPreterCeJourA(), "-"}));
    attendreEcriture();
    EXPECT_EQ(Commun::currentDB->ReadID(QString::number(alien), false)->GetValue("Emprunteur").toString(),
              u"-");
}

// A base another program holds locked: the menu waits once, for the film's rating, and offers no lend
// rather than telling that the base has no borrower. Let go, the borrowers are offered again.
TEST_F(ListeFilms, ALockedBaseOffersNoLendAndWaitsOnce) {
    const qint64 alien = film(QStringLiteral("Alien"), 3);
    rendu("Bob");
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    choisir({alien});
    const QSqlDatabase connexion = QSqlDatabase::database(Commun::currentDB->ConnectionName());
    const auto pret = [&] {
        Montre vu{QStringLiteral("(not shown)"), {}};
        bool active = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* a : menu->actions())
                if (a->menu() && CeQueMontre(a->text()).texte == lsPrincipal::kPreterCeJourA()) {
                    active = a->isEnabled();
                    const QList<QAction*> entrees = a->menu()->actions();
                    vu = entrees.isEmpty() ? Montre{} : CeQueMontre(entrees.first()->text());
                }
            menu->close();
        });
        clicDroit(alien)();
        return (active ? "on: " : "off: ") + vu.texte.toStdString();
    };
    int attentes = 0;
    {
        dbtest::VerrouSQLite verrou(dir.filePath("c.data"), true);
        ASSERT_TRUE(verrou.Pris());
        dbtest::CompterAttentes(connexion, &attentes);
        EXPECT_EQ(pret(), "off: ");
        dbtest::AttendreCommeLePilote(connexion);
    }
    EXPECT_EQ(attentes, 1);
    EXPECT_EQ(pret(), "on: Bob");
}

// Films marked while another program holds the base locked: one alert names them and gives the cause once,
// and as nothing was written, the list, the counts and the detail page are not read again, each read waiting
// for the lock.
TEST_F(ListeFilms, AWriteThatALockRefusedReadsNothingAgain) {
    for (int i = 0; i < 3; ++i)
        film(QString("F%1").arg(i), 1);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    w.MaJCompteurs();
    w.LBListe()->selectAll();
    const mrtFilmStatus avant = w.ModeleListe()->Status(0);
    const QSqlDatabase connexion = QSqlDatabase::database(Commun::currentDB->ConnectionName());
    int attentes = 0;
    {
        dbtest::VerrouSQLite verrou(dir.filePath("c.data"), true);
        ASSERT_TRUE(verrou.Pris());
        dbtest::CompterAttentes(connexion, &attentes);
        w.ExecuterCommandeListe("VU :OUI", "");
        attendreEcriture();
        dbtest::AttendreCommeLePilote(connexion);
    }
    ASSERT_EQ(alertes.size(), 1);
    const QString& alerte = alertes.first();
    EXPECT_TRUE(alerte.startsWith("The database 'c.data' in the folder") &&
                alerte.endsWith("\n\nUnable to save F0\nUnable to save F1\nUnable to save F2"))
        << alerte.toStdString();
    EXPECT_EQ(alerte.count("is locked by another program"), 1);
    // The write's own wait, and no other.
    EXPECT_EQ(attentes, 1);
    for (int ligne = 0; ligne < 3; ++ligne)
        EXPECT_EQ(w.ModeleListe()->Status(ligne), avant);
}

// A lock taken once the first slice is written: the rows of the films written before it are read once, and
// the counts and the view are left as they were rather than read again under the lock, each read waiting. The
// next list read, once the lock is gone, makes the counts again.
TEST_F(ListeFilms, ALockTakenMidwayReadsTheWrittenRowsOnceAndLeavesTheCounts) {
    const int n = 3 * int(EcritureChamps::kTranche);
    for (int i = 0; i < n; ++i)
        film(QString("F%1").arg(i, 3, 10, QChar('0')), 1);
    Window1& w = ouvrir();
    w.LBLibrarie()->selectRow(1);
    w.LBListeMiseAJour(w.RechercheLigne(1));
    w.MaJCompteurs();
    const QString compte = w.LBLibrarie()->item(1, 1)->text();
    ASSERT_EQ(compte, QString::number(n));
    w.LBListe()->selectAll();
    const QSqlDatabase connexion = QSqlDatabase::database(Commun::currentDB->ConnectionName());
    int attentes = 0;
    // The first slice is written before the command returns.
    w.ExecuterCommandeListe("VU :OUI", "");
    ASSERT_TRUE(w.EcritureEnCours());
    {
        dbtest::VerrouSQLite verrou(dir.filePath("c.data"), true);
        ASSERT_TRUE(verrou.Pris());
        dbtest::CompterAttentes(connexion, &attentes);
        attendreEcriture();
        dbtest::AttendreCommeLePilote(connexion);
    }
    ASSERT_EQ(alertes.size(), 1);
    EXPECT_TRUE(alertes.first().contains("is locked by another program")) << alertes.first().toStdString();
    // The slice refused, then the rows of the films written.
    EXPECT_EQ(attentes, 2);
    EXPECT_EQ(w.LBLibrarie()->item(1, 1)->text(), compte);
    EXPECT_EQ(w.LBLibrarie()->item(2, 1)->text(), compte);

    w.LBLibrarie()->selectRow(2);
    ASSERT_TRUE(w.LBListeMiseAJour(w.RechercheLigne(2)));
    const QString nonVus = QString::number(n - EcritureChamps::kTranche);
    EXPECT_EQ(w.LBLibrarie()->item(2, 1)->text(), nonVus);
    EXPECT_EQ(w.ModeleListe()->rowCount(), nonVus.toInt());
}

// A film the editor saves out of the view the list shows (marked seen in "Movies not seen", renamed out of
// the quick search's text, taken out where out films are left out) leaves the list as the counts say; the
// other film keeps its row. A film cancelled or still in its view keeps its row.
TEST_F(ListeFilms, AFilmSavedOutOfItsViewLeavesTheList) {
    enum class Vue { NonVus, Recherche, Tous };
    const struct {
        const char* nom;
        Vue vue;
        const char* champ;
        const char* valeur;
        bool enregistre;
        bool reste;
    } cas[] = {
        {"marked seen in Movies not seen", Vue::NonVus, "FilmVu", "OUI", true, false},
        {"cancelled", Vue::NonVus, "FilmVu", "NON", false, true},
        {"renamed out of the quick search", Vue::Recherche, "TitreVF", "Zulu", true, false},
        {"taken out of All my movies", Vue::Tous, "Sortie", "OUI", true, false},
        {"a comment in All my movies", Vue::Tous, "Commentaires", "vu", true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const qint64 alien = film("Bravo Alien", 1);
        const qint64 brazil = film("Brazil", 2);
        Window1& w = ouvrir();
        fenetres.Enregistrer(Fenetres::kEditeurFilm, [&c](HotePrincipal&, DemandeFenetre& d) {
            DemandeEditeur& e = d.Requete<DemandeEditeur>();
            std::shared_ptr<mrtDBRecord> lu = Commun::currentDB->ReadID(e.id, false);
            ASSERT_TRUE(lu);
            mrtDBRecord f = *lu;
            f.SetValue(QString::fromLatin1(c.champ), QString::fromLatin1(c.valeur));
            Commun::currentDB->UpdateRecord(f);
            e.enregistre = c.enregistre;
        });
        const int ligneVue = c.vue == Vue::NonVus ? 2 : 1;
        w.LBLibrarie()->selectRow(ligneVue);
        ASSERT_TRUE(w.LBListeMiseAJour(w.RechercheLigne(ligneVue)));
        if (c.vue == Vue::Recherche)
            w.EFRechercheListe()->setText("Bra");
        ASSERT_EQ(w.ModeleListe()->rowCount(), 2);
        choisir({brazil});
        w.LBListe()->setFocus();
        QTest::keyClick(w.LBListe(), Qt::Key_Return);
        EXPECT_EQ(ligneDe(brazil) >= 0, c.reste);
        EXPECT_EQ(w.ModeleListe()->rowCount(), c.reste ? 2 : 1);
        EXPECT_GE(ligneDe(alien), 0);
        Commun::currentDB->DeleteID(QString::number(alien));
        Commun::currentDB->DeleteID(QString::number(brazil));
        f.reset();
    }
}

// A film the list's menu marks seen or rates out of the view the list shows ("Movies not seen", the last
// search on the rating, the quick search on the rating) leaves the list, once written; a change the view does
// not pick by leaves every row.
TEST_F(ListeFilms, AFilmSetOutOfItsViewLeavesTheList) {
    enum class Vue { NonVus, Note, RechercheNote };
    const struct {
        const char* nom;
        Vue vue;
        QStringList chemin;
        bool reste;
    } cas[] = {
        {"seen in Movies not seen", Vue::NonVus, {lsPrincipal::kMarquerCommeVisionne()}, false},
        {"rated in Movies not seen", Vue::NonVus, {lsCommuns::kNoterCesFilms(), "2"}, true},
        {"rated below the search", Vue::Note, {lsCommuns::kNoterCesFilms(), "2"}, false},
        {"rated in the quick search", Vue::RechercheNote, {lsCommuns::kNoterCesFilms(), "2"}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const qint64 alien = film("Alien", 9);
        const qint64 brazil = film("Brazil", 9);
        Window1& w = ouvrir();
        if (c.vue == Vue::NonVus) {
            w.LBLibrarie()->selectRow(2);
            ASSERT_TRUE(w.LBListeMiseAJour(w.RechercheLigne(2)));
        } else {
            if (c.vue == Vue::Note) {
                auto note = std::make_shared<mrtDBSearch>();
                ASSERT_TRUE(note->AddCriteria("Numerique", "Note", "Est plus grand que", "8", ""));
                w.DefinirRechercheLigne(1, note);
            }
            w.LBLibrarie()->selectRow(1);
            ASSERT_TRUE(w.LBListeMiseAJour(w.RechercheLigne(1)));
            if (c.vue == Vue::RechercheNote) {
                w.ChoisirChampRecherche("Note");
                w.EFRechercheListe()->setText("9");
            }
        }
        ASSERT_EQ(w.ModeleListe()->rowCount(), 2);
        choisir({brazil});
        ASSERT_TRUE(choisirDansLeMenu(clicDroit(brazil), c.chemin));
        attendreEcriture();
        EXPECT_EQ(ligneDe(brazil) >= 0, c.reste);
        EXPECT_EQ(w.ModeleListe()->rowCount(), c.reste ? 2 : 1);
        EXPECT_GE(ligneDe(alien), 0);
        EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
        Commun::currentDB->DeleteID(QString::number(alien));
        Commun::currentDB->DeleteID(QString::number(brazil));
        f.reset();
    }
}

// The current film marked seen leaves "Movies not seen" and gives its place to the next film, unselected:
// Down then takes that film, and the next Down the one after, not the top of the list.
TEST_F(ListeFilms, TheFilmAfterOneThatLeftTheViewIsTheCurrentOne) {
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(6, ids);
    ASSERT_TRUE(liste);
    Window1& w = *f;
    w.LBLibrarie()->selectRow(2);
    ASSERT_TRUE(w.LBListeMiseAJour(w.RechercheLigne(2)));
    ASSERT_EQ(w.ModeleListe()->rowCount(), 6);
    liste->setFocus();
    liste->selectRow(2);
    ASSERT_TRUE(choisirDansLeMenu(clicDroit(ids[2]), {lsPrincipal::kMarquerCommeVisionne()}));
    attendreEcriture();
    ASSERT_EQ(w.ModeleListe()->rowCount(), 5);
    EXPECT_EQ(w.ModeleListe()->FilmID(liste->currentIndex().row()), ids[3]);
    EXPECT_TRUE(liste->selectionModel()->selectedRows().isEmpty());
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(w.ModeleListe()->FilmID(liste->currentIndex().row()), ids[3]);
    EXPECT_EQ(liste->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(w.ModeleListe()->FilmID(liste->currentIndex().row()), ids[4]);
}

// Letters typed in the list find a film as it is ordered: accents and case aside, and the title without its
// article when the list sorts without articles, in the title's column and in the status column.
TEST_F(ListeFilms, TypedLettersFindTheFilmAsTheListOrdersIt) {
    prefs.valeurs["preferences_generales/tri_sans_articles"] = true;
    const qint64 parrain = film("Le Parrain", 1);
    const qint64 ete = film("Été précoce", 2);
    film("Alien", 3);
    film("Papillon", 4);
    film("Éternité", 5);
    // Its accents stored apart from their letters, as another program may write them.
    const qint64 indien = film(QStringLiteral("E\u0301te\u0301 indien"), 6);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableView* liste = w.LBListe();
    liste->setFocus(Qt::TabFocusReason);
    const struct {
        int colonne;
        const char* lettres;
        qint64 film;
    } cas[] = {{1, "par", parrain}, {1, "ETE ", ete},     {0, "parr", parrain},
               {0, "été p", ete},   {1, "le p", parrain}, {0, "ete i", indien}};
    // However slow the machine, the letters of a case make one search.
    const int intervalle = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lettres);
        liste->keyboardSearch({}); // as a pause between two words
        liste->setCurrentIndex(w.ModeleListe()->index(0, c.colonne));
        for (const QChar lettre : QString::fromUtf8(c.lettres)) {
            // What a keyboard sends for a letter, accented ones too (QTest knows ASCII only).
            const int touche = lettre == u'é' ? Qt::Key_Eacute : lettre.toUpper().unicode();
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, QString(lettre));
            QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, QString(lettre));
            QApplication::sendEvent(liste, &appui);
            QApplication::sendEvent(liste, &relache);
        }
        EXPECT_EQ(w.ModeleListe()->FilmID(liste->currentIndex().row()), c.film);
    }
    QApplication::setKeyboardInputInterval(intervalle);
}

// Closing the window mid-way writes the films the setter has left instead of dropping them.
TEST_F(ListeFilms, ClosingFinishesTheWriteUnderWay) {
    QList<qint64> ids;
    for (int i = 0; i < 120; ++i)
        ids << film(QString("F%1").arg(i, 3, 10, QChar('0')), 1);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    w.LBListe()->selectAll();
    w.ExecuterCommandeListe("VU :OUI", "");
    ASSERT_TRUE(w.EcritureEnCours());
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.EcritureEnCours());
    QList<qint64> nonVus;
    for (qint64 id : ids) {
        if (Commun::currentDB->ReadID(QString::number(id), false)->GetValue("FilmVu").toString() != "OUI")
            nonVus << id;
    }
    EXPECT_TRUE(nonVus.isEmpty()) << nonVus.size() << " films not written";
    EXPECT_TRUE(alertes.isEmpty());
}

TEST_F(ListeFilms, SwitchingTheSettingStoresAndRefills) {
    film("A", 1);
    film("B", 2);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    w.ExecuterCommandeListe("Police : Verdana", "Verdana");
    EXPECT_EQ(ecritures, 0);
    w.ExecuterCommandeListe("Taille : 14", "14");
    EXPECT_EQ(w.LBListe()->font().pointSizeF(), 14);
    reglage["orientation"] = "Vertical";
    w.ExecuterCommandeListe("Reglage : Autre", "Autre");
    EXPECT_EQ(ecritures, 2);
    EXPECT_EQ(defaut, "Autre");
    EXPECT_EQ(reglage["police"].toString(), "Verdana");
    EXPECT_EQ(reglage["taille"].toDouble(), 14);
    EXPECT_EQ(w.ModeleListe()->rowCount(), 2);
    EXPECT_EQ(w.StatusBar()->centerMessage(), "2 movie(s) in list - 0 movie(s) in database");
    // The menu names the settings and the selection.
    const auto menu = w.MenuListe();
    EXPECT_EQ(menu.size(), 5);
    EXPECT_EQ(menu.last().texte, "(no selection)");
}

TEST_F(ListeFilms, CellsAreDrawnInTheirColours) {
    const qint64 sorti = film("A sorti", 3, "NON", "NON", "OUI");
    film("B", 4);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    EXPECT_EQ(w.ModeleListe()->Status(w.ModeleListe()->RowOfFilm(sorti)), mrtFilmStatus::Out);
    choisir({sorti});
    Apparence::Forcer(Apparence::Mode::Clair);
    QImage image = w.LBListe()->viewport()->grab().toImage();
    const int h = w.LBListe()->rowHeight(0);
    const int x = w.LBListe()->columnViewportPosition(2) + w.LBListe()->columnWidth(2) - 3;
    EXPECT_EQ(QColor(image.pixel(x, h / 2)), mrtFilmListDelegate::kFondSelection);
    EXPECT_EQ(QColor(image.pixel(x, h - 1)), mrtFilmListDelegate::kLigneClaire);
    EXPECT_EQ(QColor(image.pixel(x, 2 * h - 1)), mrtFilmListDelegate::kLigneClaire);
    Apparence::Forcer(Apparence::Mode::Sombre);
    image = w.LBListe()->viewport()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(x, 2 * h - 1)), mrtFilmListDelegate::kLigneSombre);
    Apparence::Forcer(Apparence::Mode::Systeme);

    const QColor normal(Qt::black);
    EXPECT_EQ(mrtFilmListDelegate::TextColour(true, true, normal), mrtFilmListDelegate::kTexteSelection);
    EXPECT_EQ(mrtFilmListDelegate::TextColour(false, true, normal), mrtFilmListDelegate::kTexteSorti);
    EXPECT_EQ(mrtFilmListDelegate::TextColour(false, false, normal), normal);
    const std::pair<const char*, int> notes[] = {{"7", 7},   {"", 0},     {"11", -1},
                                                 {"-1", -1}, {"2.5", -1}, {"10", 10}};
    for (const auto& [texte, note] : notes)
        EXPECT_EQ(mrtFilmListDelegate::RatingOf(texte), note) << texte;
    for (int r = 0; r <= 10; ++r)
        EXPECT_FALSE(mrtFilmListDelegate::RatingPicture(r).isNull()) << r;
}

// Each rating draws its stars as the list shows them: an odd rating ends on a star filled on its left
// half only, and the rating column is found whatever the letter case of its name in the setting.
TEST_F(ListeFilms, RatingPicturesShowHalfStars) {
    const QColor dore(0xF5, 0xB3, 0x01);
    QList<qint64> ids;
    for (int note = 0; note <= 10; ++note)
        ids << film(QStringLiteral("Film %1").arg(note), note);
    for (const char* nom : {"Note", "nOTE"}) {
        SCOPED_TRACE(nom);
        reglage["colonnes"] = QStringList{"TitreVF", QString::fromLatin1(nom)};
        Window1& w = ouvrir();
        w.LBListeMiseAJour(nullptr);
        w.LBListe()->clearSelection();
        const QImage image = w.LBListe()->viewport()->grab().toImage();
        const int x0 = w.LBListe()->columnViewportPosition(2);
        for (int note = 0; note <= 10; ++note) {
            const int ligne = ligneDe(ids[note]);
            const int y0 = w.LBListe()->rowViewportPosition(ligne) + (w.LBListe()->rowHeight(ligne) - 14) / 2;
            for (int etoile = 0; etoile < 5; ++etoile) {
                // Inside the star, one pixel either side of its middle line.
                const bool gauche = QColor(image.pixel(x0 + 15 * etoile + 6, y0 + 6)) == dore;
                const bool droite = QColor(image.pixel(x0 + 15 * etoile + 8, y0 + 6)) == dore;
                EXPECT_EQ(gauche, note >= 2 * etoile + 1) << "rating " << note << ", star " << etoile;
                EXPECT_EQ(droite, note >= 2 * etoile + 2) << "rating " << note << ", star " << etoile;
            }
        }
        f.reset();
    }
}

TEST(WWaitUpdate, ShownOnlyAboveTheThreshold) {
    QWidget parent;
    parent.show();
    WWaitUpdate::DefinirFenetreParente(&parent);
    const struct {
        qint64 total, seuil;
        bool visible;
    } cas[] = {{500, 500, false}, {501, 500, true}, {0, 0, false}, {1, 0, true}};
    for (const auto& c : cas) {
        WWaitUpdate* w = WWaitUpdate::Instance();
        w->Init(c.total, QString(), c.seuil);
        EXPECT_EQ(w->isVisible(), c.visible) << c.total;
        if (c.visible) {
            EXPECT_EQ(w->STMessage()->text(), "Updating list");
            EXPECT_EQ(w->windowTitle(), QGuiApplication::applicationDisplayName());
            EXPECT_EQ(w->ProgressBar1()->maximum(), c.total);
            EXPECT_EQ(w->ProgressBar1()->value(), 0);
        }
        w->Release();
        EXPECT_FALSE(WWaitUpdate::Existe());
    }
    WWaitUpdate* w = WWaitUpdate::Instance();
    EXPECT_EQ(w->max_cpt, 0);
    w->Init(100, "Copying", 0);
    EXPECT_EQ(w->STMessage()->text(), "Copying");
    const int positions[][3] = {{10, 10, 10}, {15, 10, 10}, {20, 10, 20}, {7, 0, 7}};
    for (const auto& p : positions) {
        w->Display(p[0], p[1]);
        EXPECT_EQ(w->ProgressBar1()->value(), p[2]) << p[0];
    }
    w->Release();
    WWaitUpdate::DefinirFenetreParente(nullptr);
}

// The pass that follows Init gives the event loop no turn: the sheet is on the screen when Init returns, and
// no timer ran meanwhile (its work would come in the middle of the pass).
TEST(WWaitUpdate, OnTheScreenWhenInitReturns) {
    QWidget parent;
    parent.resize(600, 300);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    WWaitUpdate::DefinirFenetreParente(&parent);
    WWaitUpdate* w = WWaitUpdate::Instance();
    bool sonne = false;
    QTimer minuterie;
    minuterie.setSingleShot(true);
    QObject::connect(&minuterie, &QTimer::timeout, [&sonne] { sonne = true; });
    minuterie.start(0);
    w->Init(40, "Copying", 0);
    ASSERT_TRUE(w->windowHandle());
    EXPECT_TRUE(w->windowHandle()->isExposed());
    EXPECT_FALSE(sonne);
    w->Release();
    WWaitUpdate::DefinirFenetreParente(nullptr);
}

TEST(TextesPrincipal, EnglishDefaultsAndFrench) {
    EXPECT_EQ(lsPrincipal::Entrees().size(), 96);
    testsupport::ExpectTranslated(lsPrincipal::Entrees());
    EXPECT_EQ(lsPrincipal::kPasDAfficheACouper(), "No poster tu cut");
    EXPECT_EQ(lsPrincipal::kCopieEnCours(), QString::fromUtf8("Copying\u2026"));
    EXPECT_EQ(lsPrincipal::kDeplacementEnCours(), "Moving...");
    EXPECT_EQ(lsPrincipal::kPourLesFilmsSelectionnes(), "With the %1 movie(s) selected:");
    const QStringList paragraphes = lsPrincipal::kAideMigration().split("\n\n");
    EXPECT_EQ(paragraphes.size(), 4);
    EXPECT_TRUE(lsPrincipal::kAideMigration().endsWith("only once."));
    EXPECT_EQ(lsPrincipal::kUtiliserCesValeursPourLesFilmsDejaMarques(),
              "Using these values for the movies already marked as \"Out\"");
    testsupport::ForcedLanguage fr("fr");
    EXPECT_EQ(lsPrincipal::kMiseAJourListe(), QString::fromUtf8("Mise à jour de la liste"));
}

TEST_F(ListeFilms, CopyIntoTheSameProfileRefillsAndMoveRemovesTheMovedRows) {
    QList<qint64> ids;
    for (int i = 0; i < 5; ++i)
        ids << film(QString("F%1").arg(i), i);
    Window1& w = ouvrir();
    w.LBLibrarie()->selectRow(1);
    w.LBListeMiseAJour(w.RechercheLigne(1));
    w.MaJCompteurs();
    choisir({ids[1], ids[3]});
    w.ExecuterCommandeListe("Copier : P", "P");
    EXPECT_EQ(w.ModeleListe()->rowCount(), 7);
    EXPECT_EQ(Commun::gNbDVDBase, 7);
    EXPECT_EQ(alertes, QStringList{"2 movie data(s) copied to P"});
    EXPECT_EQ(w.StatusBar()->leftMessage(), "2 movie data(s) copied to P");

    const QString autre = dir.filePath("autre.data");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(autre, code, message);
    fichiers["Q"] = autre;
    choisir({ids[0], ids[2]});
    Commun::currentDB->DeleteID(QString::number(ids[2])); // cannot be read any more: stays listed
    alertes.clear();
    QString compteAffiche;
    rapport.pendantAlerte = [&] { compteAffiche = w.LBLibrarie()->item(1, 1)->text(); };
    w.ExecuterCommandeListe("Deplacer : Q", "Q");
    EXPECT_EQ(alertes.size(), 2); // the read error, then the message
    EXPECT_EQ(alertes.last(), "1 movie(s) moved to Q - 1 movie(s) not moved");
    EXPECT_EQ(compteAffiche, QStringLiteral("5"))
        << "the source list counts the films left while the message is open";
    EXPECT_EQ(w.ModeleListe()->rowCount(), 6);
    EXPECT_EQ(w.ModeleListe()->RowOfFilm(ids[0]), -1);
    EXPECT_NE(w.ModeleListe()->RowOfFilm(ids[2]), -1);
    EXPECT_EQ(Commun::gNbDVDBase, 5);
    mrtDatabase cible;
    ASSERT_EQ(cible.ConnectDatabase("LocalSQL", autre, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    EXPECT_EQ(cible.CountAll(), 1);
}

// A film that the source refuses to delete once its copy is written is told as copied and left there, not as
// moved, and keeps its row.
TEST_F(ListeFilms, AMoveTellsTheFilmsTheSourceKeptApart) {
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << film(QString("F%1").arg(i), i);
    QSqlQuery q(QSqlDatabase::database(Commun::currentDB->ConnectionName()));
    ASSERT_TRUE(q.exec(QString("CREATE TRIGGER garde BEFORE DELETE ON films WHEN OLD.ID = %1 BEGIN "
                               "SELECT RAISE(ABORT, 'garde'); END")
                           .arg(ids[1])));
    const QString autre = dir.filePath("autre.data");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(autre, code, message);
    fichiers["Q"] = autre;
    prefs.nomsProfils << "Q";
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    QTest::keyClick(w.LBListe(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(Commun::currentDB->selectedID.size(), 3);
    const QPoint ici = w.LBListe()->visualRect(w.ModeleListe()->index(0, 1)).center();
    ASSERT_TRUE(
        choisirDansLeMenu([&] { QTest::mouseClick(w.LBListe()->viewport(), Qt::RightButton, {}, ici); },
                          {lsPrincipal::kDeplacerLesFichesVers(), "Q"}));
    const QString texte = "2 movie(s) moved to Q - 1 movie(s) copied but left in this database";
    EXPECT_EQ(alertes, (QStringList{lsCommuns::kErreurSQL(), texte}));
    EXPECT_EQ(w.StatusBar()->leftMessage(), texte);
    EXPECT_EQ(w.ModeleListe()->rowCount(), 1);
    EXPECT_EQ(w.ModeleListe()->FilmID(0), ids[1]);
    mrtDatabase cible;
    ASSERT_EQ(cible.ConnectDatabase("LocalSQL", autre, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    EXPECT_EQ(cible.CountAll(), 3);
}

// Films copied or moved while the list's setter still writes them arrive as the setter leaves them.
TEST_F(ListeFilms, CopyAndMoveTakeTheFilmsAsTheWriteUnderWayLeavesThem) {
    for (int i = 0; i < 120; ++i)
        film(QString("F%1").arg(i, 3, 10, QChar('0')), 1);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    const QString autre = dir.filePath("autre.data");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(autre, code, message);
    fichiers["Q"] = autre;
    const auto vusDansQ = [&] {
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "compterQ");
            db.setDatabaseName(autre);
            QSqlQuery q(db);
            if (db.open() && q.exec("SELECT COUNT(*) FROM films WHERE FilmVu = 'OUI'") && q.next())
                n = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase("compterQ");
        return n;
    };
    for (const char* commande : {"Copier : Q", "Deplacer : Q"}) {
        SCOPED_TRACE(commande);
        w.LBListe()->selectAll();
        w.ExecuterCommandeListe("VU :NON", "");
        attendreEcriture();
        const int avant = vusDansQ();
        w.ExecuterCommandeListe("VU :OUI", "");
        ASSERT_TRUE(w.EcritureEnCours());
        w.ExecuterCommandeListe(commande, "Q");
        EXPECT_FALSE(w.EcritureEnCours());
        EXPECT_EQ(vusDansQ() - avant, 120);
        w.LBListeMiseAJour(nullptr);
    }
    EXPECT_EQ(alertes.size(), 2) << alertes.join(u'\n').toStdString(); // the message of each run
}

TEST_F(ListeFilms, RelativeWidthShareWhatIsLeft) {
    reglage["colonnes"] = QStringList{"TitreVF", "Genre"};
    reglage["largeurs_colonnes"] = "20,100,1*";
    Window1& w = ouvrir();
    QTableView* l = w.LBListe();
    const auto reste = [l] { return l->viewport()->width() - 20 - 100; };
    EXPECT_EQ(l->columnWidth(2), reste());
    l->resize(l->width() + 120, l->height());
    EXPECT_EQ(l->columnWidth(2), reste());
    // A width dragged by the user is kept.
    l->horizontalHeader()->resizeSection(2, 300);
    l->resize(l->width() - 100, l->height());
    EXPECT_EQ(l->columnWidth(2), 300);
}

// Shares of the width are stored as they are when the window closes, so that the next start shares it out
// again; once the user has dragged a column, the widths shown are stored.
TEST_F(ListeFilms, RelativeWidthsAreStoredAsSharesUntilAColumnIsDragged) {
    for (const bool glisse : {false, true}) {
        SCOPED_TRACE(glisse);
        reglage["colonnes"] = QStringList{"TitreVF", "Genre"};
        reglage["largeurs_colonnes"] = "20,1*,2*";
        Window1& w = ouvrir();
        QTableView* l = w.LBListe();
        QHeaderView* h = l->horizontalHeader();
        if (glisse) {
            const QPoint bord(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, h->height() / 2);
            QTest::mousePress(h->viewport(), Qt::LeftButton, {}, bord);
            QTest::mouseMove(h->viewport(), bord + QPoint(20, 0));
            QTest::mouseMove(h->viewport(), bord + QPoint(40, 0));
            QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, bord + QPoint(40, 0));
        }
        const QString montrees = QString("20,%1,%2").arg(l->columnWidth(1)).arg(l->columnWidth(2));
        EXPECT_TRUE(w.close());
        EXPECT_EQ(reglage.value("largeurs_colonnes").toString(), glisse ? montrees : "20,1*,2*");
    }
}

// The columns and rows follow the application's font as it changes; a width the user dragged is kept in the
// design's units at each factor, and stored in them.
TEST_F(ListeFilms, ColumnsFollowTheFontAndKeepTheWidthTheUserDragged) {
    testsupport::PoliceAppliquee police(10);
    Window1& w = ouvrir();
    QTableView* l = w.LBListe();
    QHeaderView* h = l->horizontalHeader();
    const auto largeurs = [l] {
        QList<int> c;
        for (int i = 0; i < l->model()->columnCount(); ++i)
            c << l->columnWidth(i);
        return c;
    };
    const auto fois = [](const QList<int>& dessin, qreal facteur) {
        QList<int> c;
        for (int d : dessin)
            c << qRound(d * facteur);
        return c;
    };
    const QPoint bord(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, h->height() / 2);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, bord);
    QTest::mouseMove(h->viewport(), bord + QPoint(20, 0));
    QTest::mouseMove(h->viewport(), bord + QPoint(40, 0));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, bord + QPoint(40, 0));
    const QList<int> dessin{20, 240, 90, 100, 100, 100, 80};
    ASSERT_EQ(largeurs(), dessin);

    for (const int points : {13, 16, 12}) {
        SCOPED_TRACE(points);
        police.Changer(points);
        EXPECT_TRUE(QTest::qWaitFor([&] { return largeurs() == fois(dessin, points / 10.0); }))
            << ::testing::PrintToString(largeurs());
        EXPECT_EQ(l->verticalHeader()->defaultSectionSize(),
                  std::max(qRound(20 * points / 10.0), QFontMetrics(l->font()).height() + 6));
    }
    // Below its minimum at that factor, the rating column comes back to it.
    h->resizeSection(3, 10);
    EXPECT_EQ(h->sectionSize(3), qRound(80 * 1.2));
    w.Event_CancelClose(false);
    EXPECT_EQ(reglage.value("largeurs_colonnes").toString(), "20,240,90,80,100,100,80");
}

TEST_F(ListeFilms, AbsurdSettingValuesAreBroughtWithinRange) {
    reglage["colonnes"] = QStringList{"TitreVF", "Genre", "Note"};
    reglage["taille"] = 99999999.0;
    reglage["largeurs_colonnes"] = "20,1e300,99999999,inf";
    Window1& w = ouvrir();
    EXPECT_EQ(w.LBListe()->font().pointSizeF(), 72);
    EXPECT_LT(w.LBListe()->verticalHeader()->defaultSectionSize(), 200);
    EXPECT_EQ(w.LBListe()->columnWidth(1), 150);
    EXPECT_EQ(w.LBListe()->columnWidth(2), 32000);
    EXPECT_EQ(w.LBListe()->columnWidth(3), 150);
    // Shares too large to add up are cut down, never a division that overflows.
    reglage["taille"] = 13.0;
    reglage["largeurs_colonnes"] = "20,1e308*,1e308*,100";
    w.InitialiseLBListe();
    EXPECT_EQ(w.LBListe()->font().pointSizeF(), 13);
    const int reste = w.LBListe()->viewport()->width() - 20 - 100;
    EXPECT_EQ(w.LBListe()->columnWidth(1), std::max(reste / 2, 50));
    EXPECT_EQ(w.LBListe()->columnWidth(3), 100);
}

// From the keyboard alone: Return or Enter on the list opens the one selected film as a double click does
// (nothing with several selected); the Menu key, Shift+F10 and the window system's keyboard menu event open
// the context menu under the current row, once.
TEST_F(ListeFilms, LeClavierOuvreLeFilmEtLeMenuDeLaListe) {
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(40, ids);
    ASSERT_TRUE(liste);
    Window1& w = *f;
    choisir({ids[3]});
    QTest::keyClick(liste, Qt::Key_Return);
    QTest::keyClick(liste, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(editions, QStringList(2, "Modifier " + QString::number(ids[3])));
    editions.clear();
    choisir({ids[3], ids[4]});
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_TRUE(editions.isEmpty());

    // The current row far down, out of view until the menu brings it.
    const int ligne = ligneDe(ids[35]);
    liste->selectionModel()->setCurrentIndex(w.ModeleListe()->index(ligne, 1),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    liste->scrollToTop();
    struct Cas {
        const char* nom;
        std::function<void()> presser;
    };
    const Cas cas[] = {
        {"Menu", [&] { QTest::keyClick(liste, Qt::Key_Menu); }},
        {"Shift+F10", [&] { QTest::keyClick(liste, Qt::Key_F10, Qt::ShiftModifier); }},
        {"the keyboard menu event",
         [&] {
             QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), liste->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(liste, &e);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        int menus = 0;
        QRect place;
        QRect cellule;
        const std::function<void()> regarder = [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            ++menus;
            place = menu->geometry();
            const QRect r = liste->visualRect(liste->currentIndex());
            cellule = QRect(liste->viewport()->mapToGlobal(r.topLeft()), r.size());
            menu->close();
        };
        QTimer::singleShot(0, regarder);
        c.presser();
        QTest::qWait(50);
        EXPECT_EQ(menus, 1);
        // The menu opens at the bottom left of the current row's cell, which shows.
        EXPECT_TRUE(liste->viewport()->rect().contains(liste->visualRect(liste->currentIndex())));
        EXPECT_EQ(place.topLeft(), cellule.bottomLeft()) << "menu at " << place.x() << "," << place.y();
        liste->scrollToTop();
    }
}

// The list reached by Tab with nothing selected and no current cell, as after a fresh fill: the row Qt gives
// the focus to, unselected; -1 when Qt gave none or selected it.
static int FocusSansSelection(QTableView& liste) {
    liste.clearSelection();
    liste.selectionModel()->clearCurrentIndex();
    liste.clearFocus();
    liste.setFocus(Qt::TabFocusReason);
    if (!liste.currentIndex().isValid() || liste.selectionModel()->hasSelection())
        return -1;
    return liste.currentIndex().row();
}

// The list reached by Tab with nothing selected has its current row on its first film, unselected: the first
// arrow selects that film (it does not skip it), and Return opens it; with a single film too.
TEST_F(ListeFilms, LaPremiereFlecheChoisitLaLigneOuEstLeFocus) {
    Window1& w = ouvrir();
    QTableView* liste = w.LBListe();
    for (const int nombre : {1, 3}) {
        SCOPED_TRACE(nombre);
        while (w.ModeleListe()->rowCount() < nombre) {
            film(QString("G%1").arg(w.ModeleListe()->rowCount()), 5);
            w.LBListeMiseAJour(nullptr);
        }
        w.LBListeMiseAJour(nullptr);
        ASSERT_EQ(w.ModeleListe()->rowCount(), nombre);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const int premiere = FocusSansSelection(*liste);
        ASSERT_GE(premiere, 0);
        QTest::keyClick(liste, Qt::Key_Down);
        ASSERT_EQ(liste->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(liste->selectionModel()->selectedRows().first().row(), premiere);
        editions.clear();
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(editions.size(), 1);
    }
}

// The menu keys on the row the focus stands on, with nothing selected, take that film first as Return does:
// the menu opens on it, its film entries enabled.
TEST_F(ListeFilms, LesTouchesDeMenuPrennentLaLigneOuEstLeFocus) {
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(3, ids);
    ASSERT_TRUE(liste);
    const struct {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    } cas[] = {{"Menu", Qt::Key_Menu, {}}, {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The window again, after the menu of the case before.
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        const int premiere = FocusSansSelection(*liste);
        ASSERT_GE(premiere, 0);
        QStringList actives;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions())
                if (a->isEnabled() && !a->data().toString().isEmpty())
                    actives << a->data().toString();
            menu->close();
        });
        QTest::keyClick(liste, c.touche, c.modificateurs);
        QTest::qWait(50);
        EXPECT_TRUE(actives.contains("VU :OUI")) << actives.join(", ").toStdString();
        const QModelIndexList choisies = liste->selectionModel()->selectedRows();
        ASSERT_EQ(choisies.size(), 1);
        EXPECT_EQ(choisies.first().row(), premiere);
    }
}

// From the keyboard, the film list's and the source list's menus open on their first entry that can be
// chosen, as Down in the menu makes it, the submenu of that entry left closed; Escape closes the menu and
// leaves the current row and the selection as they were. (The focus coming back is heard in the Orca cases:
// the offscreen platform leaves no window active after a menu that had the focus.)
TEST_F(ListeFilms, LeMenuAuClavierSOuvreSurSaPremiereEntree) {
    QList<qint64> ids;
    ASSERT_TRUE(listeAuClavier(5, ids));
    Window1& w = *f;
    w.LBLibrarie()->selectRow(0);
    choisir({ids[2]});
    const struct {
        const char* nom;
        QAbstractItemView* liste;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    } cas[] = {{"films, Menu", w.LBListe(), Qt::Key_Menu, {}},
               {"films, Shift+F10", w.LBListe(), Qt::Key_F10, Qt::ShiftModifier},
               {"sources, Shift+F10", w.LBLibrarie(), Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        c.liste->setFocus(Qt::TabFocusReason);
        const QModelIndex courant = c.liste->currentIndex();
        const QModelIndexList choisies = c.liste->selectionModel()->selectedRows();
        QString premiere, active;
        bool sousMenuOuvert = false, vu = false;
        // The menu runs its own loop: it is looked at, then closed, from a timer that runs there.
        QTimer veille;
        veille.setInterval(10);
        QObject::connect(&veille, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || vu)
                return;
            vu = true;
            for (QAction* a : menu->actions())
                if (premiere.isEmpty() && !a->isSeparator() && a->isEnabled() && a->isVisible())
                    premiere = a->text();
            QTest::qWaitFor([menu] { return menu->activeAction() != nullptr; });
            active = menu->activeAction() ? menu->activeAction()->text() : QString();
            sousMenuOuvert = QApplication::activePopupWidget() != menu;
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            if (QApplication::activePopupWidget() == menu)
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        veille.start();
        QTest::keyClick(c.liste, c.touche, c.modificateurs);
        veille.stop();
        ASSERT_TRUE(vu);
        EXPECT_FALSE(premiere.isEmpty());
        EXPECT_EQ(active.toStdString(), premiere.toStdString());
        EXPECT_FALSE(sousMenuOuvert);
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_EQ(c.liste->currentIndex(), courant);
        EXPECT_EQ(c.liste->selectionModel()->selectedRows(), choisies);
    }
}

// A letter made with a dead key, compose or an input method finds a film as a letter typed on its own key
// does, from the status icons' column too: the list takes an input method's text, though none of its cells
// can be edited.
TEST_F(ListeFilms, UneLettreComposeeTrouveUnFilm) {
    const PolitiquesApplication politiques;
    mrtDBRecord accent;
    accent.SetValue("TitreVF", QStringLiteral("\u00d6lm\u00fchle"));
    const qint64 olm = Commun::currentDB->AddRecord(accent);
    ASSERT_GT(olm, 0);
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(5, ids);
    ASSERT_TRUE(liste);
    liste->setCurrentIndex(liste->model()->index(0, 0));
    QInputMethodQueryEvent question(Qt::ImEnabled);
    QApplication::sendEvent(liste, &question);
    EXPECT_TRUE(question.value(Qt::ImEnabled).toBool());
    QInputMethodEvent saisie(QString(), {});
    saisie.setCommitString(QStringLiteral("\u00f6"));
    QApplication::sendEvent(liste, &saisie);
    EXPECT_EQ(liste->currentIndex().row(), ligneDe(olm));
    EXPECT_NE(liste->currentIndex().column(), 0);
}

// From the keyboard alone the list stands on a text cell: the letters typed find a film by its title, and
// Copy (its key or the Edit menu) copies the title, from the status icons' column too; Copy on an empty cell
// leaves what the clipboard held.
TEST_F(ListeFilms, LeClavierChercheEtCopieLeTexteDesFilms) {
    QList<qint64> ids;
    mrtDBRecord sansGenre;
    sansGenre.SetValue("TitreVF", QStringLiteral("F99"));
    const qint64 dernier = Commun::currentDB->AddRecord(sansGenre);
    ASSERT_GT(dernier, 0);
    QTableView* liste = listeAuClavier(40, ids);
    ASSERT_TRUE(liste);
    // The letters make one search however slowly the machine runs.
    const int intervalle = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClicks(liste, "F2");
    QApplication::setKeyboardInputInterval(intervalle);
    EXPECT_EQ(liste->currentIndex().row(), ligneDe(ids[20]));
    ASSERT_EQ(liste->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(liste->selectionModel()->selectedRows().first().row(), ligneDe(ids[20]));

    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Down);
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    pressePapiers->setText("avant");
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapiers->text(), "F22");
    pressePapiers->setText("avant");
    f->ItemMenu(QStringLiteral("EditCopy"))->trigger();
    EXPECT_EQ(pressePapiers->text(), "F22");
    QTest::keyClick(liste, Qt::Key_Left);
    ASSERT_EQ(liste->currentIndex().column(), 0);
    pressePapiers->setText("avant");
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapiers->text(), "F22");

    // The film with no genre, on its genre cell.
    QTest::keyClick(liste, Qt::Key_End);
    QTest::keyClick(liste, Qt::Key_Right);
    QTest::keyClick(liste, Qt::Key_Right);
    ASSERT_EQ(liste->currentIndex(), f->ModeleListe()->index(ligneDe(dernier), 2));
    ASSERT_TRUE(liste->currentIndex().data().toString().isEmpty());
    pressePapiers->setText("avant");
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapiers->text(), "avant");
}

// A film whose new title sorts it elsewhere after the editor closes stays the current and selected row, and
// the list scrolls to show it.
TEST_F(ListeFilms, LeFilmReclasseParLEditeurResteEnVue) {
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(100, ids);
    ASSERT_TRUE(liste);
    fenetres.Enregistrer(Fenetres::kEditeurFilm, [](HotePrincipal& hote, DemandeFenetre& d) {
        const std::shared_ptr<mrtDBRecord> film =
            Commun::currentDB->ReadID(d.Requete<DemandeEditeur>().id, false);
        ASSERT_TRUE(film);
        mrtDBRecord renomme = *film;
        renomme.SetValue("TitreVF", QStringLiteral("Zz dernier"));
        Commun::currentDB->UpdateRecord(renomme);
        hote.LBListeMettreAJourFilm(renomme, hote.LigneFilm(renomme.GetValue("ID").toLongLong()));
    });
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    ASSERT_EQ(liste->currentIndex().row(), ligneDe(ids[5]));
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(cellule(ligneDe(ids[5]), 1), "Zz dernier");
    EXPECT_EQ(liste->currentIndex().row(), 99);
    EXPECT_EQ(ligneDe(ids[5]), 99);
    ASSERT_EQ(liste->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(liste->selectionModel()->selectedRows().first().row(), 99);
    EXPECT_TRUE(liste->viewport()->rect().intersects(liste->visualRect(liste->currentIndex())));
}

// Home and End, with Ctrl or without, make the first and the last film the current and only selected row,
// brought into view, from the middle of the list and from the very row they go to (the current row of a
// wider selection, or the row the focus stands on with nothing selected); the selection memory the detail
// page reads follows, and Shift then selects from that film.
TEST_F(ListeFilms, DebutEtFinVontAuPremierEtAuDernierFilm) {
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(60, ids);
    ASSERT_TRUE(liste);
    Window1& w = *f;
    const int derniere = w.ModeleListe()->rowCount() - 1;
    const struct {
        const char* nom;
        int courante;
        int premiere, fin; // the rows selected before; none when premiere < 0
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int ligne;
    } cas[] = {{"End", 30, 30, 30, Qt::Key_End, {}, derniere},
               {"Home", 30, 30, 30, Qt::Key_Home, {}, 0},
               {"Ctrl+End", 30, 30, 30, Qt::Key_End, Qt::ControlModifier, derniere},
               {"Ctrl+Home", 30, 30, 30, Qt::Key_Home, Qt::ControlModifier, 0},
               {"Home on the first of six", 0, 0, 5, Qt::Key_Home, {}, 0},
               {"Ctrl+End on the last of five", derniere, derniere - 4, derniere, Qt::Key_End,
                Qt::ControlModifier, derniere},
               {"Home on the focus's row, nothing selected", 0, -1, -1, Qt::Key_Home, {}, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        liste->selectionModel()->clearSelection();
        if (c.premiere >= 0)
            liste->selectionModel()->select(
                QItemSelection(w.ModeleListe()->index(c.premiere, 0), w.ModeleListe()->index(c.fin, 0)),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        liste->selectionModel()->setCurrentIndex(w.ModeleListe()->index(c.courante, 1),
                                                 QItemSelectionModel::NoUpdate);
        liste->scrollTo(liste->currentIndex());
        // In one change of the selection: the detail page is drawn once, for that film.
        QSignalSpy changements(liste->selectionModel(), &QItemSelectionModel::selectionChanged);
        QTest::keyClick(liste, c.touche, c.modificateurs);
        EXPECT_EQ(changements.size(), 1);
        EXPECT_EQ(liste->currentIndex().row(), c.ligne);
        const QModelIndexList choisies = liste->selectionModel()->selectedRows();
        ASSERT_EQ(choisies.size(), 1);
        EXPECT_EQ(choisies.first().row(), c.ligne);
        EXPECT_EQ(Commun::currentDB->selectedID, QList<qint64>{w.ModeleListe()->FilmID(c.ligne)});
        EXPECT_TRUE(liste->viewport()->rect().intersects(liste->visualRect(liste->currentIndex())));
        // Shift then selects from that film.
        const int suivante = c.ligne == 0 ? 1 : c.ligne - 1;
        QTest::keyClick(liste, c.ligne == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(liste->selectionModel()->selectedRows().size(), 2);
        EXPECT_TRUE(liste->selectionModel()->isRowSelected(suivante, {}));
        EXPECT_TRUE(liste->selectionModel()->isRowSelected(c.ligne, {}));
    }
}

// After Home or End, Shift with an arrow selects from the film they chose; Shift+Home and Shift+End, with
// Ctrl or without, select from the selection's start to the first or the last film. A selection gone wrong
// here is what Remove or a rating would then act on.
TEST_F(ListeFilms, ShiftAfterHomeOrEndSelectsFromTheFilmTheyChose) {
    QList<qint64> ids;
    QTableView* liste = listeAuClavier(60, ids);
    ASSERT_TRUE(liste);
    Window1& w = *f;
    const int derniere = w.ModeleListe()->rowCount() - 1;
    const auto lignes = [liste] {
        QList<int> l;
        for (const QModelIndex& i : liste->selectionModel()->selectedRows())
            l << i.row();
        std::sort(l.begin(), l.end());
        return l;
    };
    const auto suite = [](int de, int a) {
        QList<int> l;
        for (int i = de; i <= a; ++i)
            l << i;
        return l;
    };
    using Touches = QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const struct {
        const char* nom;
        Touches touches;
        QList<int> choisies;
    } cas[] = {
        {"End, Shift+Up", {{Qt::Key_End, {}}, {Qt::Key_Up, Qt::ShiftModifier}}, {derniere - 1, derniere}},
        {"Ctrl+Home, Shift+Down twice",
         {{Qt::Key_Home, Qt::ControlModifier},
          {Qt::Key_Down, Qt::ShiftModifier},
          {Qt::Key_Down, Qt::ShiftModifier}},
         {0, 1, 2}},
        {"Shift+End", {{Qt::Key_End, Qt::ShiftModifier}}, suite(30, derniere)},
        {"Ctrl+Shift+Home", {{Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier}}, suite(0, 30)},
        {"Shift+Down, then Shift+End",
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier}},
         suite(30, derniere)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A click on the middle row, as the user starts.
        const QModelIndex milieu = w.ModeleListe()->index(30, 1);
        liste->scrollTo(milieu);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(milieu).center());
        ASSERT_EQ(lignes(), QList<int>{30});
        for (const auto& [touche, modificateurs] : c.touches)
            QTest::keyClick(liste, touche, modificateurs);
        EXPECT_EQ(lignes(), c.choisies);
        EXPECT_EQ(liste->currentIndex().column(), 1);
        EXPECT_EQ(Commun::currentDB->selectedID.size(), c.choisies.size());
    }
}

// A profile's or a borrower's name with an "&" reads as typed in the film list's menu and the profile
// button's, never as a shortcut letter; the entry chosen acts on that very name.
TEST_F(ListeFilms, NamesWithAnAmpersandShowAsTypedInTheMenus) {
    prefs.nomsProfils = {QStringLiteral("P"), QStringLiteral("Films & Bè")};
    const qint64 prete = film(QStringLiteral("Alien"), 3);
    mrtDBRecord r;
    r.SetValue("TitreVF", QStringLiteral("Brazil"));
    r.SetValue("FilmVu", "NON");
    r.SetValue("Sortie", "NON");
    r.SetValue("Emprunteur", QStringLiteral("Tom & Jerry"));
    r.SetValue("DateEmprunt", "2024-01-01");
    r.SetValue("DateRetour", "2024-01-10");
    ASSERT_GT(Commun::currentDB->AddRecord(r), 0);
    Window1& w = ouvrir();
    w.LBListeMiseAJour(nullptr);
    choisir({prete});

    QList<Montre> copier, deplacer, preter;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        copier = SousMenu(*menu, lsPrincipal::kCopierLesFilmsVers());
        deplacer = SousMenu(*menu, lsPrincipal::kDeplacerLesFichesVers());
        preter = SousMenu(*menu, lsPrincipal::kPreterCeJourA());
        // The borrower chosen from the keyboard, as the user picks it.
        for (QAction* a : menu->actions()) {
            if (!a->menu() || CeQueMontre(a->text()).texte != lsPrincipal::kPreterCeJourA())
                continue;
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu* sous = a->menu();
            for (QAction* e : sous->actions())
                if (CeQueMontre(e->text()).texte == u"Tom & Jerry")
                    sous->setActiveAction(e);
            QTest::keyClick(sous, Qt::Key_Return);
            return;
        }
        menu->close();
    });
    const QModelIndex cellule = w.ModeleListe()->index(ligneDe(prete), 1);
    QTest::mouseClick(w.LBListe()->viewport(), Qt::RightButton, {},
                      w.LBListe()->visualRect(cellule).center());
    for (const auto& [nom, entrees] : {std::pair{"copy", copier}, std::pair{"move", deplacer}}) {
        SCOPED_TRACE(nom);
        ASSERT_EQ(entrees.size(), 2);
        EXPECT_EQ(entrees.at(1).texte.toStdString(), "Films & Bè");
        EXPECT_TRUE(entrees.at(1).souligne.isEmpty()) << entrees.at(1).souligne.toStdString();
    }
    ASSERT_EQ(preter.size(), 1);
    EXPECT_EQ(preter.first().texte.toStdString(), "Tom & Jerry");
    EXPECT_TRUE(preter.first().souligne.isEmpty());
    attendreEcriture();
    EXPECT_EQ(Commun::currentDB->ReadID(QString::number(prete), false)->GetValue("Emprunteur").toString(),
              u"Tom & Jerry");

    // The profile button's menu, and the button once the profile is chosen.
    QList<Montre> profils;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions()) {
            profils << CeQueMontre(a->text());
            if (profils.last().texte == u"Films & Bè")
                menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(w.PBSelectionProfil(), Qt::LeftButton);
    ASSERT_EQ(profils.size(), 3);
    EXPECT_EQ(profils.at(2).texte.toStdString(), "Films & Bè");
    EXPECT_TRUE(profils.at(2).souligne.isEmpty());
    const Montre bouton = CeQueMontre(w.PBSelectionProfil()->text());
    EXPECT_EQ(bouton.texte.toStdString(), "Films & Bè");
    EXPECT_TRUE(bouton.souligne.isEmpty());
    EXPECT_EQ(prefs.globales.value(QStringLiteral("profil_defaut")).toString(), u"Films & Bè");
}

// A mark given to more films than the first slice reads the rows of the films it wrote once it has written
// them all, whatever the user did meanwhile: a film clicked, or another view of the source list shown.
TEST_F(ListeFilms, ASetterReadsAgainTheRowsOfTheFilmsItWrote) {
    QList<qint64> ids;
    for (int i = 0; i < 3 * EcritureChamps::kTranche; ++i)
        ids << film(QString("F%1").arg(i, 3, 10, QChar('0')), 1);
    const auto cliquer = [](QAbstractItemView* vue, const QModelIndex& index) {
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(index).center());
    };
    const struct {
        const char* nom;
        std::function<void(Window1&)> pendant;
        bool lignes; // false: the films written leave the view shown
    } cas[] = {
        {"a film clicked",
         [&](Window1& w) { cliquer(w.LBListe(), w.ModeleListe()->index(ligneDe(ids[7]), 1)); }, true},
        {"the not seen view shown",
         [&](Window1& w) { cliquer(w.LBLibrarie(), w.LBLibrarie()->model()->index(2, 0)); }, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QSqlQuery q(QSqlDatabase::database(Commun::currentDB->ConnectionName()));
        ASSERT_TRUE(q.exec("UPDATE films SET FilmVu = 'NON'"));
        Window1& w = ouvrir();
        cliquer(w.LBLibrarie(), w.LBLibrarie()->model()->index(1, 0));
        ASSERT_EQ(w.ModeleListe()->rowCount(), ids.size());
        QTest::keyClick(w.LBListe(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(Commun::currentDB->selectedID.size(), ids.size());
        const QModelIndex sousLeMenu = w.ModeleListe()->index(ligneDe(ids[3]), 1);
        ASSERT_TRUE(choisirDansLeMenu(
            [&] {
                QTest::mouseClick(w.LBListe()->viewport(), Qt::RightButton, {},
                                  w.LBListe()->visualRect(sousLeMenu).center());
            },
            {lsPrincipal::kMarquerCommeVisionne()}));
        ASSERT_TRUE(w.EcritureEnCours());
        c.pendant(w);
        attendreEcriture();
        ASSERT_EQ(w.ModeleListe()->rowCount(), c.lignes ? ids.size() : 0);
        QStringList nonVus;
        for (int ligne = 0; ligne < w.ModeleListe()->rowCount(); ++ligne)
            if (w.ModeleListe()->Status(ligne) != mrtFilmStatus::None)
                nonVus << cellule(ligne, 1);
        EXPECT_TRUE(nonVus.isEmpty())
            << nonVus.size() << " rows shown as not seen: " << nonVus.join(u' ').toStdString();
        EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u'\n').toStdString();
    }
}

// "Last search" before any one-off search holds no view: a click on it or an arrow onto it leaves the view
// shown selected, so that the quick search narrows that view, taken-out films left aside. A click of another
// button chooses no row, whichever row it is on.
TEST_F(ListeFilms, AnEmptyLastSearchLeavesTheViewShown) {
    film("Alien", 1);
    film("Brazil", 2);
    film("Cube", 3, "NON", "NON", "OUI");
    QTableWidget* sources = nullptr;
    const auto cliquer = [&](int ligne, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mouseClick(sources->viewport(), bouton, {},
                          sources->visualItemRect(sources->item(ligne, 0)).center());
    };
    // Through the window, as the pointer does: a right click opens the list's menu, left by Escape.
    const auto cliquerParLaFenetre = [&](int ligne, Qt::MouseButton bouton) {
        bool menu = false;
        QTimer attente;
        attente.setInterval(5);
        QObject::connect(&attente, &QTimer::timeout, [&] {
            if (QWidget* ouvert = QApplication::activePopupWidget()) {
                attente.stop();
                menu = true;
                QTest::keyClick(ouvert, Qt::Key_Escape);
            }
        });
        if (bouton == Qt::RightButton)
            attente.start();
        QWidget* fenetre = sources->window();
        const QPoint ici =
            sources->viewport()->mapTo(fenetre, sources->visualItemRect(sources->item(ligne, 0)).center());
        QTest::mouseClick(fenetre->windowHandle(), bouton, {}, ici);
        EXPECT_EQ(menu, bouton == Qt::RightButton);
        // A window manager gives the window back the focus once the menu has gone; this platform has none.
        fenetre->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre));
    };
    const struct {
        const char* nom;
        int vue;
        std::function<void()> presser;
    } cas[] = {
        {"a click", 1, [&] { cliquer(f->indiceDerniereRecherche); }},
        {"Down from the view above", 4, [&] { QTest::keyClick(sources, Qt::Key_Down); }},
        {"a right click", 1, [&] { cliquer(f->indiceDerniereRecherche, Qt::RightButton); }},
        {"a right click on another view", 1, [&] { cliquerParLaFenetre(3, Qt::RightButton); }},
        {"a middle click on another view", 1, [&] { cliquerParLaFenetre(2, Qt::MiddleButton); }},
        {"a right double click on another view", 1,
         [&] {
             QTest::mouseDClick(sources->viewport(), Qt::RightButton, {},
                                sources->visualItemRect(sources->item(3, 0)).center());
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Window1& w = ouvrir();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        sources = w.LBLibrarie();
        cliquer(c.vue);
        ASSERT_EQ(w.ModeleListe()->rowCount(), 2);
        sources->setFocus();
        c.presser();
        ASSERT_EQ(sources->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(sources->selectionModel()->selectedRows().first().row(), c.vue);
        EXPECT_EQ(w.RechercheCourante(), w.RechercheLigne(c.vue));
        QTest::mouseClick(w.EFRechercheListe(), Qt::LeftButton);
        QTest::keyClicks(w.EFRechercheListe(), "zzz");
        EXPECT_EQ(w.ModeleListe()->rowCount(), 0);
        QTest::keyClick(w.EFRechercheListe(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.EFRechercheListe(), "b");
        EXPECT_EQ(w.ModeleListe()->rowCount(), 1);
    }

    // Chosen while the quick search narrows the view, the row leaves both as they were: the field still
    // says what the list shows.
    Window1& w = ouvrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    sources = w.LBLibrarie();
    cliquer(1);
    QTest::mouseClick(w.EFRechercheListe(), Qt::LeftButton);
    QTest::keyClicks(w.EFRechercheListe(), "zzz");
    ASSERT_EQ(w.ModeleListe()->rowCount(), 0);
    cliquer(f->indiceDerniereRecherche);
    EXPECT_EQ(sources->selectionModel()->selectedRows().first().row(), 1);
    EXPECT_EQ(w.EFRechercheListe()->text(), QStringLiteral("zzz"));
    EXPECT_EQ(w.ModeleListe()->rowCount(), 0);
    // Another view empties the field and shows its films.
    cliquer(2);
    EXPECT_TRUE(w.EFRechercheListe()->text().isEmpty());
    EXPECT_EQ(w.ModeleListe()->rowCount(), 2);
}

// Saved searches named as the headings are views as the others: drawn as views, chosen by a click or an
// arrow, they show their films.
TEST_F(ListeFilms, SavedSearchesNamedAsTheHeadingsAreViews) {
    for (int note = 0; note < 4; ++note)
        film(QString("F%1").arg(note), note);
    prefs.dossierRecherches = dir.filePath("recherches");
    ASSERT_TRUE(QDir().mkpath(prefs.dossierRecherches));
    for (const char* nom : {"Library", "searches"}) {
        QFile fichier(QDir(prefs.dossierRecherches).filePath(QString("%1.XML").arg(nom)));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>%1</nom>"
                              "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique>"
                              "<item><champs>Genre</champs><type>Texte</type><operateur>Contient</operateur>"
                              "<valeur1>Drame</valeur1><valeur2></valeur2></item></recherche>")
                          .arg(nom)
                          .toUtf8());
    }
    Window1& w = ouvrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* sources = w.LBLibrarie();
    ASSERT_EQ(sources->rowCount(), w.indiceRecherche + 3);
    const auto cliquer = [sources](int ligne) {
        QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                          sources->visualItemRect(sources->item(ligne, 0)).center());
    };
    // A heading's caption is grey; a view's is white.
    const auto blancs = [sources](int ligne) {
        const QImage image = sources->viewport()->grab().toImage();
        const QRect r = sources->visualItemRect(sources->item(ligne, 0)) & image.rect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.pixelColor(x, y).lightness() > 220;
        return n;
    };
    EXPECT_EQ(blancs(0), 0);
    EXPECT_EQ(blancs(w.indiceRecherche), 0);
    for (int ligne = w.indiceRecherche + 1; ligne < sources->rowCount(); ++ligne) {
        SCOPED_TRACE(sources->item(ligne, 0)->text().toStdString());
        EXPECT_FALSE(w.EstEntete(ligne));
        EXPECT_GT(blancs(ligne), 0);
        cliquer(1);
        ASSERT_EQ(w.ModeleListe()->rowCount(), 4);
        cliquer(ligne);
        ASSERT_EQ(sources->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(sources->selectionModel()->selectedRows().first().row(), ligne);
        EXPECT_EQ(w.ModeleListe()->rowCount(), 2);
    }
    // Down from the latest additions goes over the last search, empty, and the heading to the first of them.
    cliquer(4);
    sources->setFocus();
    QTest::keyClick(sources, Qt::Key_Down);
    EXPECT_EQ(sources->currentRow(), w.indiceRecherche + 1);
    EXPECT_EQ(w.ModeleListe()->rowCount(), 2);
}

// A saved search the database cannot run (here a file with neither a name nor a criterion) is named as the
// list shows it, and told at its first count only: the recounts after each change leave it uncounted.
TEST_F(ListeFilms, ASavedSearchThatCannotRunIsToldOnceByTheNameTheListShows) {
    film("Alien", 1);
    prefs.dossierRecherches = dir.filePath("recherches");
    ASSERT_TRUE(QDir().mkpath(prefs.dossierRecherches));
    const auto ecrire = [&](const char* nom, const QByteArray& texte) {
        QFile fichier(QDir(prefs.dossierRecherches).filePath(QString("%1.XML").arg(nom)));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texte);
    };
    ecrire("HF link", "<recherche><operateur_logique>AND</operateur_logique></recherche>");
    ecrire("Zed",
           "<recherche><nom>Zed</nom><nombre_elements>1</nombre_elements>"
           "<operateur_logique>AND</operateur_logique><item><champs>TitreVF</champs><type>Texte</type>"
           "<operateur>Contient</operateur><valeur1>Al</valeur1><valeur2></valeur2></item></recherche>");
    testsupport::LogCapture journal;
    Window1& w = ouvrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* sources = w.LBLibrarie();
    ASSERT_EQ(sources->rowCount(), w.indiceRecherche + 3);
    QTableWidgetItem* zed = sources->item(w.indiceRecherche + 2, 1);
    ASSERT_NE(zed, nullptr);
    const auto alertes = [&journal] {
        return journal.lines().filter(QStringLiteral("The search 'HF link' cannot be run.")).size();
    };
    // The counts run row after row, first as the application starts them: the last row's count is made
    // after the broken search's.
    w.MaJCompteurs();
    MRT_ATTENDRE_EGAL(zed->text(), QStringLiteral("1"));
    EXPECT_EQ(alertes(), 1);
    zed->setText(QString());
    w.MaJCompteurs();
    MRT_ATTENDRE_EGAL(zed->text(), QStringLiteral("1"));
    EXPECT_EQ(alertes(), 1);
    EXPECT_TRUE(sources->item(w.indiceRecherche + 1, 1)->text().isEmpty());
}

// A press on a view shows it; dragged onto another view and released there, the list shows that view, the one
// its row's selection names, and the quick search narrows it.
TEST_F(ListeFilms, ADragInTheSourceListShowsTheViewWhereItIsReleased) {
    film("Alien", 1, "OUI");
    film("Brazil", 2, "OUI");
    film("Cube", 3);
    const struct {
        const char* nom;
        QList<int> chemin;
        int vue;
        int films;
    } cas[] = {
        {"onto the movies not seen", {2}, 2, 1},
        {"there and back", {2, 1}, 1, 3},
        {"onto the heading above", {0}, 1, 3},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Window1& w = ouvrir();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTableWidget* sources = w.LBLibrarie();
        const auto centre = [sources](int ligne) {
            return sources->visualItemRect(sources->item(ligne, 0)).center();
        };
        // The lent movies first, so that the press changes what is shown.
        QTest::mouseClick(sources->viewport(), Qt::LeftButton, {}, centre(3));
        ASSERT_EQ(w.ModeleListe()->rowCount(), 0);
        QTest::mousePress(sources->viewport(), Qt::LeftButton, {}, centre(1));
        ASSERT_EQ(w.ModeleListe()->rowCount(), 3);
        for (const int ligne : c.chemin)
            QTest::mouseMove(sources->viewport(), centre(ligne));
        QTest::mouseRelease(sources->viewport(), Qt::LeftButton, {}, centre(c.chemin.last()));
        ASSERT_EQ(sources->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(sources->selectionModel()->selectedRows().first().row(), c.vue);
        EXPECT_EQ(w.ModeleListe()->rowCount(), c.films);
        EXPECT_EQ(w.RechercheCourante(), w.RechercheLigne(c.vue));
        QTest::mouseClick(w.EFRechercheListe(), Qt::LeftButton);
        QTest::keyClicks(w.EFRechercheListe(), "e");
        EXPECT_EQ(w.ModeleListe()->rowCount(), c.vue == 2 ? 1 : 2);
    }
}

// The saved searches folder that cannot be made, and a saved search whose file the Trash refuses and that
// cannot be deleted either, are named with what failed and the system's cause.
TEST_F(ListeFilms, ASavedSearchFolderOrFileThatCannotBeMadeOrRemovedIsNamed) {
    QFile bloc(dir.filePath("bloc"));
    ASSERT_TRUE(bloc.open(QIODevice::WriteOnly));
    bloc.close();
    const struct {
        const char* nom;
        QString dossier;
        int systeme;
    } cas[] = {
        {"a file in its place", dir.filePath("bloc"), EEXIST},
        {"under a file", dir.filePath("bloc/recherches"), ENOTDIR},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        prefs.dossierRecherches = c.dossier;
        alertes.clear();
        ouvrir();
        EXPECT_EQ(alertes.join(u';').toStdString(),
                  QString(lsCommuns::kFichierIntrouvable() + QStringLiteral("\r\r") +
                          Commun::LibelleDynamique(lsPrincipal::kDossierRecherchesNonCree(),
                                                   QDir::toNativeSeparators(c.dossier),
                                                   QString::fromLocal8Bit(std::strerror(c.systeme))))
                      .toStdString());
    }

    prefs.dossierRecherches = dir.filePath("recherches");
    ASSERT_TRUE(QDir().mkpath(prefs.dossierRecherches));
    const QString chemin = QDir(prefs.dossierRecherches).filePath("Drames.XML");
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><recherche><nom>Drames</nom>"
                  "<nombre_elements>1</nombre_elements><operateur_logique>AND</operateur_logique>"
                  "<item><champs>Genre</champs><type>Texte</type><operateur>Contient</operateur>"
                  "<valeur1>Drame</valeur1><valeur2></valeur2></item></recherche>");
    fichier.close();
    alertes.clear();
    Window1& w = ouvrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(alertes.isEmpty()) << alertes.join(u';').toStdString();
    QTableWidget* sources = w.LBLibrarie();
    const int ligne = w.indiceRecherche + 1;
    ASSERT_EQ(sources->rowCount(), ligne + 1);
    // In place of the file, a folder that holds one: neither the Trash (none here) nor a deletion takes it.
    ASSERT_TRUE(QFile::remove(chemin));
    ASSERT_TRUE(QDir().mkpath(QDir(chemin).filePath("dedans")));
    QFile essai(chemin);
    ASSERT_FALSE(essai.remove());
    w.ConfirmerSuppression = [](const QString&, const QString&) { return true; };
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                      sources->visualItemRect(sources->item(ligne, 0)).center());
    ASSERT_TRUE(w.PBRemoveSmartSearch()->isEnabled());
    QTest::mouseClick(w.PBRemoveSmartSearch(), Qt::LeftButton);
    EXPECT_EQ(alertes.join(u';').toStdString(),
              Commun::LibelleDynamique(lsPrincipal::kRechercheNonSupprimee(),
                                       QDir::toNativeSeparators(chemin), essai.errorString())
                  .toStdString());
    EXPECT_EQ(sources->rowCount(), ligne + 1);
}

// A cell shows the start of a long title; Copy, from its key or from the Edit menu, takes the whole title.
TEST_F(ListeFilms, CopyTakesTheWholeCell) {
    const QString titre = QString(6000, u'x') + QStringLiteral(" end");
    QList<qint64> ids{film(titre, 1)};
    QTableView* liste = listeAuClavier(1, ids);
    ASSERT_TRUE(liste);
    const QModelIndex cellule = f->ModeleListe()->index(ligneDe(ids[0]), 1);
    ASSERT_LT(cellule.data().toString().size(), titre.size());
    liste->setCurrentIndex(cellule);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), titre);
    QGuiApplication::clipboard()->clear();
    f->ItemMenu(QStringLiteral("EditCopy"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), titre);
}

// What Orca says where it said things twice or left out a window's name: the Preferences' page button and the
// Internet search's Search button reached by Tab, the statistics' size page as it opens, the migration and
// publishing wizards as they open and as the publishing wizard goes from step to step; and where it left out
// a row's tick: the rows of the TMDb languages and of the loans as the keyboard goes through them, in English
// and in French; and where it left out the last character of a field named by a label. The keys are pressed
// on the X server's keyboard, as a user presses them.
#include "EcouteOrca.h"
#include "Orca.h"

#include "../bus/BusAccessibilite.h"
#include "app/RegistreEssai.h"
#include "core/TexteMenu.h"
#include "detailview/gui/VueDetail.h"
#include "editor/DemandesEditeur.h"
#include "emprunts/ModelePrets.h"
#include "import/ChampsImport.h"
#include "preferences/DemandePreferences.h"
#include "stats/gui/ControlesStatistiques.h"
#include "stats/gui/WStatistiques.h"
#include "support/QuandModale.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace registre;

namespace {

// How many times `texte` is said in `paroles`.
int Fois(const QStringList& paroles, const QString& texte) {
    return int(orca::detail::Simple(paroles.join(u' ')).count(orca::detail::Simple(texte)));
}

QString Joindre(const QStringList& paroles) {
    return paroles.join(QStringLiteral(" | "));
}

class RepetitionsOrca : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
    void SetUp() override {
        if (!bus::Installe() || !orca::Installe())
            GTEST_SKIP() << "no Orca or no accessibility bus: " << bus::Absence().toStdString();
        ASSERT_TRUE(bus::Disponible())
            << "the accessibility bus did not come up: " << bus::Absence().toStdString();
        RegistreEssai::SetUp();
    }

    // The program started with its films, then Orca, as on a desktop where the program starts.
    void demarrerPuisEcouter() {
        ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
        ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
        ASSERT_TRUE(orca_.Demarrer()) << orca_.Erreur().toStdString();
        orca_.Paroles();
    }

    // Presses `touche` on the X server's keyboard once what Orca had to say is said, and waits until
    // `arrive` holds: what Orca said after its echo of the key.
    QStringList apresLaTouche(const char* touche, const std::function<bool()>& arrive) {
        orca_.Paroles();
        if (!orca::detail::Touche(touche))
            return {QStringLiteral("(the key could not be pressed)")};
        orca::detail::Attendre(arrive);
        QStringList dit = orca_.Paroles();
        const QString echo = QString::fromLatin1(touche).toLower();
        qsizetype dernier = -1;
        for (qsizetype i = 0; i < dit.size(); ++i)
            if (dit.at(i).trimmed().compare(echo, Qt::CaseInsensitive) == 0)
                dernier = i;
        return dit.mid(dernier + 1);
    }

    // What Orca said (`dit`) and what it says after, until it names a link or the wait for a row is over;
    // the echo of Tab and the empty lines left out.
    QStringList jusquAuLien(QStringList dit) {
        QElapsedTimer depuis;
        depuis.start();
        while (!Joindre(dit).contains(QStringLiteral(" link")) &&
               depuis.elapsed() < orca::detail::kAttenteDeLaLigne)
            dit << orca_.Paroles();
        dit.removeIf([](const QString& p) { return p.trimmed().isEmpty() || orca::EchoDeTab(p); });
        return dit;
    }

    // The film editor opened on a new film, as the Add command opens it, read by `lire`.
    void lireLEditeurDUnNouveauFilm(const std::function<QStringList(QWidget&)>& lire) {
        lireLaFenetre(
            Fenetres::kEditeurFilm,
            [](DemandeFenetre& d) { d.Requete<DemandeEditeur>().action = QStringLiteral("Ajouter"); }, {},
            lire);
    }
    // Tab pressed until the focus comes to `cible` from another control: what Orca said at that stop.
    QStringList tabJusquA(QWidget* cible) {
        QStringList dit;
        for (int i = 0; i < 60; ++i) {
            QWidget* depuis = QApplication::focusWidget();
            dit = apresLaTouche("Tab", [depuis] { return QApplication::focusWidget() != depuis; });
            if (QApplication::focusWidget() == cible)
                return dit;
        }
        return {QStringLiteral("(Tab never came to it)")};
    }

    // What is wrong in what Orca says as Tab comes to `bouton`: its name and its role said once.
    QStringList ditUneFois(QAbstractButton* bouton, const QString& role) {
        if (!bouton)
            return {QStringLiteral("no such button")};
        const QString nom = Commun::TexteSansMarque(bouton->text());
        const QStringList dit = tabJusquA(bouton);
        if (Fois(dit, nom) != 1 || Fois(dit, role) != 1)
            return {QStringLiteral("'%1' is not said once (Orca: \"%2\")").arg(nom, Joindre(dit))};
        return {};
    }

    // What Orca says of a window as it opens, up to its first stop after Tab: Orca may come to the window
    // itself only as the focus moves in it.
    QStringList ouverture() {
        QStringList dit = orca_.Paroles();
        QWidget* depuis = QApplication::focusWidget();
        orca::detail::Touche("Tab");
        orca::detail::Attendre([depuis] { return QApplication::focusWidget() != depuis; });
        dit << orca_.Paroles();
        dit.removeIf([](const QString& p) { return orca::EchoDeTab(p); });
        return dit;
    }

    // What is wrong in what Orca says in `vue`, a list whose rows have a tick and which has the focus: as the
    // focus came (`arrivee`, when heard) and after Down (Up on its last row), the row it stands on with all
    // its texts and its tick's state; after Space, the row's name (its first text, else the text of column
    // `nomme`) with the new state. Space again puts the tick back.
    QStringList cocheMalDite(QAbstractItemView* vue, const QStringList& arrivee = {}, int nomme = -1) {
        auto* table = qobject_cast<QTableView*>(vue);
        if (!table || QApplication::focusWidget() != vue || !vue->currentIndex().isValid() ||
            vue->model()->rowCount() < 2)
            return {QStringLiteral("the list has not the focus on a row of two or more")};
        const QString nom = vue->objectName();
        const auto coche = [vue] {
            const QModelIndex courant = vue->currentIndex();
            for (int c = 0; c < vue->model()->columnCount(); ++c)
                if (courant.siblingAtColumn(c).flags() & Qt::ItemIsUserCheckable)
                    return courant.siblingAtColumn(c);
            return QModelIndex();
        };
        const auto etatDit = [](const QModelIndex& tick, const QString& dit) {
            return tick.data(Qt::CheckStateRole).toInt() == Qt::Checked
                       ? orca::detail::DitSeul(dit, QStringLiteral("checked"))
                       : dit.contains(QStringLiteral("not checked"));
        };
        // The texts the current row shows, in the order of its columns.
        const auto textes = [table] {
            QStringList t;
            for (int place = 0; place < table->model()->columnCount(); ++place) {
                const int c = table->horizontalHeader()->logicalIndex(place);
                const QString texte =
                    orca::detail::Simple(table->currentIndex().siblingAtColumn(c).data().toString());
                if (!table->isColumnHidden(c) && !texte.isEmpty())
                    t << texte;
            }
            return t;
        };
        QStringList problemes;
        const auto ligneDite = [&](const QStringList& paroles, const QString& quand) {
            const QString dit = orca::detail::Simple(Joindre(paroles));
            if (!coche().isValid() || textes().isEmpty()) {
                problemes << QStringLiteral("'%1': its row has no tick or no text").arg(nom);
                return;
            }
            for (const QString& t : textes())
                if (!dit.contains(t))
                    problemes << QStringLiteral("'%1': %2, the row's '%3' is not said (Orca: \"%4\")")
                                     .arg(nom, quand, t, dit);
            if (!etatDit(coche(), dit))
                problemes << QStringLiteral("'%1': %2, the tick of '%3' is not said (Orca: \"%4\")")
                                 .arg(nom, quand, textes().value(0), dit);
        };
        if (!arrivee.isEmpty())
            ligneDite(arrivee, QStringLiteral("as the focus came"));
        const int depart = vue->currentIndex().row();
        const bool bas = depart + 1 < vue->model()->rowCount();
        ligneDite(apresLaTouche(bas ? "Down" : "Up", [&] { return vue->currentIndex().row() != depart; }),
                  bas ? QStringLiteral("after Down") : QStringLiteral("after Up"));
        const QString texte =
            nomme >= 0 ? orca::detail::Simple(vue->currentIndex().siblingAtColumn(nomme).data().toString())
                       : textes().value(0);
        for (int fois = 0; fois < 2 && coche().isValid(); ++fois) {
            const QPersistentModelIndex tick = coche();
            const int avant = tick.data(Qt::CheckStateRole).toInt();
            const QString dit = orca::detail::Simple(Joindre(
                apresLaTouche("space", [&] { return tick.data(Qt::CheckStateRole).toInt() != avant; })));
            if (!dit.contains(texte) || !etatDit(tick, dit))
                problemes << QStringLiteral(
                                 "'%1': after Space, '%2' is not said with its new tick (Orca: \"%3\")")
                                 .arg(nom, texte, dit);
        }
        return problemes;
    }

    orca::Lecteur orca_;
};

} // namespace

// The pressed page button of the Preferences' toolbar says its name once: a tooltip that repeats it is no
// description of its own.
TEST_P(RepetitionsOrca, LeBoutonDeLaPageSeNommeUneFois) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kPreferences, {}, {}, [&](QWidget& w) {
        QToolButton* page = nullptr;
        for (QToolButton* b : w.findChildren<QToolButton*>())
            if (b->isCheckable() && b->isChecked() && b->isVisible())
                page = b;
        return ditUneFois(page, QStringLiteral("radio button"));
    });
}

// Tab from the keyword field to the Search button: Orca says "Search" once, not once more for the stack the
// button lies in, which Qt would name after its group box.
TEST_P(RepetitionsOrca, LeBoutonRechercherSeNommeUneFois) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kRechercheInternet, {}, {}, [&](QWidget& w) {
        return ditUneFois(w.findChild<QPushButton*>(QStringLiteral("PBGo")), QStringLiteral("push button"));
    });
}

// The statistics open on the size of the database: its additional information (the file's size) is said
// once among the window's texts.
TEST_P(RepetitionsOrca, LaTailleDuFichierSeDitUneFois) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kStatistiques, {}, {}, [&](QWidget& w) {
        auto* pages = w.findChild<QStackedWidget*>();
        QLabel* taille = nullptr;
        for (QLabel* l : pages ? pages->currentWidget()->findChildren<QLabel*>() : QList<QLabel*>())
            if (l->wordWrap() && l->isVisible())
                taille = l;
        if (!taille || taille->text().isEmpty())
            return QStringList{QStringLiteral("no size page with its information")};
        const QStringList dit = ouverture();
        if (Fois(dit, taille->text()) != 1)
            return QStringList{QStringLiteral("'%1' is not said once (Orca: \"%2\")")
                                   .arg(orca::detail::Simple(taille->text()), Joindre(dit))};
        return QStringList();
    });
}

// The migration wizard opens with its title, its heading band's, said.
TEST_P(RepetitionsOrca, LAssistantDeMigrationSOuvreSurSonTitre) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kMigration, {}, {}, [&](QWidget& w) {
        const QStringList dit = ouverture();
        if (Fois(dit, w.windowTitle()) < 1)
            return QStringList{
                QStringLiteral("'%1' is not said (Orca: \"%2\")").arg(w.windowTitle(), Joindre(dit))};
        return QStringList();
    });
}

// The publishing wizard opens with its title and its first step's heading said, the heading once; Space on
// Next, then on Back, says the heading of the step it shows.
TEST_P(RepetitionsOrca, LAssistantDePublicationNommeChaqueEtape) {
    site_.repondre = &repondreCommeLeSite;
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    publierVers(site_.Adresse());
    QStringList problemes;
    lireLaFenetre(Fenetres::kPublier, {}, {}, [&](QWidget& publication) {
        auto* publier = publication.findChild<QPushButton*>(QStringLiteral("PBPublier"));
        orca::detail::Attendre([publier] { return publier->isEnabled(); });
        auto* reglages = publication.findChild<QPushButton*>(QStringLiteral("PBModifierReglages"));
        if (!reglages)
            return QStringList{QStringLiteral("no button to open the wizard")};
        // Opened by its button, left by Escape.
        const Issue assistant = passer(
            {[reglages] { QTest::mouseClick(reglages, Qt::LeftButton); },
             {},
             Sortie::Echap,
             [&](QWidget& a) {
                 orca::detail::Attendre([&a] { return QApplication::activeWindow() == &a; });
                 auto* etapes = a.findChild<QStackedWidget*>(QStringLiteral("PagePanel1"));
                 auto* suivant = a.findChild<QPushButton*>(QStringLiteral("PBSuivant"));
                 auto* precedent = a.findChild<QPushButton*>(QStringLiteral("PBPrecedent"));
                 ASSERT_TRUE(etapes && suivant && precedent);
                 const auto titre = [etapes](int i) {
                     for (QLabel* l : etapes->widget(i)->findChildren<QLabel*>())
                         if (l->objectName().startsWith(QLatin1String("STEtape")))
                             return l->text();
                     return QString();
                 };
                 QStringList dit = ouverture();
                 if (Fois(dit, a.windowTitle()) < 1 || Fois(dit, titre(0)) != 1)
                     problemes << QStringLiteral("on opening, '%1' and once '%2' are not said (Orca: \"%3\")")
                                      .arg(a.windowTitle(), titre(0), Joindre(dit));
                 const auto presser = [&](QPushButton* bouton, int etape) {
                     tabJusquA(bouton);
                     dit = apresLaTouche("space", [&] { return etapes->currentIndex() == etape; });
                     if (Fois(dit, titre(etape)) != 1)
                         problemes << QStringLiteral("%1 to step %2: '%3' is not said once (Orca: \"%4\")")
                                          .arg(bouton->objectName())
                                          .arg(etape + 1)
                                          .arg(titre(etape), Joindre(dit));
                 };
                 presser(suivant, 1);
                 presser(suivant, 2);
                 presser(precedent, 1);
             },
             {}});
        if (assistant.classe != QLatin1String("WAssistantPublication") || !assistant.partie)
            problemes << QStringLiteral("the wizard did not open and leave by Escape");
        return QStringList();
    });
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"\n").toStdString();
}

// In a list whose rows have a tick (the TMDb languages of the Preferences, the loans), the row that Tab or an
// arrow comes to is said with its texts and its tick's state, and Space says the row (a loan by its title)
// with its new state, not the tick column's heading.
TEST_P(RepetitionsOrca, LaLigneSeDitAvecSaCoche) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(
        Fenetres::kPreferences,
        [](DemandeFenetre& d) { d.Requete<DemandePreferences>().page = Fenetres::kPagePreferencesScripts; },
        {},
        [&](QWidget& w) {
            auto* langues = w.findChild<QAbstractItemView*>(QStringLiteral("LBTMDB"));
            if (!langues)
                return QStringList{QStringLiteral("no list of languages")};
            const QStringList arrivee = tabJusquA(langues);
            return cocheMalDite(langues, arrivee);
        });
    lireLaFenetre(Fenetres::kEmprunts, {}, {}, [&](QWidget& w) {
        auto* prets = w.findChild<QAbstractItemView*>(QStringLiteral("LBemprunts"));
        orca::detail::Attendre([prets] { return !prets || QApplication::focusWidget() == prets; });
        return cocheMalDite(prets, {}, ModelePrets::Titre);
    });
    // The import's preview of a file read, an XML file and a CSV one, which takes the focus as it shows.
    for (const char* format : {"XML", "CSV"}) {
        SCOPED_TRACE(format);
        lireLaFenetre(Fenetres::kImporter, {}, {}, [&](QWidget& w) {
            const QString f = QString::fromLatin1(format);
            auto* onglets = w.findChild<QTabWidget*>(QStringLiteral("TabPanelImport"));
            auto* films =
                w.findChild<QPushButton*>(QStringLiteral("PB") + f + QStringLiteral("ImporterFilms"));
            auto* suivant = w.findChild<QPushButton*>(QStringLiteral("PBOk"));
            auto* apercu = w.findChild<QAbstractItemView*>(QStringLiteral("LBImport"));
            if (!onglets || !films || !suivant || !apercu)
                return QStringList{QStringLiteral("no tabs, movies file button, Next button or preview")};
            onglets->setCurrentIndex(f == QLatin1String("XML") ? 0 : 1);
            testsupport::QuandModale<QFileDialog>([f](QFileDialog* d) {
                d->selectFile(QStringLiteral(MRT_TEST_DATA "/import/films.") + f.toLower());
                static_cast<QDialog*>(d)->accept();
            });
            QTest::mouseClick(films, Qt::LeftButton);
            QTest::mouseClick(suivant, Qt::LeftButton);
            orca::detail::Attendre(
                [apercu] { return apercu->isVisible() && apercu->model()->rowCount() >= 2; });
            const QStringList arrivee =
                QApplication::focusWidget() == apercu ? QStringList() : tabJusquA(apercu);
            return cocheMalDite(apercu, arrivee, 2 + int(ChampsFilm::Table().Slot(u"TitreVF")));
        });
    }
}

// A file chosen in the import window from the keyboard alone, its name typed in the chooser and Return: the
// import window has the keyboard again, and Orca says the button the focus is back on.
TEST_P(RepetitionsOrca, LeFichierChoisiAuClavierRendLeClavierALImport) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kImporter, {}, {}, [&](QWidget& w) {
        auto* onglets = w.findChild<QTabWidget*>(QStringLiteral("TabPanelImport"));
        auto* films = w.findChild<QPushButton*>(QStringLiteral("PBCSVImporterFilms"));
        if (!onglets || !films)
            return QStringList{QStringLiteral("no tabs or movies file button")};
        onglets->setCurrentIndex(1);
        tabJusquA(films);
        bool tape = false;
        QTimer veille;
        QObject::connect(&veille, &QTimer::timeout, [&] {
            if (!qobject_cast<QFileDialog*>(QApplication::activeWindow()))
                return;
            veille.stop();
            tape = QProcess::execute(QStringLiteral("/usr/bin/xdotool"),
                                     {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                      QStringLiteral(MRT_TEST_DATA "/import/films.csv")}) == 0 &&
                   orca::detail::Touche("Return");
        });
        veille.start(20);
        // Bounded only for the failure, where the keyboard never comes back.
        QElapsedTimer depuis;
        depuis.start();
        const QStringList dit = apresLaTouche("space", [&] {
            return (tape && QApplication::activeWindow() == &w && QApplication::focusWidget() == films) ||
                   depuis.elapsed() > 60000;
        });
        if (!tape)
            return QStringList{QStringLiteral("the file's name could not be typed")};
        if (QApplication::activeWindow() != &w || QApplication::focusWidget() != films)
            return QStringList{QStringLiteral("the import window has not the keyboard back: ") +
                               Joindre(dit)};
        const QStringList apres = jusquAuLien(dit);
        if (!Joindre(apres).contains(QStringLiteral("push button")) &&
            !Joindre(apres).contains(QStringLiteral("bouton")))
            return QStringList{QStringLiteral("the button is not said: ") + Joindre(apres)};
        return QStringList();
    });
}

INSTANTIATE_TEST_SUITE_P(Langues, RepetitionsOrca, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

// The statistics' chart takes no focus: Down in the type list to a chart says the row with the figures its
// legend shows, once, however long the count takes beside Orca; Down to the next chart says that chart's
// own figures and none of the last one's.
TEST_P(RepetitionsOrca, LeGraphiqueChoisiDitSesChiffres) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kStatistiques, {}, {}, [&](QWidget& w) {
        auto* stats = dynamic_cast<WStatistiques*>(&w);
        if (!stats)
            return QStringList{QStringLiteral("no statistics window")};
        LBSelectionStatistiques* liste = stats->Liste();
        // Each legend line as the label gives it to a screen reader: its text without the direction marks.
        const auto legende = [stats] {
            QStringList l;
            for (int i = 0; i <= 10; ++i)
                if (!stats->STLegende(i)->isHidden())
                    l << stats->STLegende(i)->accessibleName();
            return l;
        };
        QStringList problemes;
        tabJusquA(liste);
        QStringList avant;
        for (const int ligne : {2, 3}) {
            const QStringList dit = apresLaTouche(
                "Down", [&] { return liste->LigneSelectionnee() == ligne && !stats->Occupee(); });
            const QString nom = liste->item(ligne, 0)->text();
            const QStringList lignes = legende();
            if (lignes.isEmpty())
                problemes << QStringLiteral("'%1' shows no legend").arg(nom);
            for (const QString& l : lignes)
                if (Fois(dit, l) != 1)
                    problemes << QStringLiteral("Down to '%1': '%2' is not said once (Orca: \"%3\")")
                                     .arg(nom, l, Joindre(dit));
            for (const QString& l : avant)
                if (!lignes.contains(l) && Fois(dit, l) > 0)
                    problemes << QStringLiteral("Down to '%1': the last chart's '%2' is said (Orca: \"%3\")")
                                     .arg(nom, l, Joindre(dit));
            if (Fois(dit, nom) < 1)
                problemes << QStringLiteral("Down to '%1': its name is not said (Orca: \"%2\")")
                                 .arg(nom, Joindre(dit));
            avant = lignes;
        }
        return problemes;
    });
}

// The Preferences' list of the fields a column setting shows: the row that Tab or an arrow comes to is said
// with its field's label and its tick's state, and Space says the label with the new state, not the tick
// column's heading.
TEST_P(RepetitionsOrca, LeChampDesColonnesSeDitAvecSaCoche) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(
        Fenetres::kPreferences,
        [](DemandeFenetre& d) { d.Requete<DemandePreferences>().page = Fenetres::kPagePreferencesColonnes; },
        {},
        [&](QWidget& w) {
            auto* champs = w.findChild<QAbstractItemView*>(QStringLiteral("LBListeChamps"));
            if (!champs)
                return QStringList{QStringLiteral("no list of fields")};
            const QStringList arrivee = tabJusquA(champs);
            return cocheMalDite(champs, arrivee);
        });
}

// The context menu of the source list and of the film list, from the keyboard: Shift+F10 on a row says the
// menu's first entry as the menu opens; Escape says the row (the current film's title) again as the focus
// comes back to the list. Shift+Tab comes to the source list, then Tab to the film list, neither through the
// detail page, where Tab moves among the page's elements.
TEST_P(RepetitionsOrca, LeMenuDeLaListeSeDitEtRendLaLigne) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    QStringList problemes;
    const struct {
        QAbstractItemView* liste;
        const char* touche;
    } cas[] = {{fenetre().LBLibrarie(), "shift+Tab"}, {fenetre().LBListe(), "Tab"}};
    for (const auto& [liste, touche] : cas) {
        const QString nom = liste->objectName();
        for (int i = 0; i < 20 && QApplication::focusWidget() != liste; ++i) {
            QWidget* depuis = QApplication::focusWidget();
            apresLaTouche(touche, [depuis] { return QApplication::focusWidget() != depuis; });
        }
        ASSERT_EQ(QApplication::focusWidget(), liste) << nom.toStdString();
        ASSERT_TRUE(liste->currentIndex().isValid()) << nom.toStdString();
        const QString ligne = orca::detail::TexteDeLaLigne(liste);
        // What Orca says until `attendu` is said; a text never said ends the wait at the bound.
        const auto entendre = [this](const QString& attendu) {
            QStringList dit = orca_.Paroles();
            QElapsedTimer depuis;
            depuis.start();
            while (Fois(dit, attendu) < 1 && depuis.elapsed() < orca::detail::kAttenteDeLaLigne)
                dit << orca_.Paroles();
            return dit;
        };
        // Escape's release, which the case waits for: the screen reader's bridge holds each key until the
        // reader lets it through, then hands it to the control it was pressed in, the menu or, once the menu
        // is closed, the list. A key it still holds when its control is deleted or the program ends is lost
        // and never freed. Filters on the controls see it once it is on its way.
        orca::detail::SuiviDeLaTouche echap(Qt::Key_Escape);
        liste->installEventFilter(&echap);
        // The menu runs its own loop: what it says is heard, and it is closed, from a timer that runs there.
        bool ouvert = false, ferme = false;
        QTimer veille;
        veille.setInterval(20);
        QObject::connect(&veille, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            veille.stop();
            ouvert = true;
            QString premiere;
            for (QAction* a : menu->actions())
                if (premiere.isEmpty() && !a->isSeparator() && a->isEnabled() && a->isVisible())
                    premiere = orca::detail::Simple(Commun::TexteSansMarque(a->text()));
            const QStringList dit = entendre(premiere);
            if (premiere.isEmpty() || Fois(dit, premiere) < 1)
                problemes << QStringLiteral(
                                 "'%1': Shift+F10, its menu's first entry '%2' is not said (Orca: \"%3\")")
                                 .arg(nom, premiere, Joindre(dit));
            orca::detail::SuiviDeLaTouche echapAuMenu(Qt::Key_Escape);
            menu->installEventFilter(&echapAuMenu);
            if (!orca::detail::Touche("Escape"))
                problemes << QStringLiteral("'%1': Escape could not be pressed in its menu").arg(nom);
            orca::detail::Attendre([menu] { return !menu->isVisible(); });
            // The menu is deleted as soon as its loop returns: it stays until its key is handed on.
            orca::detail::Attendre([&] { return echapAuMenu.relachee || echap.relachee; });
            menu->removeEventFilter(&echapAuMenu);
            ferme = true;
        });
        // A key that opens no menu comes back up to the list.
        orca::detail::SuiviDeLaTouche relache(Qt::Key_F10);
        liste->installEventFilter(&relache);
        orca_.Paroles();
        veille.start();
        ASSERT_TRUE(orca::detail::Touche("shift+F10"));
        orca::detail::Attendre([&] { return ferme || (!ouvert && relache.relachee); });
        veille.stop();
        liste->removeEventFilter(&relache);
        if (!ouvert) {
            problemes << QStringLiteral("'%1': Shift+F10 opened no menu").arg(nom);
            continue;
        }
        orca::detail::Attendre([liste] { return QApplication::focusWidget() == liste; });
        liste->removeEventFilter(&echap);
        const QStringList dit = entendre(ligne);
        if (Fois(dit, ligne) < 1)
            problemes << QStringLiteral("'%1': Escape, the row '%2' is not said again (Orca: \"%3\")")
                             .arg(nom, ligne, Joindre(dit));
    }
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"\n").toStdString();
}

// Tab from the film list into the detail page, and Shift+Tab from the source list: Orca says the page's
// element that has the focus (its first link, its last one), not the page alone.
TEST_P(RepetitionsOrca, LaPageDeDetailDitSonLienAuFocus) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    const struct {
        QAbstractItemView* depart;
        const char* touche;
    } cas[] = {{fenetre().LBListe(), "Tab"}, {fenetre().LBLibrarie(), "shift+Tab"}};
    for (const auto& [depart, touche] : cas) {
        SCOPED_TRACE(touche);
        // Tab inside the page goes from element to element: the list is given the focus as Tab gives it.
        depart->setFocus(Qt::TabFocusReason);
        orca::detail::Attendre([depart] { return QApplication::focusWidget() == depart; });
        const QStringList dit =
            jusquAuLien(apresLaTouche(touche, [depart] { return QApplication::focusWidget() != depart; }));
        // The last thing said is the focused element's name and role.
        ASSERT_FALSE(dit.isEmpty());
        EXPECT_TRUE(dit.last().contains(QStringLiteral(" link"))) << Joindre(dit).toStdString();
    }
}

// A dialog over the main window left by Escape while the detail page had the focus: back in the main window,
// Orca says the page's link that has the focus again, not an unnamed object.
TEST_P(RepetitionsOrca, LaPageRetrouveeApresUnDialogueDitSonLien) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    QAbstractItemView* liste = fenetre().LBListe();
    liste->setFocus(Qt::TabFocusReason);
    orca::detail::Attendre([liste] { return QApplication::focusWidget() == liste; });
    const QStringList entree =
        jusquAuLien(apresLaTouche("Tab", [liste] { return QApplication::focusWidget() != liste; }));
    ASSERT_FALSE(entree.isEmpty());
    ASSERT_TRUE(entree.last().contains(QStringLiteral(" link"))) << Joindre(entree).toStdString();
    QWidget* page = QApplication::focusWidget();
    QDialog dialogue(&fenetre());
    dialogue.setWindowTitle(QStringLiteral("Dialogue"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialogue);
    ok->setDefault(true);
    dialogue.show();
    dialogue.activateWindow();
    orca::detail::Attendre([&dialogue] { return QApplication::activeWindow() == &dialogue; });
    const QStringList dit = jusquAuLien(apresLaTouche("Escape", [&] {
        return !dialogue.isVisible() && QApplication::activeWindow() == &fenetre() &&
               QApplication::focusWidget() == page;
    }));
    ASSERT_FALSE(dit.isEmpty());
    EXPECT_TRUE(dit.last().contains(QStringLiteral(" link"))) << Joindre(dit).toStdString();
}

// Back in the film list, Down goes to another film: Tab into that film's page, and Tab again inside it,
// says each element the focus comes to, not the page alone or the element before.
TEST_P(RepetitionsOrca, LaPageDUnAutreFilmDitChaqueLien) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    QAbstractItemView* liste = fenetre().LBListe();
    orca::detail::Attendre([&] { return fenetre().HTMLViewerDetail()->findChild<VueDetail*>() != nullptr; });
    VueDetail* vue = fenetre().HTMLViewerDetail()->findChild<VueDetail*>();
    const auto pageLue = [vue] { return !vue->Fichier().isEmpty() && !vue->page()->isLoading(); };
    orca::detail::Attendre(pageLue);
    QStringList problemes;
    for (int film = 0; film < 2; ++film) {
        liste->setFocus(Qt::TabFocusReason);
        orca::detail::Attendre([liste] { return QApplication::focusWidget() == liste; });
        if (film > 0) {
            // The other film's page, drawn whole, before Tab.
            int pages = 0;
            const QMetaObject::Connection suivi =
                QObject::connect(vue, &VueDetail::loadFinished, [&pages] { ++pages; });
            apresLaTouche("Down", [&pages] { return pages > 0; });
            QObject::disconnect(suivi);
            orca::detail::Attendre(pageLue);
        }
        QStringList dit =
            jusquAuLien(apresLaTouche("Tab", [liste] { return QApplication::focusWidget() != liste; }));
        if (dit.isEmpty() || !dit.last().contains(QStringLiteral(" link")))
            problemes << QStringLiteral("film %1, Tab into the page: %2").arg(film).arg(Joindre(dit));
        const QString avant = dit.value(dit.size() - 1);
        dit = jusquAuLien(apresLaTouche("Tab", [] { return true; }));
        if (dit.isEmpty() || !dit.last().contains(QStringLiteral(" link")) || dit.last() == avant)
            problemes << QStringLiteral("film %1, Tab in the page: %2").arg(film).arg(Joindre(dit));
    }
    EXPECT_TRUE(problemes.isEmpty()) << problemes.join(u"\n").toStdString();
}

// Tab to a field of the film editor that a label names says its whole text as selected: the last character
// of a year, a price or an accented title is not left out.
TEST_P(RepetitionsOrca, LeChampSeDitEnEntier) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLEditeurDUnNouveauFilm([&](QWidget& w) {
        struct Cas {
            const char* champ;
            int page;
            QString texte;
        };
        const Cas cas[] = {
            {"EFTitreVF", 0, QStringLiteral("L'chanson cœur château été")},
            {"EFAnnee", 0, QStringLiteral("2013")},
            {"EFDuree", 0, QStringLiteral("81")},
            {"EFPrixAchat", 3, QStringLiteral("24,07")},
        };
        auto* onglets = w.findChild<QTabWidget*>(QStringLiteral("TabPanel1"));
        if (!onglets)
            return QStringList{QStringLiteral("no pages")};
        QStringList problemes;
        for (const Cas& c : cas) {
            auto* champ = w.findChild<QLineEdit*>(QString::fromLatin1(c.champ));
            if (!champ) {
                problemes << QStringLiteral("no field %1").arg(QString::fromLatin1(c.champ));
                continue;
            }
            onglets->setCurrentIndex(c.page);
            champ->setText(c.texte);
            const QString dit = orca::detail::Simple(Joindre(tabJusquA(champ)));
            if (!dit.contains(c.texte + QStringLiteral(" selected")))
                problemes << QStringLiteral("'%1': '%2 selected' is not said (Orca: \"%3\")")
                                 .arg(QString::fromLatin1(c.champ), c.texte, dit);
        }
        return problemes;
    });
}

// A menu that can be typed into, the film editor's genre and the lend dialog's borrower (which keeps the
// letter case typed): Down and Up, the list closed, say each new choice as the field shows it.
TEST_P(RepetitionsOrca, LeMenuSaisissableDitChaqueChoix) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    const auto choixMalDits = [&](QComboBox* menu) {
        QStringList problemes;
        for (const char* touche : {"Down", "Down", "Up"}) {
            const QString avant = menu->currentText();
            const QStringList dit =
                apresLaTouche(touche, [menu, avant] { return menu->currentText() != avant; });
            const QString choix = orca::detail::Simple(menu->currentText());
            if (menu->currentText() == avant)
                problemes << QStringLiteral("%1 did not change the choice").arg(QLatin1String(touche));
            else if (!orca::detail::Simple(Joindre(dit)).contains(choix))
                problemes << QStringLiteral("%1: '%2' is not said (Orca: \"%3\")")
                                 .arg(QLatin1String(touche), choix, Joindre(dit));
        }
        return problemes;
    };
    const auto menuDe = [](QWidget& w, const char* nom) -> QComboBox* {
        auto* menu = w.findChild<QComboBox*>(QLatin1String(nom));
        return menu && menu->isEditable() && menu->count() >= 3 ? menu : nullptr;
    };
    lireLEditeurDUnNouveauFilm([&](QWidget& w) {
        QComboBox* menu = menuDe(w, "CBGenre");
        if (!menu)
            return QStringList{QStringLiteral("no genre menu that can be typed into with three choices")};
        tabJusquA(menu);
        return choixMalDits(menu);
    });
    lireLaFenetre(Fenetres::kPreterFilm, remplir(Fenetres::kPreterFilm), {}, [&](QWidget& w) {
        QComboBox* menu = menuDe(w, "CBEmprunteur");
        if (!menu)
            return QStringList{QStringLiteral("no borrower menu that can be typed into with three choices")};
        orca::detail::Attendre([menu] { return menu->hasFocus(); });
        return choixMalDits(menu);
    });
}

// The loans window's History button turns to the history page: the list that takes the focus there is
// said as it comes, and so is the control Back brings the focus back to.
TEST_P(RepetitionsOrca, LaPageDeLHistoriqueDitSaListe) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    lireLaFenetre(Fenetres::kEmprunts, {}, {}, [&](QWidget& w) {
        auto* historique = w.findChild<QPushButton*>(QStringLiteral("PBHistorique"));
        auto* retour = w.findChild<QPushButton*>(QStringLiteral("PBRetour"));
        auto* liste = w.findChild<QAbstractItemView*>(QStringLiteral("LBHistorique"));
        auto* prets = w.findChild<QAbstractItemView*>(QStringLiteral("LBemprunts"));
        if (!historique || !retour || !liste || !prets)
            return QStringList{QStringLiteral("no History button, Back button or lists")};
        QStringList problemes;
        tabJusquA(historique);
        QStringList dit = apresLaTouche("space", [liste] { return liste->isVisible() && liste->hasFocus(); });
        if (Fois(dit, liste->accessibleName()) < 1)
            problemes << QStringLiteral("History: the list '%1' is not said (Orca: \"%2\")")
                             .arg(liste->accessibleName(), Joindre(dit));
        orca::detail::Attendre([retour] { return retour->isEnabled(); });
        tabJusquA(retour);
        dit = apresLaTouche("space", [prets] {
            return prets->isVisible() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->isVisible();
        });
        const QWidget* focus = QApplication::focusWidget();
        const auto* bouton = qobject_cast<const QAbstractButton*>(focus);
        const QString nom = bouton ? Commun::TexteSansMarque(bouton->text()) : focus->accessibleName();
        if (Fois(dit, nom) < 1)
            problemes << QStringLiteral("Back: '%1', where the focus went, is not said (Orca: \"%2\")")
                             .arg(nom, Joindre(dit));
        return problemes;
    });
}

// A stack of pages only lays them out: Orca says no "layered pane" as the loans window opens, nor as Tab
// comes to the film editor's tab bar and from there into its page, nor as Ctrl+Tab goes from page to page,
// where each page's name is said.
TEST_P(RepetitionsOrca, LaPileDesPagesNeSeDitPas) {
    ASSERT_NO_FATAL_FAILURE(demarrerPuisEcouter());
    const auto pileDite = [](const QString& quand, const QStringList& dit) {
        return orca::detail::DitUnePile(Joindre(dit))
                   ? QStringList{QStringLiteral("%1, a stack of pages is said (Orca: \"%2\")")
                                     .arg(quand, Joindre(dit))}
                   : QStringList();
    };
    lireLaFenetre(Fenetres::kEmprunts, {}, {}, [&](QWidget& w) {
        auto* prets = w.findChild<QAbstractItemView*>(QStringLiteral("LBemprunts"));
        orca::detail::Attendre([prets] { return !prets || QApplication::focusWidget() == prets; });
        return pileDite(QStringLiteral("opening the loans"), ouverture());
    });
    lireLEditeurDUnNouveauFilm([&](QWidget& w) {
        auto* onglets = w.findChild<QTabWidget*>(QStringLiteral("TabPanel1"));
        auto* annee = w.findChild<QLineEdit*>(QStringLiteral("EFAnnee"));
        if (!onglets || !annee || onglets->count() < 2)
            return QStringList{QStringLiteral("no pages or no year field")};
        QStringList problemes = pileDite(QStringLiteral("Tab to the tab bar"), tabJusquA(onglets->tabBar()));
        onglets->setCurrentIndex(0);
        problemes << pileDite(QStringLiteral("Tab into the first page"), tabJusquA(annee));
        for (int fois = 1; fois < onglets->count(); ++fois) {
            // From a control that leaves Ctrl+Tab to the tab widget (a combo box would take it).
            if (!orca::detail::LaisseCtrlTab(QApplication::focusWidget()))
                for (QWidget* c : onglets->currentWidget()->findChildren<QWidget*>())
                    if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
                        orca::detail::LaisseCtrlTab(c)) {
                        c->setFocus(Qt::TabFocusReason);
                        break;
                    }
            const int depart = onglets->currentIndex();
            // The key's release, wherever it comes, once its press was handled (the last Tab's may come
            // after the focus moved).
            struct : QObject {
                bool relachee = false;
                bool eventFilter(QObject*, QEvent* e) override {
                    if (e->type() != QEvent::KeyRelease)
                        return false;
                    const auto* k = static_cast<QKeyEvent*>(e);
                    relachee =
                        relachee || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ControlModifier));
                    return false;
                }
            } relache;
            qApp->installEventFilter(&relache);
            const QStringList dit = apresLaTouche(
                "ctrl+Tab", [&] { return onglets->currentIndex() != depart || relache.relachee; });
            qApp->removeEventFilter(&relache);
            if (onglets->currentIndex() == depart) {
                problemes
                    << QStringLiteral("Ctrl+Tab did not change the page (Orca: \"%1\")").arg(Joindre(dit));
                break;
            }
            const QString nom = Commun::TexteSansMarque(onglets->tabText(onglets->currentIndex()));
            problemes << pileDite(QStringLiteral("Ctrl+Tab to '%1'").arg(nom), dit);
            if (Fois(dit, nom) < 1)
                problemes << QStringLiteral("Ctrl+Tab to '%1': its name is not said (Orca: \"%2\")")
                                 .arg(nom, Joindre(dit));
        }
        return problemes;
    });
}

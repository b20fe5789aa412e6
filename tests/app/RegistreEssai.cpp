#include "RegistreEssai.h"

#include "editor/DemandesEditeur.h"
#include "scripts/VerificationScripts.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/DemandeRechercheAvancee.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QHash>
#include <QMenu>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace registre {

namespace {
// QObject::isSignalConnected, reached from outside the object.
struct Connexions : QObject {
    using QObject::isSignalConnected;
};
bool branche(const QObject* objet, const QMetaMethod& signal) {
    return (objet->*(&Connexions::isSignalConnected))(signal);
}

// The button that Return presses in each window, as its form makes it the default (several names: the
// default of each page or state the window is left in). Every window must be listed.
const QHash<QString, QStringList> kBoutonsParDefaut{
    {"WAPropos", {"PushButton1"}},
    {"WAffiche", {"PushButton1"}},
    {"WAssistantPublication", {"PBSuivant"}},
    {"WBackup", {"PBOk"}},
    {"WEdition", {"PBOk"}},
    {"WEditionMultiple", {"PBOK"}},
    // With no film ticked, Cancel is the loans window's default; OK once a film is ticked; Back on the
    // history page.
    {"WEmprunts", {"PBValider", "PBAnnuler", "PBRetour"}},
    {"WExporter", {"PBOk"}},
    {"WExporterOld", {"PBExporter"}},
    {"WGestionScripts", {"PBOK", "PBAnnulerFermer"}},
    {"WImporter", {"PBOk"}},
    {"WImprimer", {"PBImprimer"}},
    {"WJaquette", {"PBImprimer"}},
    {"WJaquettePerso", {"PBOK"}},
    {"WMigrationSandbox", {"PBMigrer", "PBFermer"}},
    {"WMobile", {"PBSuivant", "PBFermer"}},
    {"WNouvelleVersion", {"PBTelecharger"}},
    {"WPrefs3", {"PBOK"}},
    {"WPrefs_Assistant", {"PBSuivant"}},
    {"WPreterFilm", {"PBOK"}},
    {"WPublier", {"PBPublier"}},
    {"WRechercheInternet", {"PBGo"}},
    {"WRechercheVersion", {"PBAnnuler", "PBFermer"}},
    {"WRenommerEmprunteur", {"PBRenommer"}},
    {"WSiteWeb", {"PBOK"}},
    {"WSmartFolder", {"PBOK"}},
    {"WSortirFilm", {"PBOK"}},
    {"WStatistiques", {"PBOK"}},
    {"WUpdateDatabase", {"PBOk"}},
    {"WUpdatePath", {"PBOk"}},
};

} // namespace

// The push buttons and radio buttons of `fenetre` that nothing listens to: pressing them would do nothing.
// A radio button whose state is only read when the window's job starts or its OK is pressed is named in
// `lues`.
QStringList nonBranches(const QWidget& fenetre, const QStringList& lues) {
    QStringList muets;
    const QMetaMethod signaux[] = {QMetaMethod::fromSignal(&QAbstractButton::clicked),
                                   QMetaMethod::fromSignal(&QAbstractButton::pressed),
                                   QMetaMethod::fromSignal(&QAbstractButton::released),
                                   QMetaMethod::fromSignal(&QAbstractButton::toggled)};
    for (const QAbstractButton* b : fenetre.findChildren<QAbstractButton*>()) {
        const bool bouton = qobject_cast<const QPushButton*>(b) != nullptr;
        const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
        if ((!bouton && !radio) || lues.contains(b->objectName()))
            continue;
        // A button with its own menu needs no handler; one hidden by its form never shows.
        if (bouton && (static_cast<const QPushButton*>(b)->menu() || b->isHidden()))
            continue;
        const auto ecoute = [&signaux](const QAbstractButton* x) {
            for (const QMetaMethod& s : signaux)
                if (branche(x, s))
                    return true;
            return false;
        };
        // A radio button that turns off a listened-to neighbour of its group is heard through it.
        bool entendu = ecoute(b);
        if (radio && !entendu && b->autoExclusive() && b->parentWidget())
            for (const QRadioButton* voisin :
                 b->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                entendu = entendu || (voisin->autoExclusive() && ecoute(voisin));
        if (!entendu)
            muets << (b->objectName().isEmpty() ? QStringLiteral("'") + b->text() + u'\'' : b->objectName());
    }
    return muets;
}

// The windows that show, but for menus and the start-up splash (which leaves on its own).
QList<QWidget*> visibles() {
    QList<QWidget*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("WAbout"))
            l << w;
    return l;
}

// A window's name: its class, or its object name for a window made of the toolkit's plain dialog.
QString nomDeFenetre(const QWidget& fenetre) {
    const QString classe = QString::fromLatin1(fenetre.metaObject()->className());
    return classe.startsWith(u'Q') && !fenetre.objectName().isEmpty() ? fenetre.objectName() : classe;
}

// What is wrong with Return in `fenetre`: its default button is the one its form names; the window opens with
// the focus on that default when it is enabled, or on a control that is no button; with the focus on the
// control the window gave it, Return presses that default (that control when it is a button; nothing but the
// default from a text area or a web page, which may keep the key); once Tab has made the focus show, with the
// focus on each other button in turn, it presses that button and no other; back on the control it started
// on, when no button, it presses that default again (no button Tab passed kept it). The window's buttons are
// held meanwhile (testsupport::BoutonsTenus), so that a press does nothing. A window that another opens
// meanwhile is closed.
QStringList retourMalDirige(QWidget& fenetre) {
    QStringList problemes;
    const QString nom = nomDeFenetre(fenetre);
    if (!kBoutonsParDefaut.contains(nom))
        return {QStringLiteral("no default button listed for ") + nom};
    const QStringList attendus = kBoutonsParDefaut.value(nom);
    QPushButton* defaut = testsupport::BoutonParDefaut(fenetre);
    if (!defaut || !attendus.contains(defaut->objectName()))
        problemes << QStringLiteral("the default button is '%1', not %2")
                         .arg(defaut ? defaut->objectName() + u'/' + defaut->text() : QString(),
                              attendus.join(QStringLiteral(" or ")));
    // Keys go to the window in front once it is the active one, as a user's do (a window a modal one gave
    // back is made active again, as a click on it would).
    if (QApplication::activeWindow() != &fenetre)
        fenetre.activateWindow();
    if (!QTest::qWaitFor([&fenetre] { return QApplication::activeWindow() == &fenetre; }, attente::Delai(0)))
        return problemes << QStringLiteral("never the active window");
    QList<QPointer<QAbstractButton>> boutons;
    for (QAbstractButton* b : fenetre.findChildren<QAbstractButton*>())
        if (b->window() == &fenetre && b->isVisible() && b->isEnabled() &&
            (b->focusPolicy() & Qt::TabFocus) && testsupport::BoutonPoussoir(b))
            boutons << b;

    // A button pressed by mistake may open a menu or a window of its own: closed at once.
    QTimer gardien;
    QObject::connect(&gardien, &QTimer::timeout, [&fenetre] {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        QWidget* modale = QApplication::activeModalWidget();
        if (modale && modale != &fenetre)
            if (auto* d = qobject_cast<QDialog*>(modale))
                d->reject();
    });
    gardien.start(20);
    const QPointer<QWidget> vivante = &fenetre;
    QPointer<QWidget> depart = fenetre.focusWidget();
    QStringList parDefaut;
    bool poussoir = false;
    bool garde = false;
    if (depart) {
        if (defaut && defaut->isEnabled())
            parDefaut << testsupport::NomControle(defaut);
        auto* bouton = qobject_cast<QAbstractButton*>(depart.data());
        // A text area or a web page may keep the key: then nothing is pressed.
        garde = (qobject_cast<QAbstractScrollArea*>(depart.data()) &&
                 !qobject_cast<QAbstractItemView*>(depart.data())) ||
                testsupport::detail::VueWeb(depart);
        // A focused button is the one Return presses: a window that has a default opens on it or on a field.
        poussoir = testsupport::BoutonPoussoir(bouton);
        if (poussoir && !parDefaut.isEmpty() && !attendus.contains(bouton->objectName()))
            problemes << QStringLiteral("the focus starts on the button '%1', not on a field or on %2")
                             .arg(testsupport::NomControle(bouton), parDefaut.join(QString()));
        const QStringList attendu = poussoir ? QStringList{testsupport::NomControle(bouton)} : parDefaut;
        QStringList presses;
        {
            testsupport::BoutonsTenus tenus(fenetre);
            QTest::keyClick(depart.data(), Qt::Key_Return);
            presses = tenus.Presses();
        }
        if (presses != attendu && !(garde && presses.isEmpty()))
            problemes << QStringLiteral("Return on '%1' pressed %2, not %3")
                             .arg(testsupport::NomControle(depart), testsupport::detail::Enumeration(presses),
                                  testsupport::detail::Enumeration(attendu));
    }
    // The focus moved by the keyboard, as a user moves it: the focused button shows it.
    if (vivante && fenetre.isVisible() && QApplication::focusWidget())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (const QPointer<QAbstractButton>& b : boutons) {
        if (!vivante || !fenetre.isVisible())
            break;
        if (!b || b == depart)
            continue;
        b->setFocus(Qt::TabFocusReason);
        if (const QString p =
                testsupport::ToucheMalDirigee(fenetre, *b, Qt::Key_Return, {testsupport::NomControle(b)});
            !p.isEmpty())
            problemes << p;
    }
    if (depart)
        depart->setFocus(Qt::OtherFocusReason);
    // Back where it started, past the buttons: the default is still the one Return presses.
    if (depart && !poussoir && !garde && !boutons.isEmpty() && vivante && fenetre.isVisible())
        if (const QString p = testsupport::ToucheMalDirigee(fenetre, *depart, Qt::Key_Return, parDefaut);
            !p.isEmpty())
            problemes << p + QStringLiteral(", once Tab had passed the buttons");
    return problemes;
}

// With MRT_CAPTURES set to a folder, each window is saved there as a picture to look at, one picture a
// tab page, named after the language and the window's class (with MRT_CAPTURES_SOMBRE set, in a dark
// palette).
QString gPrefixeCaptures;

void capturer(QWidget& fenetre, const QString& nom) {
    const QString dossier = qEnvironmentVariable("MRT_CAPTURES");
    if (dossier.isEmpty())
        return;
    QDir().mkpath(dossier);
    const QString base = QDir(dossier).filePath(gPrefixeCaptures + nom);
    QTest::qWait(100);
    fenetre.grab().save(base + QStringLiteral(".png"));
    const QList<QTabWidget*> onglets = fenetre.findChildren<QTabWidget*>();
    for (qsizetype t = 0; t < onglets.size(); ++t) {
        QTabWidget* o = onglets.at(t);
        if (!o->isVisible())
            continue;
        const int courant = o->currentIndex();
        for (int i = 0; i < o->count(); ++i) {
            if (i == courant || !o->isTabEnabled(i))
                continue;
            o->setCurrentIndex(i);
            QTest::qWait(50);
            fenetre.grab().save(QStringLiteral("%1_%2_%3.png").arg(base).arg(t).arg(i));
        }
        o->setCurrentIndex(courant);
    }
}

// Opens a window (which may run its own event loop), drives it once it shows and leaves it. A window that
// does not leave is closed by force after a while, so that a modal one gives its loop back.
Issue passer(const Passage& p) {
    const QList<QWidget*> avant = visibles();
    Issue issue;
    QPointer<QWidget> fenetre;
    bool agi = false;
    QTimer veille;
    veille.setInterval(10);
    QObject::connect(&veille, &QTimer::timeout, [&] {
        if (agi)
            return;
        if (!fenetre) {
            // The modal window on top when there is one, else the last window that showed.
            QWidget* modale = QApplication::activeModalWidget();
            for (QWidget* w : visibles())
                if (!avant.contains(w) && (!modale || w == modale))
                    fenetre = w;
            if (!fenetre)
                return;
        }
        agi = true;
        veille.stop();
        issue.classe = QString::fromLatin1(fenetre->metaObject()->className());
        if (p.preparer)
            p.preparer(*fenetre);
        if (fenetre && p.sortie == Sortie::Bouton)
            capturer(*fenetre, issue.classe);
        if (!fenetre) {
            issue.probleme = QStringLiteral("gone before it was left");
            return;
        }
        issue.muets = nonBranches(*fenetre, p.lues);
        if (p.sortie == Sortie::Bouton) {
            issue.coupes = testsupport::TextesMalPlacesDansLesPages(*fenetre);
            issue.retour = retourMalDirige(*fenetre);
        }
        if (!fenetre) {
            issue.probleme = QStringLiteral("gone after Return");
            return;
        }
        // A question the window asks as it goes (unsaved changes) is answered by its refusing button.
        QTimer repondeur;
        repondeur.setInterval(20);
        QObject::connect(&repondeur, &QTimer::timeout, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!question)
                return;
            for (QAbstractButton* b : question->buttons())
                if (question->buttonRole(b) == QMessageBox::RejectRole)
                    return QTest::mouseClick(b, Qt::LeftButton);
        });
        repondeur.start();
        if (p.sortie == Sortie::Echap) {
            QWidget* cible = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre.data();
            QTest::keyClick(cible, Qt::Key_Escape);
        } else {
            auto* b = fenetre->findChild<QAbstractButton*>(p.bouton);
            if (!b || !b->isVisible() || !b->isEnabled())
                issue.probleme = QStringLiteral("no button '%1' to press").arg(p.bouton);
            else
                QTest::mouseClick(b, Qt::LeftButton);
        }
        const bool partie =
            QTest::qWaitFor([&] { return !fenetre || !fenetre->isVisible(); }, attente::Delai(0));
        issue.partie = partie;
        if (!partie) {
            if (auto* d = qobject_cast<QDialog*>(fenetre.data()))
                d->done(QDialog::Rejected);
            else
                fenetre->close();
            if (fenetre)
                fenetre->hide();
        }
    });
    veille.start();
    p.ouvrir();
    (void)QTest::qWaitFor([&] { return agi; }, attente::Delai(0));
    QTest::qWait(20);
    veille.stop();
    return issue;
}

// The mobile window's radio buttons, read when the build starts.
const QStringList luesMobile{"RBTitreArticleMode1", "RBTitreArticleMode2"};

// Presses the button `ouvrant` of `parent` and leaves the window it opens by `bouton` or by Escape.
void sousFenetre(QWidget& parent, const QString& ouvrant, const QString& bouton, Sortie sortie,
                 std::function<void(QWidget&)> preparer) {
    const std::string cas =
        ouvrant.toStdString() + (sortie == Sortie::Echap ? " then Escape" : " then " + bouton.toStdString());
    auto* b = parent.findChild<QAbstractButton*>(ouvrant);
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << cas << ": no button to open it";
    const Issue issue = passer({[b] { QTest::mouseClick(b, Qt::LeftButton); }, bouton, sortie, preparer, {}});
    ASSERT_FALSE(issue.classe.isEmpty()) << cas << ": nothing opened";
    EXPECT_TRUE(issue.probleme.isEmpty()) << cas << ": " << issue.probleme.toStdString();
    EXPECT_TRUE(issue.partie) << cas << " (" << issue.classe.toStdString() << ") is still there";
    EXPECT_TRUE(issue.muets.isEmpty()) << cas << " (" << issue.classe.toStdString()
                                       << "): wired to nothing: " << issue.muets.join(u", ").toStdString();
    EXPECT_TRUE(issue.retour.isEmpty())
        << cas << " (" << issue.classe.toStdString() << "): " << issue.retour.join(u"; ").toStdString();
    EXPECT_TRUE(issue.coupes.isEmpty())
        << cas << " (" << issue.classe.toStdString() << "): cut: " << issue.coupes.join(u"; ").toStdString();
    EXPECT_TRUE(parent.isVisible()) << cas << ": the window it came from is gone";
}

void cliquer(QWidget& fenetre, const QString& nom) {
    auto* b = fenetre.findChild<QAbstractButton*>(nom);
    ASSERT_TRUE(b) << nom.toStdString();
    // A control on a tab that does not show: its tab is clicked first.
    for (QWidget* w = b; w && w != &fenetre; w = w->parentWidget())
        if (auto* onglets =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (const int i = onglets->indexOf(w); i >= 0 && onglets->currentIndex() != i)
                QTest::mouseClick(onglets->tabBar(), Qt::LeftButton, {},
                                  onglets->tabBar()->tabRect(i).center());
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nom.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// The local site as the publishing window finds it: its configuration, a film published, any other call
// answered.
ReponseEssai repondreCommeLeSite(const RequeteRecue& r) {
    const QString cible = QString::fromUtf8(r.cible);
    if (cible.contains(u"get_config"))
        return ReponseEssai{200, "{\"POSTERS_DIRECTORY\":\"affiches\",\"DB_TABLE\":\"mrt_films\","
                                 "\"API_VERSION\":\"2\",\"PHP_VERSION\":\"8.1\"}"};
    if (cible.contains(u"publish"))
        return ReponseEssai{200, "{\"action\":\"add\",\"TitreVF\":\"x\",\"ID\":\"1\"}"};
    return ReponseEssai{200, "{\"status\":\"OK\"}"};
}

// The active profile publishes to the site at `adresse`.
void publierVers(const QString& adresse) {
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/url_site_publication"), adresse);
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/repertoire_affiches"),
                                      QStringLiteral("affiches"));
    MPref2::PreferencesSetProfilValue(QStringLiteral("publication/db_table_films"), QStringLiteral("films"));
}

QStringList lireActive(QWidget& w, const std::function<void(QWidget&)>& preparer,
                       const std::function<QStringList(QWidget&)>& verifier) {
    if (preparer)
        preparer(w);
    if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, attente::Delai(0)))
        return {QStringLiteral("never the active window")};
    return verifier(w);
}

QStringList clavierMalMene(QWidget& w, const Clavier& c) {
    if (!QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }, attente::Delai(0)))
        return {QStringLiteral("never the active window")};
    if (c.preparer)
        c.preparer(w);
    QStringList problemes = testsupport::ClavierMalMeneDansLesPages(w, c.premier);
    if (c.travail) {
        if (!testsupport::AllerParTab(c.occupe))
            problemes << QStringLiteral("Tab never reaches '%1'").arg(c.occupe);
        else if (const QString p = testsupport::FocusPerduApresTravail(w, c.travail); !p.isEmpty())
            problemes << p;
    }
    if (c.ensuite)
        c.ensuite(w);
    return problemes;
}

// Presses the button `ouvrant` of `parent`, checks the keyboard in the window it opens and leaves it by
// Escape.
void sousFenetreAuClavier(QWidget& parent, const QString& ouvrant, const Clavier& c) {
    auto* b = parent.findChild<QAbstractButton*>(ouvrant);
    ASSERT_TRUE(b) << ouvrant.toStdString();
    QStringList problemes;
    const Issue issue = passer({[&parent, ouvrant] { cliquer(parent, ouvrant); },
                                {},
                                Sortie::Echap,
                                [&](QWidget& w) { problemes = clavierMalMene(w, c); },
                                {}});
    EXPECT_TRUE(issue.partie) << ouvrant.toStdString() << ": " << issue.classe.toStdString();
    EXPECT_TRUE(problemes.isEmpty()) << ouvrant.toStdString() << " (" << issue.classe.toStdString()
                                     << "): " << problemes.join(u"; ").toStdString();
}

const QList<FenetreDuProgramme>& FenetresDuProgramme() {
    static mrtDBSearch recherche;
    static const QImage affiche = [] {
        QImage i(120, 160, QImage::Format_RGB32);
        i.fill(Qt::darkBlue);
        return i;
    }();
    const QStringList luesImpression{"RBPlancheAvecTitre", "RBPlancheSansTitre", "RBCatalogueReference",
                                     "RBCatalogueID"};
    static const QList<FenetreDuProgramme> fenetres{
        {Fenetres::kEditeurFilm,
         QStringLiteral("PBAnnuler"),
         {},
         [](DemandeFenetre& d) { d.Requete<DemandeEditeur>().action = QStringLiteral("Ajouter"); },
         {}},
        {Fenetres::kEditionMultiple, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kSortieFilms, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kRechercheInternet, QStringLiteral("PBCancel"), {}, {}, {}},
        {Fenetres::kJaquette, QStringLiteral("PBFermer"), {}, {}, {}},
        {Fenetres::kStatistiques, QStringLiteral("PBOK"), {}, {}, {}},
        {Fenetres::kEmprunts, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kImprimerPrets, QStringLiteral("PBAnnuler"), {}, {}, luesImpression},
        {Fenetres::kImprimer, QStringLiteral("PBAnnuler"), {}, {}, luesImpression},
        {Fenetres::kImprimerSelection, QStringLiteral("PBAnnuler"), {}, {}, luesImpression},
        {Fenetres::kImporter,
         QStringLiteral("PBCancel"),
         {},
         {},
         {"RBAMCReferenceLabel", "RBAMCReferenceNumero", "RBAMCAdresseNePasUtiliser",
          "RBAMCAdresseLienVersLeFilm", "RBAMCAdresseBandeAnnonce"}},
        {Fenetres::kExporter, QStringLiteral("PBCancel"), {}, {}, {}},
        {Fenetres::kExporterAncien, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kExporterSelection, QStringLiteral("PBCancel"), {}, {}, {}},
        {Fenetres::kMobile, QStringLiteral("PBAnnuler1"), {}, {}, luesMobile},
        {Fenetres::kMigration, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kMAJLiens, QStringLiteral("PBCancel"), {}, {}, {}},
        {Fenetres::kRenommerEmprunteur, QStringLiteral("PBAnnuler"), {}, {}, {}},
        // The check fails on the local site: the window stays on its answer page, left by its Close.
        {Fenetres::kRechercheVersion,
         QStringLiteral("PBFermer"),
         [](QWidget& w) {
             MRT_ATTENDRE_VRAI(w.findChild<QPushButton*>(QStringLiteral("PBFermer"))->isVisible());
         },
         {},
         {}},
        {Fenetres::kNouvelleVersion, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kPreterFilm, QStringLiteral("PBAnnuler"), {}, {}, {}},
        {Fenetres::kAffiche,
         QStringLiteral("PushButton1"),
         {},
         [](DemandeFenetre& d) {
             d.Requete<DemandeAffiche>() = {affiche, QStringLiteral("Le Mépris")};
         },
         {}},
        // Over a saved search of the profile, as the source list's "Edit" opens it.
        {Fenetres::kRechercheAvancee,
         QStringLiteral("PBAnnuler"),
         {},
         [](DemandeFenetre& d) {
             LireRechercheEnregistree(recherche);
             d.Requete<DemandeRechercheAvancee>().recherche = &recherche;
         },
         {"RBAND", "RBOR"}},
        {Fenetres::kSauvegarde, QStringLiteral("PBCancel"), {}, {}, {}},
        {Fenetres::kPreferences,
         QStringLiteral("PBOK"),
         {},
         {},
         {"RBTitreArticleMode1", "RBTitreArticleMode2"}},
        {Fenetres::kAPropos, QStringLiteral("PushButton1"), {}, {}, {}},
        // The manager over what the maker's list proposes.
        {Fenetres::kGestionScripts,
         QStringLiteral("PBAnnuler"),
         {},
         [](DemandeFenetre& d) {
             LigneGestionScript ajout;
             ajout.action = ActionScript::Ajouter;
             ajout.nom = QStringLiteral("Essai");
             ajout.disponible = QStringLiteral("1.0");
             d.Requete<DemandeGestionScripts>().proposees = QList<LigneGestionScript>{ajout};
         },
         {}},
        {Fenetres::kReparation, QStringLiteral("PBCancel"), {}, {}, {}},
    };
    return fenetres;
}

std::function<void(DemandeFenetre&)> remplir(const QString& nom) {
    for (const FenetreDuProgramme& f : FenetresDuProgramme())
        if (f.nom == nom)
            return f.remplir;
    return {};
}

} // namespace registre

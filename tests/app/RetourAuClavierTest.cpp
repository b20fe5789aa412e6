// Return in a few of the program's windows, opened as the program opens them and driven by keys and clicks:
// once Tab has brought the focus to a button that is not the window's default, Return presses that button;
// from a field, even after Tab passed a button and a click went back to the field, or after a click on a
// button, Return presses the window's default button, and no other.
#include "RegistreEssai.h"

#include "core/NomsControles.h"
#include "db/mrtDBSearch.h"
#include "scripts/gui/WGestionScripts.h"
#include "smartfolder/DemandeRechercheAvancee.h"
#include "smartfolder/gui/WSmartFolder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

using namespace registre;

namespace {

class RetourAuClavier : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }
};

// The control of `fenetre` named `nom`, or the button whose accessible name is `nom`.
QWidget* controle(QWidget& fenetre, const QString& nom) {
    if (auto* w = fenetre.findChild<QWidget*>(nom))
        return w;
    for (QAbstractButton* b : fenetre.findChildren<QAbstractButton*>())
        if (b->accessibleName() == nom)
            return b;
    return nullptr;
}

// Clicks in `champ` as a user clicks to type there: a combo box's text, a list's first row.
void cliquerDans(QWidget* champ) {
    if (auto* combo = qobject_cast<QComboBox*>(champ); combo && combo->lineEdit())
        return QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    if (auto* vue = qobject_cast<QAbstractItemView*>(champ)) {
        const QModelIndex ligne = vue->model()->index(0, vue->model()->columnCount() - 1);
        return QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(ligne).center());
    }
    QTest::mouseClick(champ, Qt::LeftButton);
}

// Tab until the focus is on `cible`, as a user does; false when it never comes there.
bool tabulerJusquA(QWidget* cible) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != cible; ++i)
        if (!testsupport::Tabuler())
            return false;
    return QApplication::focusWidget() == cible;
}

} // namespace

TEST_F(RetourAuClavier, LeBoutonQueTabAtteintPuisLeBoutonParDefautDepuisUnChamp) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    // A new search: one criterion, no name yet.
    static mrtDBSearch nouvelle;
    const auto rechercheNouvelle = [](DemandeFenetre& d) {
        nouvelle = mrtDBSearch();
        d.Requete<DemandeRechercheAvancee>().recherche = &nouvelle;
    };
    // What a window shows beyond its being open or closed (empty: nothing more).
    using Etat = std::function<QString(QWidget&)>;
    const Etat criteres = [](QWidget& w) {
        return QStringLiteral("%1 criteria").arg(static_cast<WSmartFolder&>(w).LignesUtilisees());
    };
    const Etat travail = [](QWidget& w) {
        return static_cast<WGestionScripts&>(w).PBAnnulerFermer()->isVisible() ? QStringLiteral("running")
                                                                               : QString();
    };
    struct Cas {
        QString fenetre;
        std::function<void(DemandeFenetre&)> demande;
        QString champ;  // where the user types
        QString texte;  // typed there first, in place of what it held
        QString bouton; // a button that is not the default, that Tab brings the focus to
        QString apresBouton;
        QString clic; // a button the mouse presses before Return from the field
        QString apresDefaut;
        Etat etat;
    };
    const QString plus = NomsControles::kAjouterCritere().arg(1);
    const Cas cas[] = {
        {Fenetres::kPreterFilm,
         remplir(Fenetres::kPreterFilm),
         "CBEmprunteur",
         "Zoe",
         "PBAnnuler",
         "rejected",
         {},
         "accepted",
         {}},
        // A click on "+" adds a row; Return then presses OK, not "+" again.
        {Fenetres::kRechercheAvancee, rechercheNouvelle, "EFNomRecherche", "Par retour", plus, "2 criteria",
         plus, "accepted with 2 criteria", criteres},
        // The list is the field; Update, the default, starts the job on the next page.
        {Fenetres::kGestionScripts,
         remplir(Fenetres::kGestionScripts),
         "LBListeScripts",
         {},
         "PBAnnuler",
         "rejected",
         {},
         "running",
         travail},
    };
    for (const Cas& c : cas) {
        for (const bool parDefaut : {false, true}) {
            const std::string nom =
                c.fenetre.toStdString() + (parDefaut ? " from the field" : " on the button");
            SCOPED_TRACE(nom);
            QString vu;
            const Issue issue = passer(
                {ouvrir(c.fenetre, c.demande),
                 {},
                 Sortie::Echap,
                 [&](QWidget& w) {
                     MRT_ATTENDRE_EGAL(QApplication::activeWindow(), &w);
                     QWidget* champ = controle(w, c.champ);
                     auto* bouton = qobject_cast<QAbstractButton*>(controle(w, c.bouton));
                     ASSERT_TRUE(champ && bouton) << c.champ.toStdString() << ", " << c.bouton.toStdString();
                     int reponse = -1;
                     // The window outlives this step (Escape closes it later): the answer is heard only
                     // while `reponse` lives.
                     QObject ecoute;
                     if (auto* d = qobject_cast<QDialog*>(&w))
                         QObject::connect(d, &QDialog::finished, &ecoute, [&reponse](int r) { reponse = r; });
                     cliquerDans(champ);
                     if (!c.texte.isEmpty()) {
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(QApplication::focusWidget(), c.texte);
                     }
                     ASSERT_TRUE(tabulerJusquA(bouton)) << "Tab never reaches " << c.bouton.toStdString();
                     if (parDefaut) {
                         // Back in the field by a click, then a click on a button, which takes no focus.
                         cliquerDans(champ);
                         if (!c.clic.isEmpty())
                             QTest::mouseClick(controle(w, c.clic), Qt::LeftButton);
                         ASSERT_FALSE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
                     }
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                     // Open: what it shows; closed: its answer, with what it showed.
                     const QString etat = c.etat ? c.etat(w) : QString();
                     if (reponse < 0)
                         vu = etat.isEmpty() ? QStringLiteral("open") : etat;
                     else
                         vu = (reponse == QDialog::Accepted ? QStringLiteral("accepted")
                                                            : QStringLiteral("rejected")) +
                              (etat.isEmpty() ? QString() : QStringLiteral(" with ") + etat);
                     // A job Update started is stopped, and its window closed, by its own button (Escape
                     // waits for the job).
                     if (vu == QStringLiteral("running")) {
                         QAbstractButton* fin = static_cast<WGestionScripts&>(w).PBAnnulerFermer();
                         MRT_ATTENDRE_VRAI(!w.isVisible() ||
                                           (QTest::mouseClick(fin, Qt::LeftButton), !w.isVisible()));
                     }
                 },
                 {}});
            EXPECT_FALSE(issue.classe.isEmpty()) << nom << ": nothing opened";
            EXPECT_EQ(vu.toStdString(), (parDefaut ? c.apresDefaut : c.apresBouton).toStdString());
            EXPECT_TRUE(issue.partie) << nom;
            principaleRepond(nom);
        }
    }
}

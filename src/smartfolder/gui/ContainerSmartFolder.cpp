/*
 * Builds and drives one criterion row, where the field chosen decides which operator page and
 * which value page are in front. Each menu keeps its displayed text apart from a tag in the item
 * data, and the code chooses and reads rows by that tag. A field change resets the operator menus
 * and then sets both pages; an operator change moves the value page alone. Lire and Afficher carry
 * the row's state out and in as plain values, so the conversion to and from a stored criterion
 * happens elsewhere. A small event filter tells a choice in an open list from a step on a closed
 * menu.
 */
#include "smartfolder/gui/ContainerSmartFolder.h"

#include "controls/gui/AjustementTexte.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/mrtTextField.h"
#include "core/NomsControles.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "smartfolder/ChampsCritere.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>

#include <functional>
#include <utility>

namespace {

using namespace ChampsCritere;

// Centres a control of 20 in the row's height of 48: (48 - 20) / 2 = 14.
constexpr int kHaut = 14;
constexpr int kHauteurControle = 20;

// A page panel over the row's full height; its pages hold their controls at row positions.
QStackedWidget* panneau(FormulaireFixe& f, QWidget* row, const QString& nom, int gauche, int largeur,
                        int pages) {
    auto* p = f.Ajouter(new QStackedWidget(row), nom, QRect(gauche, 0, largeur, 48));
    // Pages are reached by index later, so `pages` must cover the highest page constant used with
    // this panel.
    for (int i = 0; i < pages; ++i)
        p->addWidget(new QWidget(p));
    return p;
}

// Fills one operator page's menu. The label is what the user sees; the word in the item data is
// what Tag returns and ChoisirTag looks for, so a translated label changes nothing in the
// criterion.
QComboBox* menuOperateurs(FormulaireFixe& f, QWidget* page, const QString& nom, int pageOperateur) {
    auto* m = f.Ajouter(new QComboBox(page), nom, QRect(192, kHaut, 176, kHauteurControle));
    for (const Operateur& o : Operateurs(pageOperateur))
        m->addItem(o.libelle(QString()), QString::fromUtf8(o.mot));
    m->setCurrentIndex(0);
    m->setAccessibleName(NomsControles::kCondition());
    return m;
}

// Runs `apres` after a menu's choice made in its open list (a click, or Return there), never after the
// arrows or the wheel on the closed menu, which leave the focus on the menu.
class ChoixDansLaListe : public QObject {
public:
    // The menu owns this object, which therefore needs no delete and cannot outlive the pointer it
    // keeps. Three objects are watched because keys and the wheel on the closed menu reach the
    // menu itself, keys in the open list reach the view, and clicks there reach the view's
    // viewport.
    ChoixDansLaListe(QComboBox* menu, std::function<void()> apres) : QObject(menu), menu_(menu) {
        menu->installEventFilter(this);
        menu->view()->installEventFilter(this);
        menu->view()->viewport()->installEventFilter(this);
        QObject::connect(menu, &QComboBox::activated, this, [this, apres = std::move(apres)] {
            if (std::exchange(dansLaListe_, false))
                apres();
        });
    }

protected:
    // Only notes where the choice comes from; it returns false throughout, so the menu and its
    // list still handle their events as usual. The flag has to be up before `activated` arrives,
    // where it is read and lowered in one step so that it serves a single choice.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == menu_) {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::Wheel)
                dansLaListe_ = false;
        } else if (o == menu_->view()) {
            // The open list takes Return as a shortcut override, before any key press.
            if (e->type() == QEvent::ShortcutOverride) {
                const int touche = static_cast<QKeyEvent*>(e)->key();
                // Assigned rather than just raised: Down in the open list lowers the flag, and the
                // Return that follows raises it.
                dansLaListe_ = touche == Qt::Key_Return || touche == Qt::Key_Enter;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // Of the three watched objects, the viewport is the one left here, so this is a click
            // in the open list.
            dansLaListe_ = true;
        }
        return false;
    }

private:
    QComboBox* menu_;
    bool dansLaListe_ = false;
};

mrtTextField* champValeur(FormulaireFixe& f, QWidget* page, const QString& nom, int gauche, int largeur) {
    return f.Ajouter(new mrtTextField(page), nom, QRect(gauche, kHaut, largeur, kHauteurControle));
}

} // namespace

// Creates the panels and their pages before the controls that go on them, and fills the menus
// before connecting them, so that filling runs no handler. The title field is chosen last, once
// the handlers can bring up its pages.
ContainerSmartFolder::ContainerSmartFolder(QWidget* parent) : QWidget(parent) {
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({640, 48});
    setFocusPolicy(Qt::NoFocus);
    // The small system font, at the forms' factor.
    DonnerPoliceAEchelle(this, EchelleFormulaires::kPointsConception * 0.85);

    ppOperateur_ = panneau(f, this, QStringLiteral("PPOperateur"), 180, 200, 3);
    pmFullText_ =
        menuOperateurs(f, ppOperateur_->widget(kPageTexte), QStringLiteral("PMFullText"), kPageTexte);
    pmNumeric_ =
        menuOperateurs(f, ppOperateur_->widget(kPageNombre), QStringLiteral("PMNumeric"), kPageNombre);
    pmBoolean_ =
        menuOperateurs(f, ppOperateur_->widget(kPageOuiNon), QStringLiteral("PMBoolean"), kPageOuiNon);

    ppValeurs_ = panneau(f, this, QStringLiteral("PPValeurs"), 380, 260, 4);
    efFullText_ = champValeur(f, ppValeurs_->widget(kValeurTexte), QStringLiteral("EFFullText"), 392, 236);
    QWidget* intervalle = ppValeurs_->widget(kValeurIntervalle);
    efDebut_ = champValeur(f, intervalle, QStringLiteral("EFDebut"), 392, 80);
    efFin_ = champValeur(f, intervalle, QStringLiteral("EFFin"), 510, 80);
    staticText1_ = f.Etiquette(intervalle, QStringLiteral("StaticText1"), lsCommuns::kAnd(),
                               {478, 13, 26, kHauteurControle}, Qt::AlignHCenter);
    efValeur_ = champValeur(f, ppValeurs_->widget(kValeurUnique), QStringLiteral("EFValeur"), 392, 80);
    for (mrtTextField* champ : {efFullText_, efValeur_})
        champ->setAccessibleName(NomsControles::kValeur());
    efDebut_->setAccessibleName(NomsControles::kDe());
    efFin_->setAccessibleName(NomsControles::kA());
    ppValeurs_->setCurrentIndex(kValeurTexte);

    pmChamp_ =
        f.Ajouter(new QComboBox(this), QStringLiteral("PMChamp"), QRect(20, kHaut, 148, kHauteurControle));
    pmChamp_->setAccessibleName(lsRechercheInternet::kChamp());
    const QList<EntreeMenu> menu = MenuChamps();
    for (int i = 0; i < menu.size(); ++i) {
        // The column name travels as the row's tag; Lire returns it as the criterion's column.
        pmChamp_->addItem(menu.at(i).libelle, menu.at(i).colonne);
        if (menu.at(i).colonne == u"TitreVF")
            titleIndex_ = i;
    }
    // Tabbing: the operator area, the value area, then the field.
    setTabOrder(pmFullText_, pmNumeric_);
    // The chain runs through the controls of all the pages; Qt skips those on hidden pages when
    // Tab is pressed.
    setTabOrder(pmNumeric_, pmBoolean_);
    setTabOrder(pmBoolean_, efFullText_);
    setTabOrder(efFullText_, efDebut_);
    setTabOrder(efDebut_, efFin_);
    setTabOrder(efFin_, efValeur_);
    setTabOrder(efValeur_, pmChamp_);

    // The yes/no menu has no handler: its choice does not move the value page, which
    // PMChamp_Change has already set for the field.
    connect(pmFullText_, &QComboBox::currentIndexChanged, this, &ContainerSmartFolder::PMFullText_Change);
    connect(pmNumeric_, &QComboBox::currentIndexChanged, this, &ContainerSmartFolder::PMNumeric_Change);
    connect(pmChamp_, &QComboBox::currentIndexChanged, this, &ContainerSmartFolder::PMChamp_Change);
    // The focus goes to the value only for a choice made in the open list.
    for (QComboBox* m : {pmChamp_, pmFullText_, pmNumeric_})
        new ChoixDansLaListe(m, [this] { FocusValeur(); });
    pmChamp_->setCurrentIndex(titleIndex_);
    if (titleIndex_ == 0)
        PMChamp_Change(); // the first row was already chosen: no change signal
    f.AjusterLegendes();
}

// Takes the first row that matches. Without a match the menu keeps its current row, and when the
// match is already current Qt sends no change signal, so callers that depend on a handler must run
// it themselves.
bool ContainerSmartFolder::ChoisirTag(QComboBox* menu, const QString& tag) {
    for (int i = 0; i < menu->count(); ++i) {
        if (menu->itemData(i).toString().compare(tag, Qt::CaseInsensitive) == 0) {
            menu->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// With no row chosen the data is an invalid variant, which reads as an empty string.
QString ContainerSmartFolder::Tag(const QComboBox* menu) {
    return menu->currentData().toString();
}

// The order matters. Resetting an operator menu can fire its own handler, which moves the value
// page: leaving an interval on the numeric menu, for instance, brings up the single-value page
// even if the new field is a text one. The page for the new field is therefore set last.
void ContainerSmartFolder::PMChamp_Change() {
    for (QComboBox* m : {pmFullText_, pmNumeric_, pmBoolean_})
        m->setCurrentIndex(0);
    const Genre genre = GenreDe(Tag(pmChamp_));
    ppOperateur_->setCurrentIndex(PageOperateurDe(genre));
    ppValeurs_->setCurrentIndex(PageValeursDe(genre));
}

// Two outcomes: no value page for an operator that takes none, the text page for the others.
void ContainerSmartFolder::PMFullText_Change() {
    const int page = PageValeursOperateur(kPageTexte, Tag(pmFullText_));
    ppValeurs_->setCurrentIndex(page == kValeurAucune ? kValeurAucune : kValeurTexte);
}

void ContainerSmartFolder::PMNumeric_Change() {
    const bool intervalle = PageValeursOperateur(kPageNombre, Tag(pmNumeric_)) == kValeurIntervalle;
    ppValeurs_->setCurrentIndex(intervalle ? kValeurIntervalle : kValeurUnique);
}

// Reads the controls of every page, hidden ones included. The two page numbers tell the reader
// which operator and which values count; text left on a hidden page is still in the result.
EtatLigne ContainerSmartFolder::Lire() const {
    EtatLigne e;
    e.colonne = Tag(pmChamp_);
    e.pageOperateur = ppOperateur_->currentIndex();
    e.operateurs = {Tag(pmFullText_), Tag(pmNumeric_), Tag(pmBoolean_)};
    e.pageValeurs = ppValeurs_->currentIndex();
    e.texte = efFullText_->text();
    e.debut = efDebut_->text();
    e.fin = efFin_->text();
    e.valeur = efValeur_->text();
    return e;
}

// The field has to come first, because its change handler resets the operator menus and both pages
// and would undo an operator set before it. A column missing from the menu leaves the field as it
// was.
void ContainerSmartFolder::Afficher(const AffichageCritere& c) {
    ChoisirTag(pmChamp_, c.colonne);
    ppOperateur_->setCurrentIndex(c.pageOperateur);
    QComboBox* const menus[] = {pmFullText_, pmNumeric_, pmBoolean_};
    // The array follows the page order: text, number, yes/no. A page number outside it is brought
    // to the nearest end, so -1 uses the text menu and 7 the yes/no menu.
    ChoisirTag(menus[qBound(0, c.pageOperateur, 2)], c.operateur);
    // The value page follows the operator shown, also when its menu entry did not change.
    if (c.pageOperateur == kPageTexte)
        PMFullText_Change();
    else if (c.pageOperateur == kPageNombre)
        PMNumeric_Change();
    // A field whose flag is off keeps its present text. The interval's end has a flag of its own,
    // so its start can be written without it.
    if (c.ecrireNombres) {
        efValeur_->setText(c.valeur);
        efDebut_->setText(c.debut);
    }
    if (c.ecrireFin)
        efFin_->setText(c.fin);
    if (c.ecrireTexte)
        efFullText_->setText(c.texte);
}

void ContainerSmartFolder::ViderValeurs() {
    for (mrtTextField* f : {efFullText_, efDebut_, efFin_, efValeur_})
        f->clear();
}

// Puts the menus and pages back but leaves the value texts alone; ViderValeurs is the separate
// step for those.
void ContainerSmartFolder::Recommencer() {
    // Already on the title, the menu sends no change: the row keeps no operator of a criterion removed.
    if (pmChamp_->currentIndex() == titleIndex_)
        PMChamp_Change();
    else
        pmChamp_->setCurrentIndex(titleIndex_);
}

// Goes by the page now in front, so it must run after the change handlers have set it. An interval
// takes the focus at its start.
void ContainerSmartFolder::FocusValeur() {
    switch (ppValeurs_->currentIndex()) {
    case kValeurTexte:
        efFullText_->setFocus();
        break;
    case kValeurIntervalle:
        efDebut_->setFocus();
        break;
    case kValeurUnique:
        efValeur_->setFocus();
        break;
    default:
        break;
    }
}

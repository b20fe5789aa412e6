#include "controls/gui/FormulaireFixe.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "core/gui/EchelleFormulaires.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace {

// The place the form gave a control (Place), which its own controls' container takes as its origin.
const char* const kPlace = "placeFormulaire";

// Tab brings the new focus into view by the fitting's rule: Qt's own centres a control taller than the view.
class ZoneCorps : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool suivant) override {
        if (!QWidget::focusNextPrevChild(suivant))
            return false;
        if (QWidget* focus = focusWidget())
            AjustementEcran::Montrer(*this, *focus);
        return true;
    }
};

// The body's scroll area: frameless, never taking the focus, following the focus the program or the keyboard
// moves into it, its content the design's size as long as its view holds it.
QScrollArea* nouvelleZoneCorps(QWidget* parent) {
    auto* zone = new ZoneCorps(parent);
    zone->setObjectName(QStringLiteral("ZoneDefilante"));
    zone->setFrameShape(QFrame::NoFrame);
    zone->setFocusPolicy(Qt::NoFocus);
    zone->setWidgetResizable(true);
    AjustementEcran::SuivreLeFocus(*zone);
    auto* corps = new QWidget;
    corps->setObjectName(QStringLiteral("CorpsDefilant"));
    zone->setWidget(corps);
    return zone;
}

// Gives `c` another parent in its window: it keeps its place in the Tab order, and shows unless hidden.
void changerDeParent(QWidget* c, QWidget* parent) {
    const bool cache = c->testAttribute(Qt::WA_WState_ExplicitShowHide) && c->isHidden();
    c->setParent(parent);
    if (!cache && parent->isVisible())
        c->show();
}

// A place in pixels at the application's font, in the design's.
QRect enDessin(const QRect& r) {
    const qreal f = EchelleFormulaires::Facteur();
    return QRect(qRound(r.x() / f), qRound(r.y() / f), qRound(r.width() / f), qRound(r.height() / f));
}

} // namespace

FormulaireFixe::FormulaireFixe(QWidget* fenetre) : fenetre_(fenetre) {
    QScrollArea* zone = nouvelleZoneCorps(fenetre_);
    corps_ = zone->widget();
    racine_ = new DispositionFormulaire(fenetre_, zone);
    dispositions_ << racine_ << new DispositionFormulaire(corps_, corps_, QRect());
}

FormulaireFixe::~FormulaireFixe() = default;

void FormulaireFixe::Dimensionner(const QSize& taille, bool redimensionnable, const QSize& minimum) {
    taille_ = taille;
    racine_->Dimensionner(taille, redimensionnable, minimum);
    // At once, so that the window's code reads the places it asks for.
    racine_->activate();
    if (DispositionFormulaire* corps = racine_->Corps())
        corps->activate();
    // A resizable window opens at its design's size, where Qt would bound it to two thirds of the screen; the
    // fitting brings it within the screen's room as it shows.
    if (redimensionnable && fenetre_->isWindow() && !fenetre_->testAttribute(Qt::WA_Resized))
        fenetre_->resize(racine_->sizeHint());
}

void FormulaireFixe::DeclarerPied(const QList<QWidget*>& pied) {
    for (QWidget* c : pied) {
        if (!c)
            continue;
        // A control its window places itself (a process bar) is kept where it stands.
        QRect place = Place(c);
        if (!place.isValid())
            place = enDessin(
                QRect(c->mapTo(c->window(), QPoint()) - fenetre_->mapTo(c->window(), QPoint()), c->size()));
        changerDeParent(c, fenetre_);
        racine_->Ajouter(c, place);
    }
}

// The layout of `conteneur`, made the first time: its origin is the place of the nearest of its parents the
// form placed, the body's or the window's.
DispositionFormulaire* FormulaireFixe::dispositionDe(QWidget* conteneur) {
    if (auto* d = qobject_cast<DispositionFormulaire*>(conteneur->layout()))
        return d;
    if (conteneur->layout())
        return nullptr;
    QWidget* ancre = conteneur;
    while (ancre && ancre != corps_ && ancre != fenetre_ && !ancre->property(kPlace).isValid())
        ancre = ancre->parentWidget();
    const QRect place = ancre ? ancre->property(kPlace).toRect() : QRect();
    auto* d = new DispositionFormulaire(conteneur, ancre ? ancre : fenetre_, place);
    dispositions_ << d;
    return d;
}

void FormulaireFixe::enregistrer(QWidget* controle, const QString& nom, const QRect& place) {
    // Tab leaves a list for the next control: the arrows move inside it.
    if (auto* liste = qobject_cast<QAbstractItemView*>(controle))
        liste->setTabKeyNavigation(false);
    // A caption shows what it is given as text: a title or a path that looks like a tag is no page to draw.
    if (auto* etiquette = qobject_cast<QLabel*>(controle))
        etiquette->setTextFormat(Qt::PlainText);
    if (!nom.isEmpty()) {
        controle->setObjectName(nom);
        if (!parNom_.contains(nom))
            noms_ << nom;
        parNom_.insert(nom, controle);
    }
    if (!place.isValid())
        return;
    controle->setProperty(kPlace, place);
    if (controle->parentWidget() == fenetre_)
        changerDeParent(controle, corps_);
    if (DispositionFormulaire* d =
            controle->parentWidget() ? dispositionDe(controle->parentWidget()) : nullptr)
        d->Ajouter(controle, place);
}

void FormulaireFixe::Deplacer(QWidget* controle, const QRect& place) {
    if (!Place(controle).isValid())
        return;
    controle->setProperty(kPlace, place);
    // The layout that holds it, and those of the containers anchored on it.
    for (const QPointer<DispositionFormulaire>& d : dispositions_)
        if (d) {
            d->Deplacer(controle, place);
            d->activate();
        }
}

void FormulaireFixe::Ancrer(QWidget* controle, const Verrous& verrous) {
    for (const QPointer<DispositionFormulaire>& d : dispositions_)
        if (d)
            d->Ancrer(controle, verrous);
}

QLabel* FormulaireFixe::Etiquette(QWidget* parent, const QString& nom, const QString& texte,
                                  const QRect& place, Qt::Alignment alignement) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(alignement | Qt::AlignVCenter);
    return Ajouter(l, nom, place);
}

QPushButton* FormulaireFixe::Bouton(QWidget* parent, const QString& nom, const QString& texte,
                                    const QRect& place) {
    return Ajouter(new QPushButton(texte, parent), nom, place);
}

QComboBox* FormulaireFixe::Menu(QWidget* parent, const QString& nom, const QStringList& lignes,
                                const QRect& place) {
    auto* m = new QComboBox(parent);
    m->addItems(lignes);
    return Ajouter(m, nom, place);
}

QCheckBox* FormulaireFixe::CaseACocher(QWidget* parent, const QString& nom, const QString& texte, bool cochee,
                                       const QRect& place) {
    auto* c = new QCheckBox(texte, parent);
    c->setChecked(cochee);
    return Ajouter(c, nom, place);
}

QRadioButton* FormulaireFixe::BoutonRadio(QWidget* parent, const QString& nom, const QString& texte,
                                          const QRect& place) {
    return Ajouter(new QRadioButton(texte, parent), nom, place);
}

QFrame* FormulaireFixe::Separateur(QWidget* parent, const QString& nom, const QRect& place) {
    auto* s = new QFrame(parent);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    return Ajouter(s, nom, place);
}

QWidget* FormulaireFixe::Controle(const QString& nom) const {
    return parNom_.value(nom);
}

QRect FormulaireFixe::Place(const QWidget* controle) {
    return controle ? controle->property(kPlace).toRect() : QRect();
}

void FormulaireFixe::OrdreTabulation(const QList<QWidget*>& ordre) {
    for (qsizetype i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

void FormulaireFixe::AjusterLegendes(qreal proportionMini) const {
    for (const QPointer<DispositionFormulaire>& d : dispositions_)
        if (d)
            d->FixerProportion(proportionMini);
    LierEtiquettes(*fenetre_);
}

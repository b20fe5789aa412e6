#include "controls/gui/FormulaireFixe.h"

#include "controls/gui/AjustementTexte.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

const char* const kOrigine = "origineFormulaire";
// What the style puts between a tab panel's place and its pages', in pixels.
const char* const kDecalage = "decalageFormulaire";

// The declared origin of `conteneur` at the application's font.
QPoint origineDeclaree(const QWidget* conteneur) {
    return AEchelle(conteneur->property(kOrigine).toPoint()) + conteneur->property(kDecalage).toPoint();
}

int profondeur(const QWidget* controle, const QWidget* fenetre) {
    int n = 0;
    for (const QWidget* w = controle; w && w != fenetre; w = w->parentWidget())
        ++n;
    return n;
}

// A caption of plain text on one line, anchored on its left: a label, a check box or a radio button.
bool legendeAGauche(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() && !l->wordWrap() &&
               !(l->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) && l->pixmap().isNull() &&
               l->textFormat() != Qt::RichText &&
               !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && !b->text().isEmpty() &&
           (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b));
}

// Where a caption's letters begin, in its parent's coordinates: a check box's or a radio button's after its
// indicator.
int debutDesLettres(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->x() + l->contentsRect().left() + l->margin();
    const auto* b = static_cast<const QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const auto element =
        qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    return b->x() + b->style()->subElementRect(element, &opt, b).left();
}

// One past the last pixel of a caption's letters, in its parent's coordinates.
int finDesLettres(const QWidget* w) {
    QString texte = w->property("text").toString();
    // A button, and a label that names a field, show their text's ampersand as the mark of a shortcut.
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->buddy())
        texte = Commun::TexteSansMarque(texte);
    return debutDesLettres(w) + QFontMetrics(w->font()).horizontalAdvance(texte);
}

// When the letters of `w` come within a space of those of the next caption on its line, that caption moves
// right; when they reach under a slider, it gives them room from its left edge, down to three quarters of its
// width (a field stays where it is: its text would lose room).
void ecarterLaSuivante(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isHidden() || !legendeAGauche(w))
        return;
    const QRect r = w->geometry();
    QWidget* suivante = nullptr;
    for (QWidget* voisin : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = voisin->geometry();
        if (voisin == w || voisin->isHidden() || g.bottom() < r.top() || g.top() > r.bottom() ||
            g.left() <= r.left())
            continue;
        if (!suivante || g.left() < suivante->x())
            suivante = voisin;
    }
    if (qobject_cast<QAbstractSlider*>(suivante)) {
        const QRect g = suivante->geometry();
        const int gauche = std::min(finDesLettres(w) + 4, g.right() + 1 - g.width() * 3 / 4);
        if (gauche > g.left())
            suivante->setGeometry(gauche, g.top(), g.right() + 1 - gauche, g.height());
        return;
    }
    if (!suivante || !legendeAGauche(suivante))
        return;
    const int manque =
        finDesLettres(w) + QFontMetrics(w->font()).horizontalAdvance(u' ') - debutDesLettres(suivante);
    if (manque > 0)
        suivante->move(suivante->x() + manque, suivante->y());
}

// Where `parent` stands in `fenetre` as laid out; the content of a scroll area that declares its origin
// stands there, however far it is scrolled.
// Whether `x` is the content of a scroll area, which stands at its view's origin however far it is scrolled.
bool contenuDefilant(const QWidget* x) {
    const QWidget* vue = x->parentWidget();
    const auto* zone = qobject_cast<const QScrollArea*>(vue ? vue->parentWidget() : nullptr);
    return zone && zone->widget() == x;
}

QPoint placeDansLaFenetre(const QWidget* parent, const QWidget* fenetre) {
    QPoint o;
    for (const QWidget* x = parent; x && x != fenetre; x = x->parentWidget()) {
        if (contenuDefilant(x) && x->property(kOrigine).isValid())
            return o + origineDeclaree(x);
        if (!contenuDefilant(x))
            o += x->pos();
    }
    return o;
}

} // namespace

// Sees the window's font change; the form follows it once the change has reached every control.
class FormulaireFixe::Suivi : public QObject {
public:
    explicit Suivi(FormulaireFixe& formulaire) : formulaire_(formulaire) {}

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::FontChange && !prevu_) {
            prevu_ = true;
            QTimer::singleShot(0, this, [this] {
                prevu_ = false;
                formulaire_.suivrePolice();
            });
        }
        return false;
    }

private:
    FormulaireFixe& formulaire_;
    bool prevu_ = false;
};

FormulaireFixe::FormulaireFixe(QWidget* fenetre)
    : fenetre_(fenetre), facteur_(EchelleFormulaires::Facteur()), suivi_(std::make_unique<Suivi>(*this)) {
    fenetre_->installEventFilter(suivi_.get());
}

FormulaireFixe::~FormulaireFixe() = default;

void FormulaireFixe::FixerTaille(const QSize& taille) {
    taille_ = taille;
    fenetre_->setFixedSize(AEchelle(taille));
}

void FormulaireFixe::AuChangementDePolice(std::function<void()> rappel) {
    auChangement_ = std::move(rappel);
}

void FormulaireFixe::suivrePolice() {
    const qreal facteur = EchelleFormulaires::Facteur();
    if (facteur == facteur_)
        return;
    // The columns of its lists keep their share of the form.
    const qreal rapport = facteur / facteur_;
    for (const QPointer<QWidget>& c : ordre_) {
        QHeaderView* entetes = nullptr;
        if (auto* table = qobject_cast<QTableView*>(c))
            entetes = table->horizontalHeader();
        else if (auto* arbre = qobject_cast<QTreeView*>(c))
            entetes = arbre->header();
        if (!entetes)
            continue;
        for (int i = 0; i < entetes->count(); ++i)
            if (entetes->sectionResizeMode(i) == QHeaderView::Interactive ||
                entetes->sectionResizeMode(i) == QHeaderView::Fixed)
                entetes->resizeSection(i, qRound(entetes->sectionSize(i) * rapport));
    }
    facteur_ = facteur;
    if (taille_.isValid())
        fenetre_->setFixedSize(AEchelle(taille_));
    // The captions whose letters were shrunk for the old font take the new one before they are fitted.
    for (const QPointer<QWidget>& c : ordre_)
        if (c && c->property(kTailleAvantAjustement).isValid()) {
            c->setFont(PoliceAvantAjustement(c));
            c->setProperty(kTailleAvantAjustement, QVariant());
        }
    Placer();
    if (auChangement_)
        auChangement_();
    if (proportionLegendes_)
        AjusterLegendes(*proportionLegendes_);
}

void FormulaireFixe::enregistrer(QWidget* controle, const QString& nom, const QRect& place) {
    ordre_ << controle;
    // Tab goes from a tab panel into its page, never through its tabs, and leaves a list for the next
    // control: the arrows move inside it.
    if (auto* onglets = qobject_cast<QTabWidget*>(controle))
        onglets->tabBar()->setFocusPolicy(Qt::NoFocus);
    if (auto* liste = qobject_cast<QAbstractItemView*>(controle))
        liste->setTabKeyNavigation(false);
    if (!nom.isEmpty()) {
        controle->setObjectName(nom);
        if (!parNom_.contains(nom))
            noms_ << nom;
        parNom_.insert(nom, controle);
    }
    if (place.isValid()) {
        places_.insert(controle, place);
        placer(controle, place);
    }
}

QPoint FormulaireFixe::origine(const QWidget* parent) const {
    QPoint o;
    for (const QWidget* x = parent; x && x != fenetre_; x = x->parentWidget()) {
        if (x->property(kOrigine).isValid())
            return o + origineDeclaree(x);
        if (!contenuDefilant(x))
            o += x->pos();
    }
    return o;
}

void FormulaireFixe::placer(QWidget* controle, const QRect& place) const {
    controle->setGeometry(AEchelle(place).translated(-origine(controle->parentWidget())));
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

QRect FormulaireFixe::Place(const QWidget* controle) const {
    return places_.value(controle);
}

void FormulaireFixe::DeclarerOrigine(QWidget* conteneur, const QPoint& origine) {
    conteneur->setProperty(kOrigine, origine);
}

void FormulaireFixe::OrdreTabulation(const QList<QWidget*>& ordre) {
    for (qsizetype i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

void FormulaireFixe::DeclarerOriginesOnglets(QTabWidget* onglets, const QPoint& placePanneau) {
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(onglets);
    opt.rect = QRect(QPoint(), onglets->size());
    opt.shape = QTabBar::RoundedNorth;
    opt.tabBarSize = onglets->tabBar()->sizeHint();
    opt.lineWidth = onglets->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, onglets);
    const QRect interieur = onglets->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, onglets);
    for (int i = 0; i < onglets->count(); ++i) {
        DeclarerOrigine(onglets->widget(i), placePanneau);
        onglets->widget(i)->setProperty(kDecalage, interieur.topLeft());
    }
}

void FormulaireFixe::Placer() const {
    QList<QWidget*> controles;
    for (const QPointer<QWidget>& c : ordre_)
        if (c && places_.contains(c))
            controles << c;
    std::stable_sort(controles.begin(), controles.end(), [this](const QWidget* a, const QWidget* b) {
        return profondeur(a, fenetre_) < profondeur(b, fenetre_);
    });
    // A stack lays out only its current page: the hidden pages take the same place.
    for (QStackedWidget* pile : fenetre_->findChildren<QStackedWidget*>()) {
        if (const QWidget* courante = pile->currentWidget())
            for (int i = 0; i < pile->count(); ++i)
                pile->widget(i)->setGeometry(courante->geometry());
    }
    for (QWidget* c : std::as_const(controles))
        c->setGeometry(
            AEchelle(places_.value(c)).translated(-placeDansLaFenetre(c->parentWidget(), fenetre_)));
}

void FormulaireFixe::AjusterLegendes(qreal proportionMini) const {
    proportionLegendes_ = proportionMini;
    QList<QWidget*> controles;
    for (const QPointer<QWidget>& c : ordre_) {
        if (c && !qobject_cast<const QComboBox*>(c)) {
            DonnerPlaceAuTexte(c, proportionMini);
            controles << c;
        }
    }
    // A text that fits its own place may still reach into the next caption when the places overlap.
    // From left to right, so that a moved caption moves the one after it in turn.
    std::stable_sort(controles.begin(), controles.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    for (const QWidget* c : std::as_const(controles))
        ecarterLaSuivante(c);
    LierEtiquettes(*fenetre_);
}

void DonnerPlaceAuTexte(QWidget* w, qreal proportionMini) {
    QWidget* parent = w->parentWidget();
    if (!parent || w->sizeHint().width() <= w->width())
        return;
    bool versLaGauche = false;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap())
            return;
        versLaGauche = l->alignment() & Qt::AlignRight;
    } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->isEditable())
            return;
    } else if (!qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QPushButton*>(w)) {
        return;
    }
    const QRect r = w->geometry();
    // A parent not laid out yet (a hidden tab) may not have its size: its controls' span stands for it.
    int limite = versLaGauche ? 0 : std::max(parent->width(), parent->childrenRect().right() + 1);
    for (const QWidget* voisin : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = voisin->geometry();
        if (voisin == w || voisin->isHidden() || g.bottom() < r.top() || g.top() > r.bottom())
            continue;
        if (!versLaGauche && g.left() > r.left())
            limite = std::min(limite, g.left() - 4);
        else if (versLaGauche && g.right() < r.right())
            limite = std::max(limite, g.right() + 4);
    }
    const int besoin = w->sizeHint().width();
    if (versLaGauche) {
        const int gauche = std::min(r.left(), std::max(limite, r.right() + 1 - besoin));
        w->setGeometry(gauche, r.top(), r.right() + 1 - gauche, r.height());
    } else {
        w->resize(std::max(r.width(), std::min(besoin, limite - r.left())), r.height());
    }
    // Still short of room: a slightly smaller text rather than a cut one.
    AjusterTexte(w, w->width(), proportionMini);
}

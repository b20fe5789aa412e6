#include "controls/gui/DispositionFormulaire.h"

#include "controls/gui/AjustementTexte.h"
#include "core/TexteMenu.h"
#include "core/gui/EchelleFormulaires.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QtMath>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// A menu its window asked to fit to its widest item.
const char* const kAuTexte = "ajusterAuTexte";
// The room a caption that grows keeps from its container's contents edge (a group's frame), in design pixels.
constexpr int kEcartBord = 6;

// Whether `w` is a caption the layout fits to its text: a label on one line, a button that is not a push
// button, a menu asked for.
bool legende(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() && !l->wordWrap() && l->pixmap().isNull();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return !c->isEditable() && c->property(kAuTexte).isValid();
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && (!qobject_cast<const QPushButton*>(b) || b->property(kAuTexte).isValid()) &&
           !b->text().isEmpty();
}

// A label whose text Qt shows as plain text.
bool textePlat(const QLabel* l) {
    return l->textFormat() != Qt::RichText &&
           !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// A caption of plain text anchored on its left, whose letters may run into the next caption.
bool legendeAGauche(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return legende(l) && !(l->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) && textePlat(l);
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// The text `w` shows: a button's, and a label's that names a field, without the mark of its letter.
QString texteAffiche(const QWidget* w) {
    const QString texte = w->property("text").toString();
    const auto* l = qobject_cast<const QLabel*>(w);
    return !l || l->buddy() ? Commun::TexteSansMarque(texte) : texte;
}

// What the underlined letter of `texte` adds to its width in `police`: Qt lays that letter out apart from its
// neighbours, without the kerning between them ("T&aille" is wider than "Taille"), which its metrics leave
// out.
int ajoutDuSoulignement(const QFont& police, const QString& texte) {
    QString plat;
    qsizetype lettre = -1;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte.at(i) == u'&' && i + 1 < texte.size()) {
            ++i;
            if (texte.at(i) != u'&' && lettre < 0)
                lettre = plat.size();
        }
        plat += texte.at(i);
    }
    if (lettre < 0 || lettre >= plat.size())
        return 0;
    const qsizetype longueur = plat.at(lettre).isHighSurrogate() ? 2 : 1;
    const QFontMetricsF fm(police);
    const qreal apart = fm.horizontalAdvance(plat.left(lettre)) +
                        fm.horizontalAdvance(plat.mid(lettre, longueur)) +
                        fm.horizontalAdvance(plat.mid(lettre + longueur));
    return std::max(0, qCeil(apart) - qCeil(fm.horizontalAdvance(plat)));
}

// The width `w` needs with its text in `police`: a menu's, its widest item in its field, and the hint its
// style gives for that item.
int largeurAvec(const QWidget* w, const QFont& police) {
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        const QFontMetrics fm(police);
        int texte = 0;
        for (int i = 0; i < c->count(); ++i)
            texte = std::max(texte, fm.horizontalAdvance(c->itemText(i)) +
                                        (c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4));
        const QStyle* s = c->style();
        const int champ =
            s->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        const int indice =
            s->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(texte, fm.height()), c).width();
        return std::max(indice, c->width() - champ + texte);
    }
    // A check box's or a radio button's, as its hint counts it, in that font: the same whatever font it has
    // now.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.fontMetrics = QFontMetrics(police);
        opt.text = b->text();
        QSize texte =
            b->style()->itemTextRect(opt.fontMetrics, QRect(), Qt::TextShowMnemonic, false, b->text()).size();
        if (!b->icon().isNull())
            texte = QSize(texte.width() + b->iconSize().width() + 4,
                          std::max(texte.height(), b->iconSize().height()));
        const auto type = qobject_cast<const QCheckBox*>(b) ? QStyle::CT_CheckBox : QStyle::CT_RadioButton;
        return b->style()->sizeFromContents(type, &opt, texte, b).width() +
               ajoutDuSoulignement(police, b->text());
    }
    // A label of plain text, as its hint counts it, in that font.
    const auto* l = qobject_cast<const QLabel*>(w);
    if (l && textePlat(l)) {
        const int drapeaux = int(l->alignment()) | (l->buddy() ? Qt::TextShowMnemonic : 0);
        const QMargins m = l->contentsMargins();
        return QFontMetrics(police).boundingRect(QRect(0, 0, 2000, 2000), drapeaux, l->text()).width() +
               m.left() + m.right() + 2 * l->margin() + std::max(l->indent(), 0) +
               (l->buddy() ? ajoutDuSoulignement(police, l->text()) : 0);
    }
    const QString t = texteAffiche(w);
    return w->sizeHint().width() - QFontMetrics(w->font()).horizontalAdvance(t) +
           QFontMetrics(police).horizontalAdvance(t);
}

// The font `w` has before the fitting shrinks it: its design size at the factor, else its parent's.
QFont policeEntiere(const QWidget* w) {
    if (!w->property(kTailleAvantAjustement).isValid())
        return w->font();
    if (w->property(kPointsConception).isValid())
        return PoliceAvantAjustement(w);
    QFont f = w->font();
    f.setPointSizeF(w->parentWidget()->font().pointSizeF());
    return f;
}

// Gives `w` the font `police`, the whole one `entiere` or a smaller one; only when it has another.
void donnerPolice(QWidget* w, const QFont& entiere, const QFont& police) {
    if (police.pointSizeF() < entiere.pointSizeF()) {
        w->setProperty(kTailleAvantAjustement, entiere.pointSizeF());
        if (w->font() != police)
            w->setFont(police);
    } else if (w->property(kTailleAvantAjustement).isValid()) {
        w->setProperty(kTailleAvantAjustement, QVariant());
        QFont f = w->font();
        if (w->property(kPointsConception).isValid())
            f = PoliceAvantAjustement(w);
        else
            f.setResolveMask(f.resolveMask() & ~QFont::SizeResolved);
        w->setFont(f);
    }
}

// Where a caption's letters begin within its place: a check box's or a radio button's after its indicator.
int debutDesLettres(const QWidget* w, const QRect& r) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return r.left() + l->contentsMargins().left() + l->margin();
    const auto* b = static_cast<const QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = QRect(QPoint(), r.size());
    opt.text = b->text();
    const auto element =
        qobject_cast<const QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    return r.left() + b->style()->subElementRect(element, &opt, b).left();
}

bool memeLigne(const QRect& a, const QRect& b) {
    return !(b.bottom() < a.top() || b.top() > a.bottom());
}

// A control its window hid, which takes no room until shown (a row of criteria not in use).
bool cacheExpres(const QWidget* w) {
    return w && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool contenuDefilant(const QWidget* x) {
    const QWidget* vue = x->parentWidget();
    const auto* zone = qobject_cast<const QScrollArea*>(vue ? vue->parentWidget() : nullptr);
    return zone && zone->widget() == x;
}

// Places the controls of every container of the form within `w`, `w` included.
void disposerDedans(QWidget& w) {
    for (DispositionFormulaire* d : w.findChildren<DispositionFormulaire*>())
        d->setGeometry(d->parentWidget()->rect());
}

// The pages of a stack (a tab panel's) that do not show take their places as well, at the font and the size
// of the moment: Qt lays out a hidden widget only once it shows, and a test or a screen reader reads them
// before.
void disposerPagesCachees(QWidget& w) {
    auto* pile = qobject_cast<QStackedWidget*>(&w);
    if (auto* onglets = qobject_cast<QTabWidget*>(&w))
        pile = onglets->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pile)
        return;
    for (int i = 0; i < pile->count(); ++i) {
        QWidget* page = pile->widget(i);
        if (page->isVisible() || !qobject_cast<DispositionFormulaire*>(page->layout()))
            continue;
        page->setGeometry(pile->contentsRect());
        disposerDedans(*page);
    }
}

} // namespace

DispositionFormulaire::DispositionFormulaire(QWidget* conteneur, QWidget* ancre, const QRect& place)
    : QLayout(conteneur), ancre_(ancre), origine_(place.topLeft()), ancrePlacee_(place.width() > 0),
      dessinAncre_(place.size()) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DispositionFormulaire::DispositionFormulaire(QWidget* fenetre, QScrollArea* corps)
    : DispositionFormulaire(fenetre, fenetre, QRect()) {
    corps_ = corps;
    setSizeConstraint(SetFixedSize);
}

DispositionFormulaire::~DispositionFormulaire() {
    for (const Element& e : std::as_const(elements_))
        delete e.item;
}

void DispositionFormulaire::Ajouter(QWidget* controle, const QRect& place) {
    addChildWidget(controle);
    elements_.append({new QWidgetItem(controle), place, taille_});
    controle->setGeometry(
        placeDe(elements_.last(), corps_ && taille_.isValid() ? tailleVoulue() : parentWidget()->size()));
    invalidate();
}

void DispositionFormulaire::Ancrer(const QWidget* controle, const Verrous& verrous) {
    for (Element& e : elements_)
        if (e.item->widget() == controle) {
            e.verrous = verrous;
            ancree_ = true;
            invalidate();
        }
}

void DispositionFormulaire::Deplacer(const QWidget* controle, const QRect& place) {
    // Its own controls move with it, and keep their side as it widens.
    if (ancre_ == controle && !corps_ && dessinAncre_ != place.size()) {
        dessinAncre_ = place.size();
        invalidate();
    }
    for (Element& e : elements_)
        if (e.item->widget() == controle && e.place != place) {
            e.place = place;
            invalidate();
        }
}

void DispositionFormulaire::Dimensionner(const QSize& taille, bool redimensionnable, const QSize& minimum) {
    taille_ = taille;
    mini_ = redimensionnable && minimum.isValid() ? minimum : taille;
    redimensionnable_ = redimensionnable;
    for (Element& e : elements_)
        if (!e.dessin.isValid())
            e.dessin = taille;
    setSizeConstraint(redimensionnable ? SetMinimumSize : SetFixedSize);
    invalidate();
    if (Corps()) {
        Corps()->dessinAncre_ = taille;
        Corps()->invalidate();
    }
}

void DispositionFormulaire::Plafonner(const QSize& plafond) {
    if (plafond == plafond_)
        return;
    plafond_ = plafond;
    invalidate();
}

void DispositionFormulaire::FixerProportion(qreal proportion) {
    if (proportion == proportion_)
        return;
    proportion_ = proportion;
    invalidate();
}

DispositionFormulaire* DispositionFormulaire::Corps() const {
    return corps_ && corps_->widget() ? qobject_cast<DispositionFormulaire*>(corps_->widget()->layout())
                                      : nullptr;
}

DispositionFormulaire* DispositionFormulaire::Racine(const QWidget& fenetre) {
    // The outermost: a control may hold a form of its own (a row of criteria).
    DispositionFormulaire* racine = nullptr;
    int profondeurRacine = 0;
    for (DispositionFormulaire* d : fenetre.findChildren<DispositionFormulaire*>()) {
        if (!d->corps_ || !d->parentWidget() || d->parentWidget()->window() != &fenetre)
            continue;
        int profondeur = 0;
        for (const QWidget* w = d->parentWidget(); w != &fenetre; w = w->parentWidget())
            ++profondeur;
        if (!racine || profondeur < profondeurRacine) {
            racine = d;
            profondeurRacine = profondeur;
        }
    }
    return racine;
}

void DispositionFormulaire::addItem(QLayoutItem* item) {
    elements_.append({item, QRect(), QSize()});
    invalidate();
}

QLayoutItem* DispositionFormulaire::itemAt(int index) const {
    return index >= 0 && index < elements_.size() ? elements_.at(index).item : nullptr;
}

QLayoutItem* DispositionFormulaire::takeAt(int index) {
    if (index < 0 || index >= elements_.size())
        return nullptr;
    QLayoutItem* item = elements_.takeAt(index).item;
    invalidate();
    return item;
}

int DispositionFormulaire::count() const {
    return int(elements_.size());
}

// The room the form asks for: the design's (`dessin`, else its size) at the factor; capped, the screen's
// room, with a scroll bar on each side that needs one.
QSize DispositionFormulaire::tailleVoulue(QSize dessin) const {
    if (!dessin.isValid())
        dessin = taille_;
    if (!corps_) {
        // A container: its shown places' span; a body at least its form's height above the foot, at most the
        // form's size (its plafond_, in the design's points).
        QSize etendue;
        for (const Element& e : elements_)
            if (e.place.isValid() && !cacheExpres(e.item->widget()))
                etendue = etendue.expandedTo(QSize(e.place.right() + 1, e.place.bottom() + 1) -
                                             QSize(origine_.x(), origine_.y()));
        if (plafond_.isValid())
            etendue = etendue.boundedTo(plafond_);
        return AEchelle(dessin.expandedTo(etendue));
    }
    QSize t = dessin.isValid() ? AEchelle(dessin) : Corps() ? Corps()->tailleVoulue() : QSize();
    if (!plafond_.isValid())
        return t;
    const int barre =
        parentWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, parentWidget());
    // An anchored body that gives way within the room needs no scroll bar there.
    const DispositionFormulaire* corps = Corps();
    const QSize tient = corps && corps->ancree_ ? corps->minimumAncre() : t;
    if (t.height() > plafond_.height())
        t = QSize(t.width() + (tient.height() > plafond_.height() ? barre : 0), plafond_.height());
    if (t.width() > plafond_.width())
        t = QSize(plafond_.width(),
                  std::min(t.height() + (tient.width() > plafond_.width() ? barre : 0), plafond_.height()));
    return t;
}

QSize DispositionFormulaire::sizeHint() const {
    return tailleVoulue();
}

QSize DispositionFormulaire::minimumSize() const {
    if (corps_)
        return tailleVoulue(mini_);
    return ancree_ ? minimumAncre() : tailleVoulue();
}

// An anchored container's least size: where two of its controls would come onto each other, or where one
// that stretches would hold the form's controls inside it (a stack of pages) in less than they need.
QSize DispositionFormulaire::minimumAncre() const {
    QList<PlaceAncree> places;
    for (const Element& e : elements_)
        if (e.place.isValid() && !e.item->isEmpty()) {
            const QWidget* w = e.item->widget();
            const bool contenant = w && w->findChild<DispositionFormulaire*>();
            places << PlaceAncree{
                AEchelle(e.place), e.verrous, -1, {}, contenant ? e.item->minimumSize() : QSize()};
        }
    return MinimumAncre(places, AEchelle(dessinAncre_));
}

QSize DispositionFormulaire::maximumSize() const {
    return corps_ && !redimensionnable_ ? tailleVoulue() : QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX);
}

// Where the container stands from its anchor, in pixels: a page of a stack fills it, the content of a scroll
// area stands at its view's origin however far it is scrolled.
QPoint DispositionFormulaire::decalage() const {
    QPoint o;
    for (const QWidget* x = parentWidget(); x && x != ancre_; x = x->parentWidget())
        if (!qobject_cast<const QStackedWidget*>(x->parentWidget()) && !contenuDefilant(x))
            o += x->pos();
    return o;
}

// The place of `e` in a container of `taille`: the design's at the factor; the foot of a root follows its
// bottom edge, and those of its controls that stand right of its middle its right edge, whatever the size of
// the window and of its design.
QRect DispositionFormulaire::placeDe(const Element& e, const QSize& taille) const {
    const QRect r = AEchelle(e.place).translated(-(AEchelle(origine_) + decalage()));
    if (!corps_ && ancree_ && ancre_)
        // Its locked sides follow the anchor's as it stands away from its design's size.
        return AppliquerVerrous(r, e.verrous, AEchelle(dessinAncre_), ancre_->size());
    if (!corps_ && ancrePlacee_ && ancre_ && e.place.center().x() - origine_.x() > dessinAncre_.width() / 2)
        // Inside a control the foot stretches (a stack of pages of buttons), its right edge.
        return r.translated(ancre_->width() - AEchelle(dessinAncre_.width()), 0);
    if (!corps_ || !e.dessin.isValid())
        return r;
    const QSize ecart = taille - AEchelle(e.dessin);
    if (e.place.left() <= 0 && e.place.right() + 1 >= e.dessin.width())
        return r.adjusted(0, ecart.height(), ecart.width(), ecart.height());
    const bool aDroite = e.place.center().x() > e.dessin.width() / 2;
    return r.translated(aDroite ? ecart.width() : 0, ecart.height());
}

namespace {

// `ecarts` cut down to one level, the widest first, until they give up `manque` in all.
void niveler(QList<int>& ecarts, int manque) {
    QList<int> tries = ecarts;
    std::sort(tries.begin(), tries.end(), std::greater<>());
    int niveau = 0;
    int total = 0;
    for (qsizetype k = 0; k < tries.size(); ++k) {
        total += tries.at(k);
        const int suivant = k + 1 < tries.size() ? tries.at(k + 1) : 0;
        if (total - int(k + 1) * suivant >= manque) {
            niveau = (total - manque) / int(k + 1);
            break;
        }
    }
    for (int& e : ecarts)
        e = std::min(e, niveau);
}

} // namespace

// Narrower than its design, a window keeps each row of its foot in its order, each control at its width: the
// widest room between them gives way first (moving the right half by what the window lacks would lay it over
// the left half). A row whose controls are wider together than the window narrows them alike.
void DispositionFormulaire::serrerLePied(QList<QRect>& places, int largeur) const {
    QList<QList<qsizetype>> rangs;
    int dessin = 0;
    for (qsizetype i = 0; i < elements_.size(); ++i) {
        const Element& e = elements_.at(i);
        if (!e.place.isValid() || !e.dessin.isValid() || e.item->isEmpty() ||
            (e.place.left() <= 0 && e.place.right() + 1 >= e.dessin.width()))
            continue;
        dessin = AEchelle(e.dessin).width();
        const auto rang = std::find_if(rangs.begin(), rangs.end(), [&](const QList<qsizetype>& r) {
            return std::any_of(r.cbegin(), r.cend(), [&](qsizetype j) {
                const QRect& p = elements_.at(j).place;
                return p.top() <= e.place.bottom() && e.place.top() <= p.bottom();
            });
        });
        (rang == rangs.end() ? rangs.emplace_back() : *rang) << i;
    }
    if (largeur >= dessin)
        return;
    const QPoint origine = AEchelle(origine_) + decalage();
    for (QList<qsizetype>& rang : rangs) {
        std::sort(rang.begin(), rang.end(), [this](qsizetype a, qsizetype b) {
            return elements_.at(a).place.left() < elements_.at(b).place.left();
        });
        // The room before each control and after the last, in the design at the factor.
        QList<int> ecarts;
        int bord = 0;
        int occupe = 0;
        for (const qsizetype i : rang) {
            const QRect d = AEchelle(elements_.at(i).place).translated(-origine);
            ecarts << std::max(0, d.left() - bord);
            bord = d.right() + 1;
            occupe += ecarts.back() + places.at(i).width();
        }
        ecarts << std::max(0, dessin - bord);
        const int manque = occupe + ecarts.back() - largeur;
        if (manque <= 0)
            continue;
        niveler(ecarts, manque);
        // Controls wider together than the window all narrow alike, so that none is out of reach.
        int largeurs = 0;
        for (const qsizetype i : rang)
            largeurs += places.at(i).width();
        const int libre = largeur - std::accumulate(ecarts.cbegin(), ecarts.cend(), 0);
        int x = 0;
        for (qsizetype k = 0; k < rang.size(); ++k) {
            QRect& place = places[rang.at(k)];
            if (largeurs > libre && largeurs > 0)
                place.setWidth(std::max(1, int(qint64(place.width()) * std::max(0, libre) / largeurs)));
            x += ecarts.at(k);
            place.moveLeft(x);
            x += place.width();
        }
    }
}

void DispositionFormulaire::setGeometry(const QRect& rect) {
    // Resized at once, the window has been laid out at its new size already.
    if (suivreLeFacteur(rect.size()) && parentWidget()->size() != rect.size())
        return;
    QLayout::setGeometry(rect);
    const QSize taille = corps_ ? rect.size() : parentWidget()->size();
    QList<QRect> places;
    for (const Element& e : std::as_const(elements_))
        places << (e.place.isValid() ? placeDe(e, taille) : e.item->geometry());
    if (corps_)
        serrerLePied(places, taille.width());
    ajusterLegendes(places);
    for (qsizetype i = 0; i < elements_.size(); ++i)
        if (elements_.at(i).place.isValid())
            if (QWidget* w = elements_.at(i).item->widget()) {
                // Qt leaves a hidden container's least and most size where its last showing set them, and
                // lays out none of what it holds.
                if (w->isHidden())
                    if (auto* d = qobject_cast<DispositionFormulaire*>(w->layout())) {
                        d->invalidate();
                        d->activate();
                        disposerDedans(*w);
                    }
                if (w->geometry() != places.at(i))
                    w->setGeometry(places.at(i));
                disposerPagesCachees(*w);
            }
    if (corps_)
        disposerCorps(rect);
}

// A window the user may resize keeps its size in the design's points at a new factor (a font handed while it
// shows): it is resized, which lays it out again.
bool DispositionFormulaire::suivreLeFacteur(const QSize& taille) {
    if (!corps_ || !redimensionnable_)
        return false;
    const qreal facteur = EchelleFormulaires::Facteur();
    const qreal avant = std::exchange(facteur_, facteur);
    QWidget* fenetre = parentWidget();
    if (avant <= 0 || avant == facteur || !tenue_.isValid() || !fenetre->isVisible()) {
        tenue_ = taille;
        ouverture_ = tailleVoulue();
        return false;
    }
    // At the size it opened with, it takes the one it opens with at the new factor.
    const bool ouverte = tenue_ == ouverture_;
    ouverture_ = tailleVoulue();
    tenue_ = ouverte ? ouverture_ : (QSizeF(tenue_) * (facteur / avant)).toSize().expandedTo(minimumSize());
    if (plafond_.isValid())
        tenue_ = tenue_.boundedTo(plafond_);
    if (tenue_ == fenetre->size())
        return false;
    fenetre->resize(tenue_);
    return true;
}

// The body covers the form while the window has its design's size; below it, it takes the room above the
// foot and scrolls.
void DispositionFormulaire::disposerCorps(const QRect& rect) {
    DispositionFormulaire* corps = Corps();
    int haut = taille_.isValid() ? taille_.height() : 0;
    for (const Element& e : std::as_const(elements_))
        if (e.place.isValid() && e.item->widget() && !e.item->widget()->isHidden())
            haut = std::min(haut,
                            e.place.top() + (e.dessin.isValid() ? taille_.height() - e.dessin.height() : 0));
    if (corps && taille_.isValid() &&
        (corps->taille_ != QSize(taille_.width(), haut) || corps->plafond_ != taille_)) {
        corps->taille_ = QSize(taille_.width(), haut);
        corps->plafond_ = taille_;
        corps->invalidate();
        // Its scroll bars follow its new least size.
        QCoreApplication::postEvent(corps_, new QEvent(QEvent::LayoutRequest));
    }
    const QSize dessin = AEchelle(taille_);
    // An anchored body gives way down to its least size before it scrolls.
    const QSize tient = corps && corps->ancree_ ? corps->minimumAncre() : dessin;
    const bool reduit = rect.width() < tient.width() || rect.height() < tient.height();
    const int pied = reduit ? dessin.height() - AEchelle(haut) : 0;
    corps_->setGeometry(rect.adjusted(0, 0, 0, -pied));
    corps_->lower();
}

bool DispositionFormulaire::montre(qsizetype i) const {
    const QWidget* w = elements_.at(i).item->widget();
    return w && !w->isHidden() && elements_.at(i).place.isValid();
}

// Each caption grows away from its anchored side up to the nearest control on its line or near its
// container's contents edge (inside a group's frame), and never reaches onto one that stands apart from it in
// the design; then its letters shrink, never below the proportion of their size (nor 7 points). The font is
// computed from the caption's whole one, and given only when it changes: the pass that follows leaves it.
// How far caption `i`, at `r`, may grow from its anchored side (`gauche`: leftwards) before it meets a
// control on its line or the frame of a group around it; `debut` and `bord` are the container's edges.
int DispositionFormulaire::limiteDeLegende(qsizetype i, const QRect& r, bool gauche, int debut, int bord,
                                           const QList<QRect>& places) const {
    const int ecart = AEchelle(kEcartBord);
    int limite = gauche ? debut : bord;
    for (qsizetype j = 0; j < places.size(); ++j) {
        if (j == i || !montre(j))
            continue;
        // A group drawn around the caption, beside it in the same container, holds it as its own frame would.
        if (qobject_cast<const QGroupBox*>(elements_.at(j).item->widget()) &&
            elements_.at(j).place.contains(elements_.at(i).place)) {
            if (gauche)
                limite = std::max(limite, places.at(j).left() + ecart);
            else
                limite = std::min(limite, places.at(j).right() + 1 - ecart);
            continue;
        }
        if (!memeLigne(r, places.at(j)))
            continue;
        if (!gauche && places.at(j).left() > r.left())
            limite = std::min(limite, places.at(j).left() - 4);
        else if (gauche && places.at(j).right() < r.right())
            limite = std::max(limite, places.at(j).right() + 4);
    }
    return limite;
}

// Keeps caption `i` off a control on its line that stands apart from it in the design, and off a container
// of controls that begins inside its far end there: a foot narrower than its design brings the controls of
// its right side closer.
void DispositionFormulaire::eviterLesVoisins(qsizetype i, QRect& r, bool gauche,
                                             const QList<QRect>& places) const {
    const QRect& dessin = elements_.at(i).place;
    for (qsizetype j = 0; j < places.size(); ++j) {
        const QRect& q = places.at(j);
        const QRect& autre = elements_.at(j).place;
        const QWidget* v = elements_.at(j).item->widget();
        const bool auBout = v && qobject_cast<const DispositionFormulaire*>(v->layout()) &&
                            (gauche ? autre.right() < dessin.right() && autre.left() < dessin.left()
                                    : autre.left() > dessin.left() && autre.right() > dessin.right());
        if (j == i || !montre(j) || !memeLigne(r, q) || (autre.intersects(dessin) && !auBout))
            continue;
        if (!gauche && q.left() > r.left() && q.left() <= r.right())
            r.setRight(std::max(r.left(), q.left() - 5));
        else if (gauche && q.right() < r.right() && q.right() >= r.left())
            r.setLeft(std::min(r.right(), q.right() + 5));
    }
}

void DispositionFormulaire::ajusterLegendes(QList<QRect>& places) const {
    const QRect dedans = corps_ ? QRect(QPoint(0, 0), geometry().size()) : parentWidget()->contentsRect();
    const int ecart = AEchelle(kEcartBord);
    const int debut = dedans.left() + ecart;
    const int bord = dedans.right() + 1 - ecart;
    for (qsizetype i = 0; i < elements_.size(); ++i) {
        QWidget* w = elements_.at(i).item->widget();
        if (!montre(i) || !legende(w))
            continue;
        QRect& r = places[i];
        const auto* l = qobject_cast<const QLabel*>(w);
        const bool gauche = l && (l->alignment() & Qt::AlignRight);
        const QFont entiere = policeEntiere(w);
        const int besoin = largeurAvec(w, entiere);
        if (besoin > r.width()) {
            const int limite = limiteDeLegende(i, r, gauche, debut, bord, places);
            if (gauche)
                r.setLeft(std::min(r.left(), std::max(limite, r.right() + 1 - besoin)));
            else
                r.setWidth(std::max(r.width(), std::min(besoin, limite - r.left())));
        }
        eviterLesVoisins(i, r, gauche, places);
        QFont police = entiere;
        const qreal mini = std::max(entiere.pointSizeF() * proportion_, 7.0);
        while (police.pointSizeF() - 0.5 >= mini && largeurAvec(w, police) > r.width())
            police.setPointSizeF(police.pointSizeF() - 0.5);
        donnerPolice(w, entiere, police);
    }
    ecarterLesLegendes(places);
}

// A caption anchored on its left whose letters come within a space of the next caption on its line pushes
// that one right; a slider there gives them room from its left edge, down to three quarters of its width.
// From left to right, so that a moved caption moves the one after it in turn.
void DispositionFormulaire::ecarterLesLegendes(QList<QRect>& places) const {
    QList<qsizetype> ordre;
    for (qsizetype i = 0; i < elements_.size(); ++i)
        if (montre(i))
            ordre << i;
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&places](qsizetype a, qsizetype b) { return places.at(a).x() < places.at(b).x(); });
    for (const qsizetype i : std::as_const(ordre)) {
        const QWidget* w = elements_.at(i).item->widget();
        if (!legendeAGauche(w))
            continue;
        qsizetype suivante = -1;
        for (const qsizetype j : std::as_const(ordre))
            if (j != i && memeLigne(places.at(i), places.at(j)) &&
                places.at(j).left() > places.at(i).left() &&
                (suivante < 0 || places.at(j).left() < places.at(suivante).left()))
                suivante = j;
        if (suivante < 0)
            continue;
        QRect& s = places[suivante];
        const QWidget* v = elements_.at(suivante).item->widget();
        const int fin = debutDesLettres(w, places.at(i)) +
                        QFontMetrics(w->font()).horizontalAdvance(texteAffiche(w)) +
                        (texteAffiche(w) != w->property("text").toString()
                             ? ajoutDuSoulignement(w->font(), w->property("text").toString())
                             : 0);
        if (qobject_cast<const QAbstractSlider*>(v)) {
            const int debut = std::min(fin + 4, s.right() + 1 - s.width() * 3 / 4);
            if (debut > s.left())
                s.setLeft(debut);
        } else if (legendeAGauche(v)) {
            const int manque = fin + QFontMetrics(w->font()).horizontalAdvance(u' ') - debutDesLettres(v, s);
            if (manque > 0)
                s.translate(manque, 0);
        }
    }
}

void DonnerPlaceAuTexte(QWidget* controle, qreal proportionMini) {
    controle->setProperty(kAuTexte, proportionMini);
    if (QWidget* parent = controle->parentWidget(); parent && parent->layout())
        parent->layout()->invalidate();
}

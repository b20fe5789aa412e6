#include "stats/gui/ControlesStatistiques.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "db/lsDB.h"
#include "stats/lsStats.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

CTranche::CTranche(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setFocusPolicy(Qt::NoFocus);
}

void CTranche::paintEvent(QPaintEvent*) {
    // A black swatch with its colour inside: the edges are whole device pixels, as thick on each side, at a
    // scale that is not whole too (a 1-pixel pen there falls between pixels).
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const qreal r = devicePixelRatioF();
    const qreal bord = std::max(1, qRound(r)) / r;
    p.fillRect(QRectF(rect()).adjusted(bord, bord, -bord, -bord), CouleurTranche(index_));
}

CanvasCamembert::CanvasCamembert(const EtatGraphique& etat, QWidget* parent) : QWidget(parent), etat_(etat) {
    setFocusPolicy(Qt::NoFocus);
}

void CanvasCamembert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Dessiner(p, width(), height());
}

void CanvasCamembert::Dessiner(QPainter& p, int w, int h) const {
    const QColor encre = palette().color(QPalette::WindowText);
    p.setRenderHint(QPainter::Antialiasing);
    if (etat_.nombreElement == 0) {
        const QFontMetrics fm(p.font());
        const QString texte = fm.elidedText(lsStats::kPasDeDonnees(), Qt::ElideRight, w);
        p.setPen(encre);
        p.drawText(QPointF((w - fm.horizontalAdvance(texte)) / 2.0, h / 2.0), texte);
        return;
    }
    const QRectF disque((w - (w - 6)) / 2.0, (h - (h - 6)) / 2.0, w - 6, h - 6);
    // Radians from three o'clock, clockwise on screen; the painter's degrees turn the other way.
    double debut = -1.57;
    const int dernier = etat_.nombreElement > 11 ? 11 : int(etat_.nombreElement) - 1;
    p.setPen(Qt::NoPen);
    for (int i = 0; i <= dernier; ++i) {
        // Shares of the whole turn: a pie of one category closes on itself.
        const double arc = 2 * M_PI * etat_.pourcentage[i] / 100.0;
        QPainterPath part;
        part.moveTo(disque.center());
        part.arcTo(disque, -qRadiansToDegrees(debut), -qRadiansToDegrees(arc));
        part.closeSubpath();
        p.fillPath(part, i <= 10 ? CouleurTranche(i) : Qt::transparent);
        debut += arc;
    }
    // The 4-pixel ring lies inside the canvas, so that none of it is cut off at the edges.
    p.setPen(QPen(encre, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
}

RoueProgression::RoueProgression(QWidget* parent) : QWidget(parent) {
    tic_.setInterval(80);
    QObject::connect(&tic_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

void RoueProgression::showEvent(QShowEvent*) {
    tic_.start();
}

void RoueProgression::hideEvent(QHideEvent*) {
    tic_.stop();
}

void RoueProgression::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    const double r = qMin(width(), height()) / 2.0 - 1;
    QColor couleur = palette().color(QPalette::WindowText);
    for (int k = 0; k < 12; ++k) {
        couleur.setAlphaF(0.15 + 0.85 * ((k + 12) % 12) / 11.0);
        p.setPen(QPen(couleur, 1.6, Qt::SolidLine, Qt::RoundCap));
        const double a = qDegreesToRadians(double(angle_ + k * 30));
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.45,
                   c + QPointF(std::cos(a), std::sin(a)) * r);
    }
}

namespace {

struct Ligne {
    QString (*texte)(const QString&);
    const char* cle;
};

const Ligne kLignes[] = {
    {&lsStats::kTypeDeStatistiques, "PROFILS"},
    {&lsStats::kTailleBase, "Taille de la base"},
    {&lsDB::kDBAnnee, "Année"},
    {&lsDB::kDBDuree, "Durée"},
    {&lsDB::kDBEdition, "Edition"},
    {&lsDB::kDBGenre, "Genre"},
    {&lsDB::kDBNote, "Note"},
    {&lsDB::kDBPays, "Pays"},
    {&lsDB::kDBSupport, "Support"},
    {&lsDB::kDBZone, "Zone"},
    {&lsStats::kFilmsVisionnés, "Films visionnés"},
    {&lsDB::kDBEntreeType, "Type de l'entrée"},
    {&lsDB::kDBEntreeSource, "Source de l'entrée"},
    {&lsDB::kDBEntreeDate, "Date de l'entrée"},
    {&lsStats::kEntreeTranchePrix, "Tranche de prix de l'entrée"},
    {&lsDB::kDBSortieType, "Type de la sortie"},
    {&lsDB::kDBSortieDestinataire, "Destinataire de la sortie"},
    {&lsDB::kDBSortieDate, "Date de la sortie"},
    {&lsStats::kSortieTranchePrix, "Tranche de prix de la sortie"},
    {&lsDB::kDBEmprunteur, "Emprunteur"},
    {nullptr, "Achats/Ventes"},
};

bool debutGroupe(const QString& cle) {
    for (const char* c :
         {"Année", "Films visionnés", "Type de l'entrée", "Type de la sortie", "Emprunteur", "Achats/Ventes"})
        if (cle.compare(QString::fromUtf8(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Paints every cell itself: the list draws no background, highlight or text of its own.
class DelegueSelection : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* liste = static_cast<const QTableWidget*>(parent());
        const QRect r = option.rect;
        const bool choisie = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(r, choisie ? QColor(51, 110, 189) : QColor(51, 51, 51));
        const QModelIndex texte = index.sibling(index.row(), 0);
        const QString cle = texte.data(LBSelectionStatistiques::kRoleCle).toString();
        // The list's font is the rows' 12 pixels of the design; the heading's are 14.
        QFont f = option.font;
        if (cle == QLatin1String("PROFILS")) {
            f.setPointSizeF(f.pointSizeF() * 14 / 12);
            f.setBold(true);
            p->setFont(f);
            p->setPen(QColor(170, 170, 170));
            if (index.column() == 0) {
                const QRect zone = r.adjusted(10, 0, 0, 0);
                p->drawText(
                    zone, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(f).elidedText(texte.data().toString(), Qt::ElideRight, zone.width()));
            }
        } else {
            p->setFont(f);
            p->setPen(Qt::white);
            // Shortened in its own cell: the margin's cell paints over what would go past it.
            if (index.column() == 0) {
                const QRect zone = r.adjusted(25, 0, 0, 0);
                p->drawText(
                    zone, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(f).elidedText(texte.data().toString(), Qt::ElideRight, zone.width()));
            }
            if (debutGroupe(cle)) {
                p->setPen(QColor(136, 136, 136));
                p->drawLine(r.left(), r.top(), r.right(), r.top());
            }
        }
        p->restore();
        // The current cell of the list that has the focus, as the style marks it.
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = r;
            focus.backgroundColor = choisie ? QColor(51, 110, 189) : QColor(51, 51, 51);
            liste->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, liste);
        }
    }
};

} // namespace

LBSelectionStatistiques::LBSelectionStatistiques(QWidget* parent) : QTableWidget(0, 2, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ColonnesAuFacteur(this, {}, {}, 20);
    DonnerPoliceAEchelle(this, EchelleFormulaires::PointsDesPixels(12));
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // The margin is narrower than the style's least section, which grows with the font.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->resizeSection(1, 10);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setItemDelegate(new DelegueSelection(this));
    // The second column is a margin: the keyboard stays on the names.
    ClavierListeDUneColonne(this);
    QPalette pal;
    pal.setColor(QPalette::Base, QColor(51, 51, 51));
    pal.setColor(QPalette::Window, QColor(51, 51, 51));
    CouleursLisibles::Garder(this, pal);
}

void LBSelectionStatistiques::Remplir() {
    for (const Ligne& l : kLignes) {
        const QString texte = l.texte ? l.texte(QString()) : lsStats::kAchats() + u'/' + lsStats::kVentes();
        const int n = rowCount();
        insertRow(n);
        auto* item = new QTableWidgetItem(texte);
        item->setData(kRoleCle, QString::fromUtf8(l.cle));
        auto* vide = new QTableWidgetItem;
        // The heading can be neither clicked nor reached with the keys.
        if (n == 0) {
            item->setFlags(Qt::NoItemFlags);
            vide->setFlags(Qt::NoItemFlags);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            vide->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        setItem(n, 0, item);
        setItem(n, 1, vide);
    }
}

QString LBSelectionStatistiques::Cle(int ligne) const {
    const QTableWidgetItem* i = item(ligne, 0);
    return i ? i->data(kRoleCle).toString() : QString();
}

int LBSelectionStatistiques::LigneSelectionnee() const {
    const QModelIndexList l = selectionModel()->selectedRows();
    return l.isEmpty() ? -1 : l.first().row();
}

void LBSelectionStatistiques::RetenirLaLigne(bool retenue) {
    retenue_ = retenue;
    direLaLigne();
}

void LBSelectionStatistiques::currentChanged(const QModelIndex& courant, const QModelIndex& precedent) {
    // QTableView's own tells the focus at once, before the window has set what the row describes: the row
    // is told once this move is handled, unless held.
    QAbstractItemView::currentChanged(courant, precedent);
    if (!QAccessible::isActive())
        return;
    aDire_ = true;
    QMetaObject::invokeMethod(
        this, [this] { direLaLigne(); }, Qt::QueuedConnection);
}

void LBSelectionStatistiques::direLaLigne() {
    if (!aDire_ || retenue_)
        return;
    aDire_ = false;
    const QModelIndex courant = currentIndex();
    QAccessibleInterface* table =
        QAccessible::isActive() ? QAccessible::queryAccessibleInterface(this) : nullptr;
    QAccessibleInterface* cellule = table && table->tableInterface() && courant.isValid()
                                        ? table->tableInterface()->cellAt(courant.row(), courant.column())
                                        : nullptr;
    if (!cellule)
        return;
    QAccessibleEvent e(this, QAccessible::Focus);
    e.setChild(table->indexOfChild(cellule));
    QAccessible::updateAccessibility(&e);
}

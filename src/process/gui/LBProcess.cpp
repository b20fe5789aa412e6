/*
 * Shows process messages in a one-column table whose rows, colours and pictures are painted here
 * instead of by the style. Messages enter the model in batches through AjouterLignes, and the
 * delegate reads each row's kind and text back from the model when it paints. HauteurLigne gives
 * the row height to the header, on construction and at a font change, and to the size hint, so
 * these must stay in agreement. The view swallows mouse events and, after the normal painting,
 * continues the row lines into the empty space below the last message.
 */
#include "process/gui/LBProcess.h"

#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/ClavierListes.h"
#include "core/Apparence.h"
#include "core/gui/CouleursLisibles.h"
#include "core/lsCommuns.h"
#include "process/ModeleMessagesProcess.h"
#include "process/ProcessIcons.h"

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

namespace {

// Used both to fill a selected row and as the background its text colour is adapted to; the two
// uses must keep the same colour.
const QColor kFondSelection(0x33, 0x6E, 0xBD);
const QColor kTexteInfo(0x0F, 0x7F, 0xFE);
const QColor kTexteErreur(0xFF, 0x00, 0x00);
// Shared by paint and helpEvent: if they used different indents, tooltips would no longer match
// the texts that are cut.
constexpr int kRetraitTexte = 20;

// Renders in device pixels, then sets the ratio: a 16 by 16 drawing at ratio 2 becomes a 32 by 32
// pixmap that still takes 16 by 16 in the row. An image that does not load gives a null pixmap.
QPixmap chargerImage(const QString& nom) {
    QSvgRenderer rendu(QStringLiteral(":/images/") + nom + QStringLiteral(".svg"));
    if (!rendu.isValid())
        return {};
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap image(rendu.defaultSize() * ratio);
    // A new pixmap's content is undefined, so it is cleared before the drawing goes over it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    rendu.render(&p);
    p.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

// The kind serves directly as the index, so the name table must follow the order of the constants,
// and the accepted range must stay within 0 to 3.
QPixmap ImageProcess(int icone) {
    if (icone < Process::Alert || icone > Process::OK)
        return {};
    // Pixmaps belong to the interface thread, and so does this cache.
    static std::array<QPixmap, 4> images;
    // Kept apart from the pixmaps so that a picture that failed to load is not tried again at each
    // paint.
    static std::array<bool, 4> chargees{};
    if (!chargees[icone]) {
        static const std::array<const char*, 4> noms{"ProcessAlert", "ProcessInfo", "ProcessError",
                                                     "ProcessOK"};
        images[icone] = chargerImage(QString::fromLatin1(noms[icone]));
        chargees[icone] = true;
    }
    return images[icone];
}

QColor LBProcessDelegate::CouleurTexte(int icone, bool selectionnee, const QColor& fond) {
    // On a dark list or the selection's blue, lighter (on a middle grey, darker) until it reads as the other
    // lines do.
    const QColor derriere = selectionnee ? kFondSelection : fond;
    if (icone == Process::Info)
        return CouleursLisibles::Lisible(kTexteInfo, derriere);
    if (icone == Process::Error)
        return CouleursLisibles::Lisible(kTexteErreur, derriere);
    return selectionnee ? QColor(Qt::white) : Apparence::CouleurTexte();
}

QColor LBProcessDelegate::CouleurLigne() {
    return Apparence::ModeSombre() ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE);
}

// A font 16 pixels high gives rows of 20; one of 12 would give 16 and is raised to 18.
int LBProcessDelegate::HauteurLigne(const QFontMetrics& metriques) {
    return std::max(metriques.height() + 4, 18);
}

void LBProcessDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect cellule = option.rect;
    const bool selectionnee = option.state & QStyle::State_Selected;
    const int icone = index.data(ModeleMessagesProcess::RoleIcone).toInt();

    // The view paints its rows with one painter: without save and restore, this row's clip, pen
    // and font would carry over to the next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (selectionnee)
        painter->fillRect(cellule, kFondSelection);
    // Drawn after the selection's fill, which would otherwise cover it.
    painter->setPen(CouleurLigne());
    painter->drawLine(cellule.left(), cellule.bottom(), cellule.right(), cellule.bottom());

    const QPixmap image = ImageProcess(icone);
    if (!image.isNull())
        painter->drawPixmap(cellule.topLeft(), image);

    // Neither wrapped nor shortened: the cell clips what does not fit.
    painter->setClipRect(cellule);
    painter->setFont(option.font);
    painter->setPen(
        CouleurTexte(icone, selectionnee, option.palette.color(QPalette::Active, QPalette::Base)));
    const QFontMetrics metriques(option.font);
    // drawText takes the baseline, not the top: a cell at 40, 20 high, with a font height of 16
    // and an ascent of 13, gives 40 + 2 + 13 = 55.
    const int base = cellule.top() + (cellule.height() - metriques.height()) / 2 + metriques.ascent();
    painter->drawText(QPoint(cellule.left() + kRetraitTexte, base), index.data(Qt::DisplayRole).toString());
    painter->restore();
}

bool LBProcessDelegate::helpEvent(QHelpEvent* evenement, QAbstractItemView* vue,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (!evenement || !vue || evenement->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(evenement, vue, option, index);
    const QString texte = index.data(Qt::ToolTipRole).toString();
    // The text has the cell's width less its indent: 280 pixels in a row of 300.
    return MontrerBulleSiCoupe(
        evenement, vue, option.rect, texte,
        TexteCoupe(texte, QFontMetrics(option.font), option.rect.width() - kRetraitTexte));
}

QSize LBProcessDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row has the same height; the one column is as wide as the list.
    return {0, HauteurLigne(option.fontMetrics)};
}

LBProcess::LBProcess(QWidget* parent) : QTableView(parent), mModele(new ModeleMessagesProcess(this)) {
    setModel(mModele);
    // The view does not take ownership of a delegate; its parent, this list, deletes it.
    setItemDelegate(new LBProcessDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(LBProcessDelegate::HauteurLigne(fontMetrics()));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAccessibleName(lsCommuns::kMessages());
    // One column of messages: Home and End go to the first and the newest.
    ClavierListeDUneColonne(this);
}

void LBProcess::AddLine(const QString& texte, int icone) {
    AjouterLignes({MessageProcess{texte, icone}});
}

void LBProcess::AjouterLignes(QList<MessageProcess> lignes) {
    // An empty batch must not scroll: the process window's timer hands one over whenever nothing
    // was queued, and a reader who had scrolled up would be thrown back to the end.
    if (lignes.isEmpty())
        return;
    mModele->AjouterLignes(std::move(lignes));
    scrollToBottom();
}

void LBProcess::UpdateLastLine(const QString& texte) {
    if (mModele->rowCount() == 0)
        return;
    mModele->UpdateLastLine(texte);
    // Painted within this call, without waiting for the event loop, and only over the last row.
    if (isVisible())
        viewport()->repaint(visualRect(mModele->index(mModele->rowCount() - 1)));
}

void LBProcess::RemoveAll() {
    mModele->RemoveAll();
}

// The base class is not called, as it would select the row under the pointer.
void LBProcess::mousePressEvent(QMouseEvent* event) {
    clearSelection();
    event->accept();
}

void LBProcess::mouseDoubleClickEvent(QMouseEvent* event) {
    clearSelection();
    event->accept();
}

void LBProcess::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void LBProcess::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

// Rows have a fixed size, so a larger font would be cut if the height were not computed again.
void LBProcess::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(LBProcessDelegate::HauteurLigne(fontMetrics()));
}

void LBProcess::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Row places below the last message get their line too, as an empty list shows its rows.
    const int hauteur = verticalHeader()->defaultSectionSize();
    const int lignes = mModele->rowCount();
    // In viewport coordinates, so scrolling is already counted.
    int haut = lignes == 0 ? 0 : visualRect(mModele->index(lignes - 1)).bottom() + 1;
    QPainter p(viewport());
    p.setPen(LBProcessDelegate::CouleurLigne());
    // With rows of 20 and three messages unscrolled, the last ends at 59, where the delegate drew
    // its line; the next comes at 79. An empty list starts at 19. The height is never zero, which
    // lets the loop end.
    for (haut += hauteur; haut - 1 < viewport()->height(); haut += hauteur)
        p.drawLine(0, haut - 1, viewport()->width(), haut - 1);
}

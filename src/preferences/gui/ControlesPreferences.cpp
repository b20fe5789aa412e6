#include "preferences/gui/ControlesPreferences.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementTexte.h"
#include "controls/gui/StyleFocus.h"
#include "core/Apparence.h"
#include "core/gui/CouleursLisibles.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

BarreListe::BarreListe(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void BarreListe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window).darker(104));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
}

ControleSegments::ControleSegments(QWidget* parent) : QWidget(parent), groupe_(new QButtonGroup(this)) {
    groupe_->setExclusive(true);
    // Taken by its selected segment (its focus proxy): Tab passes it over for that one, and its caption's
    // letter reaches it.
    setFocusPolicy(Qt::StrongFocus);
    connect(groupe_, &QButtonGroup::buttonToggled, this, [this] { suivreSelection(); });
}

void ControleSegments::suivreSelection() {
    // As a group of radio buttons: Tab, and the caption's letter, reach the selected segment (the first while
    // none is), the arrows the others.
    QAbstractButton* choisi = groupe_->checkedButton();
    if (!choisi && !segments_.isEmpty())
        choisi = segments_.first();
    for (QToolButton* s : segments_)
        s->setFocusPolicy(s == choisi ? Qt::StrongFocus : Qt::ClickFocus);
    setFocusProxy(choisi);
}

void ControleSegments::AjouterSegment(const QString& image, int largeur, const QString& nom) {
    auto* s = new QToolButton(this);
    s->setCheckable(true);
    s->setAccessibleName(nom);
    // A screen reader's press or toggle chooses it, as a click does.
    Accessibilite::ChoixExclusif(s);
    s->setToolButtonStyle(Qt::ToolButtonIconOnly);
    int x = 0;
    for (const QToolButton* autre : segments_)
        x += autre->width();
    s->setGeometry(x, 0, largeur, height() > 0 ? height() : 24);
    groupe_->addButton(s, static_cast<int>(segments_.size()));
    segments_.append(s);
    images_.append(image);
    majImages();
    suivreSelection();
}

void ControleSegments::majImages() {
    const bool sombre = Apparence::PaletteSombre(palette());
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        const QString base = QStringLiteral(":/images/") + images_[i];
        const QString dm = base + QStringLiteral("_DM.svg");
        segments_[i]->setIcon(QIcon(sombre && QFile::exists(dm) ? dm : base + QStringLiteral(".svg")));
    }
}

void ControleSegments::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange)
        majImages();
    QWidget::changeEvent(e);
}

int ControleSegments::NombreSegments() const {
    return static_cast<int>(segments_.size());
}

int ControleSegments::Selection() const {
    return groupe_->checkedId();
}

void ControleSegments::Selectionner(int segment) {
    if (segment >= 0 && segment < segments_.size()) {
        segments_[segment]->setChecked(true);
        return;
    }
    // Nothing selected: an exclusive group keeps a checked button, so it is lifted for the moment.
    groupe_->setExclusive(false);
    for (QToolButton* s : segments_)
        s->setChecked(false);
    groupe_->setExclusive(true);
    suivreSelection();
}

void ControleSegments::Ajuster() {
    int largeur = 0;
    for (QToolButton* s : segments_) {
        s->resize(s->width(), height());
        largeur += s->width();
    }
    resize(largeur, height());
}

void DelegueListeLaterale::paint(QPainter* p, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    const bool entete = index.data(Qt::UserRole).isValid();
    const bool choisi = !entete && (option.state & QStyle::State_Selected);
    p->fillRect(option.rect, choisi ? QColor(0x33, 0x6E, 0xBD) : QColor(0x33, 0x33, 0x33));
    if (index.column() == 0) {
        // The list's font is 11 pixels of the design, which follow the factor; a row draws at 12 of them, a
        // heading at 14.
        QFont f = option.font;
        f.setPointSizeF(f.pointSizeF() * (entete ? 14 : 12) / 11);
        f.setBold(entete);
        p->setFont(f);
        p->setPen(entete ? QColor(0xAA, 0xAA, 0xAA) : QColor(Qt::white));
        const QRect r = option.rect.adjusted(entete ? 10 : 4, 0, 0, 0);
        const auto* vue = qobject_cast<const QAbstractItemView*>(option.widget);
        const int largeur = vue ? vue->viewport()->width() - 30 : r.width();
        const QString texte =
            entete ? index.data().toString()
                   : QFontMetrics(f).elidedText(index.data().toString(), Qt::ElideRight, largeur);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, texte);
    }
    // The focus: a ring around the whole current row, each cell drawing its part.
    const auto* vue = qobject_cast<const QAbstractItemView*>(option.widget);
    if (vue && vue->hasFocus() && vue->currentIndex().row() == index.row() &&
        (option.state & QStyle::State_KeyboardFocusChange)) {
        QRect rangee;
        for (int c = 0; c < index.model()->columnCount(index.parent()); ++c)
            rangee = rangee.united(vue->visualRect(index.siblingAtColumn(c)));
        p->setClipRect(option.rect);
        StyleFocus::Anneau(p, &option, rangee, choisi ? QColor(0x33, 0x6E, 0xBD) : QColor(0x33, 0x33, 0x33));
    }
    p->restore();
}

QWidget* DelegueListeLaterale::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QWidget* editeur = QStyledItemDelegate::createEditor(parent, option, index);
    if (editeur)
        editeur->setAccessibleName(nomEditeur_);
    return editeur;
}

void PreparerListeLaterale(QTableWidget* liste, const QString& nomEditeur) {
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setItemDelegate(new DelegueListeLaterale(liste, nomEditeur));
    CouleursLisibles::Fond(liste, QColor(0x33, 0x33, 0x33));
    liste->setShowGrid(false);
}

void ListeChamps::DeplacerLigne(int de, int avant) {
    if (de < 0 || de >= rowCount() || avant < 0 || avant > rowCount() || avant == de || avant == de + 1)
        return;
    QList<QTableWidgetItem*> cellules;
    for (int c = 0; c < columnCount(); ++c)
        cellules << takeItem(de, c);
    removeRow(de);
    const int ligne = avant > de ? avant - 1 : avant;
    insertRow(ligne);
    for (int c = 0; c < columnCount(); ++c)
        setItem(ligne, c, cellules.at(c));
    setCurrentCell(ligne, currentColumn() < 0 ? 0 : currentColumn());
}

int ListeChamps::LigneDeDepot(const QPoint& pos) const {
    const QModelIndex cible = indexAt(pos);
    if (!cible.isValid())
        return rowCount();
    return pos.y() > visualRect(cible).center().y() ? cible.row() + 1 : cible.row();
}

void ListeChamps::startDrag(Qt::DropActions actions) {
    const QModelIndexList cellules = selectedIndexes();
    if (cellules.isEmpty() || !(actions & Qt::MoveAction))
        return;
    QRect zone;
    for (const QModelIndex& i : cellules)
        zone |= visualRect(i);
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(cellules));
    drag->setPixmap(viewport()->grab(zone));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - zone.topLeft());
    // The drop has moved the row already: nothing is left to remove, whatever the action reported.
    drag->exec(Qt::MoveAction);
}

void ListeChamps::dropEvent(QDropEvent* e) {
    // Only drags from this list get here (InternalMove): the dragged row is the selected one.
    const QModelIndexList choisies = selectionModel()->selectedRows();
    if (choisies.size() != 1) {
        e->ignore();
        return;
    }
    DeplacerLigne(choisies.first().row(), LigneDeDepot(e->position().toPoint()));
    e->acceptProposedAction();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

int ListeChamps::colonneCoche(int ligne) const {
    for (int c = 0; c < columnCount(); ++c) {
        if (const QTableWidgetItem* i = item(ligne, c); i && (i->flags() & Qt::ItemIsUserCheckable))
            return c;
    }
    return -1;
}

int ListeChamps::colonneTexte(int ligne) const {
    for (int c = 0; c < columnCount(); ++c) {
        if (const QTableWidgetItem* i = item(ligne, c); i && !i->text().isEmpty())
            return c;
    }
    return -1;
}

void ListeChamps::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers modificateurs = e->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex courant = currentIndex();
    if (modificateurs == Qt::ControlModifier && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        // The row moves as a drop one place up or down moves it, and stays the current, selected one.
        if (courant.isValid())
            DeplacerLigne(courant.row(), e->key() == Qt::Key_Up ? courant.row() - 1 : courant.row() + 2);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Space && !modificateurs && courant.isValid()) {
        // The tick's cell takes the key through the delegate, as it takes a click.
        const int coche = colonneCoche(courant.row());
        if (coche >= 0 && coche != courant.column() &&
            edit(courant.siblingAtColumn(coche), AnyKeyPressed, e)) {
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

void ListeChamps::keyboardSearch(const QString& recherche) {
    // The view searches the current cell's column: the text's is the one to search. With no current cell it
    // would start on the first row's first cell; from the last row's text cell it starts on the first row.
    const QModelIndex courant = currentIndex();
    const int ligne = courant.isValid() ? courant.row() : rowCount() - 1;
    const int texte = ligne >= 0 ? colonneTexte(ligne) : -1;
    if (texte < 0 || (courant.isValid() && courant.column() == texte)) {
        QTableWidget::keyboardSearch(recherche);
        return;
    }
    // Only a row found is scrolled to.
    const auto placer = [this](const QModelIndex& cellule) {
        const bool defiler = hasAutoScroll();
        setAutoScroll(false);
        if (cellule.isValid())
            selectionModel()->setCurrentIndex(cellule, QItemSelectionModel::NoUpdate);
        else
            selectionModel()->clearCurrentIndex();
        setAutoScroll(defiler);
    };
    const QModelIndex depart = model()->index(ligne, texte);
    placer(depart);
    QTableWidget::keyboardSearch(recherche);
    if (currentIndex() == depart && !selectionModel()->isSelected(depart))
        placer(courant);
}

#include "controls/gui/ClavierListes.h"

#include "controls/gui/Accessibilite.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace {

class ClavierCoches : public QObject {
public:
    ClavierCoches(QTableView* liste, int coche, int sansTexte, int texte)
        : QObject(liste), liste_(liste), coche_(coche), sansTexte_(sansTexte), texte_(texte) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::InputMethod && TexteCherche(*event)) {
            recherche_.start();
            allerAuTexte();
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modificateurs = touche->modifiers() & ~Qt::KeypadModifier;
        // A space typed among the letters that find a row ("date of") is one of them: the list searches with
        // it, whatever Space does in it otherwise.
        if (touche->key() == Qt::Key_Space && !modificateurs && recherche_.isValid() &&
            recherche_.elapsed() < QApplication::keyboardInputInterval()) {
            recherche_.start();
            liste_->keyboardSearch(touche->text());
            return true;
        }
        if (!TexteCherche(*event))
            recherche_.invalidate();
        if ((touche->key() == Qt::Key_Space || touche->key() == Qt::Key_Select) && !modificateurs &&
            caseACocher().isValid()) {
            if (!touche->isAutoRepeat())
                basculer(caseACocher());
            return true;
        }
        if ((touche->key() == Qt::Key_Home || touche->key() == Qt::Key_End) &&
            !(modificateurs & ~Qt::ControlModifier)) {
            allerAuBout(touche->key() == Qt::Key_End);
            return true;
        }
        // Left and Right stay among the text cells where the tick is the only cell without text (one that
        // reads as its column's heading); other such cells (a handle to drag) stay within reach.
        if ((touche->key() == Qt::Key_Left || touche->key() == Qt::Key_Right) && !modificateurs &&
            sansTexte_ == 1 && coche_ == 0)
            return !voisineDeTexte(touche->key() == Qt::Key_Right);
        if (TexteCherche(*event)) {
            recherche_.start();
            allerAuTexte();
        }
        return false;
    }

private:
    // Whether the column shown next to the current cell's, to the right or the left, shows text.
    bool voisineDeTexte(bool droite) const {
        const QHeaderView* entete = liste_->horizontalHeader();
        const QModelIndex courant = liste_->currentIndex();
        if (!courant.isValid())
            return true;
        for (int place = entete->visualIndex(courant.column()) + (droite ? 1 : -1);
             place >= 0 && place < entete->count(); place += droite ? 1 : -1) {
            const int colonne = entete->logicalIndex(place);
            if (!entete->isSectionHidden(colonne))
                return colonne >= sansTexte_;
        }
        return false;
    }

    // Home and End: the text cell of the first (the last) row shown that can be chosen, in the current
    // cell's column when it shows text. The row is said with its tick, also where the keyboard stays on it.
    void allerAuBout(bool fin) {
        const QAbstractItemModel* modele = liste_->model();
        const int n = modele ? modele->rowCount(liste_->rootIndex()) : 0;
        QModelIndex cible;
        for (int i = 0; i < n && !cible.isValid(); ++i) {
            const int ligne = fin ? n - 1 - i : i;
            const QModelIndex cellule = modele->index(ligne, 0, liste_->rootIndex());
            if (!liste_->isRowHidden(ligne) && (cellule.flags() & Qt::ItemIsEnabled))
                cible = cellule;
        }
        if (!cible.isValid())
            return;
        const QModelIndex courant = liste_->currentIndex();
        const int colonne = courant.isValid() ? courant.column() : 0;
        cible = CelluleDeTexte(*liste_, cible.siblingAtColumn(colonne), sansTexte_, texte_);
        const bool memeLigne = courant.isValid() && courant.row() == cible.row();
        if (cible != courant)
            liste_->setCurrentIndex(cible);
        // A new row is said as the current one changes.
        if (memeLigne)
            Accessibilite::DireLaLigneCourante(liste_);
    }

    // The current row's tick, when it can be ticked.
    QModelIndex caseACocher() const {
        const QModelIndex courant = liste_->currentIndex();
        const QModelIndex coche = courant.isValid() ? courant.siblingAtColumn(coche_) : QModelIndex();
        const Qt::ItemFlags f = coche.flags();
        return (f & Qt::ItemIsUserCheckable) && (f & Qt::ItemIsEnabled) ? coche : QModelIndex();
    }

    // What Qt's delegate does on a click on the box.
    void basculer(const QModelIndex& coche) {
        Qt::CheckState etat = static_cast<Qt::CheckState>(coche.data(Qt::CheckStateRole).toInt());
        if (coche.flags() & Qt::ItemIsUserTristate)
            etat = static_cast<Qt::CheckState>((etat + 1) % 3);
        else
            etat = etat == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        liste_->model()->setData(coche, etat, Qt::CheckStateRole);
    }

    // The current cell becomes the text cell of its row (of the first row with none), selecting nothing more.
    void allerAuTexte() {
        const QModelIndex courant =
            liste_->currentIndex().isValid() ? liste_->currentIndex() : liste_->model()->index(0, 0);
        const QModelIndex texte = CelluleDeTexte(*liste_, courant, sansTexte_, texte_);
        if (texte.isValid() && texte != liste_->currentIndex())
            liste_->selectionModel()->setCurrentIndex(texte, QItemSelectionModel::NoUpdate);
    }

    QTableView* liste_;
    int coche_;
    int sansTexte_;
    int texte_;
    // Since the last letter typed to find a row, within the toolkit's interval for a search.
    QElapsedTimer recherche_;
};

class ClavierUneColonne : public QObject {
public:
    ClavierUneColonne(QTableView* liste, int texte) : QObject(liste), liste_(liste), texte_(texte) {
        connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& courant) {
                    if (courant.isValid() && courant.column() != texte_)
                        liste_->selectionModel()->setCurrentIndex(courant.siblingAtColumn(texte_),
                                                                  QItemSelectionModel::NoUpdate);
                });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modificateurs = touche->modifiers() & ~Qt::KeypadModifier;
        if ((touche->key() == Qt::Key_Left || touche->key() == Qt::Key_Right) && !modificateurs)
            return true;
        if ((touche->key() == Qt::Key_Home || touche->key() == Qt::Key_End) &&
            !(modificateurs & ~Qt::ControlModifier)) {
            const QModelIndex ligne = premiere(touche->key() == Qt::Key_End);
            if (ligne.isValid() && ligne != liste_->currentIndex())
                liste_->setCurrentIndex(ligne);
            return true;
        }
        return false;
    }

private:
    // The text cell of the first row (the last one) shown that can be chosen.
    QModelIndex premiere(bool derniere) const {
        const QAbstractItemModel* modele = liste_->model();
        const int n = modele ? modele->rowCount(liste_->rootIndex()) : 0;
        for (int i = 0; i < n; ++i) {
            const int ligne = derniere ? n - 1 - i : i;
            const QModelIndex cellule = modele->index(ligne, texte_, liste_->rootIndex());
            if (!liste_->isRowHidden(ligne) && (cellule.flags() & Qt::ItemIsEnabled))
                return cellule;
        }
        return {};
    }

    QTableView* liste_;
    int texte_;
};

// Answers a list's question whether it takes an input method's text: yes while it is enabled; its other
// answers are the list's own. In a list whose cells a typed letter opens, such text opens the current cell
// with it, as the letter would: the toolkit opens the cell and drops the text.
class SaisieComposee : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::InputMethod)
            return ouvrirAvecLeTexte(qobject_cast<QAbstractItemView*>(objet),
                                     static_cast<QInputMethodEvent*>(event));
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        auto* vue = qobject_cast<QAbstractItemView*>(objet);
        if (!vue || !vue->isEnabled())
            return false;
        auto* question = static_cast<QInputMethodQueryEvent*>(event);
        const Qt::InputMethodQueries questions = question->queries();
        if (!(questions & Qt::ImEnabled))
            return false;
        for (int bit = 0; bit < 32; ++bit)
            if (const auto q = static_cast<Qt::InputMethodQuery>(int(questions) & (1 << bit)))
                question->setValue(q, q == Qt::ImEnabled ? QVariant(true) : vue->inputMethodQuery(q));
        return true;
    }

private:
    static bool ouvrirAvecLeTexte(QAbstractItemView* vue, QInputMethodEvent* saisie) {
        // Sent to the list, the text finds no cell open: an open one has the focus.
        if (!vue || saisie->commitString().isEmpty() || !saisie->preeditString().isEmpty() ||
            !(vue->editTriggers() & QAbstractItemView::AnyKeyPressed))
            return false;
        const QModelIndex courant = vue->currentIndex();
        if (!(courant.flags() & Qt::ItemIsEditable))
            return false;
        vue->edit(courant);
        QWidget* editeur = vue->focusWidget();
        if (!editeur || !vue->isAncestorOf(editeur))
            return false;
        QCoreApplication::sendEvent(editeur, saisie);
        return true;
    }
};

} // namespace

void SaisieComposeeDansLesListes() {
    static QPointer<SaisieComposee> filtre;
    if (filtre)
        return;
    filtre = new SaisieComposee(qApp);
    qApp->installEventFilter(filtre);
}

bool TexteCherche(const QEvent& event) {
    if (event.type() == QEvent::InputMethod)
        return !static_cast<const QInputMethodEvent&>(event).commitString().isEmpty();
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& touche = static_cast<const QKeyEvent&>(event);
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    return !(modificateurs & ~Qt::ShiftModifier) && !touche.text().isEmpty() &&
           QChar::isPrint(touche.text().toUcs4().constFirst());
}

QModelIndex CelluleDeTexte(const QTableView& liste, const QModelIndex& cellule, int sansTexte, int texte) {
    if (!cellule.isValid() || cellule.column() >= sansTexte)
        return cellule;
    const QHeaderView* entete = liste.horizontalHeader();
    if (texte >= 0 && !entete->isSectionHidden(texte))
        return cellule.siblingAtColumn(texte);
    for (int place = 0; place < entete->count(); ++place) {
        const int colonne = entete->logicalIndex(place);
        if (colonne >= sansTexte && !entete->isSectionHidden(colonne))
            return cellule.siblingAtColumn(colonne);
    }
    return cellule;
}

void ClavierListeACocher(QTableView* liste, int coche, int sansTexte, int texte, int nom) {
    liste->installEventFilter(new ClavierCoches(liste, coche, sansTexte, texte));
    Accessibilite::NommerLesCoches(liste, coche, [liste, sansTexte, texte, nom](const QModelIndex& c) {
        if (nom >= 0 && !liste->isColumnHidden(nom))
            return c.siblingAtColumn(nom);
        return CelluleDeTexte(*liste, c, sansTexte, texte);
    });
}

bool ToucheDeMenu(const QKeyEvent& touche) {
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    return (touche.key() == Qt::Key_Menu && !modificateurs) ||
           (touche.key() == Qt::Key_F10 && modificateurs == Qt::ShiftModifier);
}

QPoint PlaceDuMenuAuClavier(QAbstractItemView& vue) {
    const QModelIndex courant = vue.currentIndex();
    if (!courant.isValid())
        return {0, 0};
    vue.scrollTo(courant);
    const QRect cellule = vue.visualRect(courant).intersected(vue.viewport()->rect());
    return cellule.isEmpty() ? QPoint(0, 0) : QPoint(cellule.left(), cellule.bottom());
}

namespace {
// Once the menu shows, its first entry becomes the active one as Down makes it, with the focus Qt reports
// for it then: QMenu::setActiveAction would open that entry's submenu, and the focus an entry gets before
// the menu is on the screen goes unsaid.
class PremiereEntree : public QObject {
public:
    explicit PremiereEntree(QMenu* menu) : menu_(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                // Unless a key chose one meanwhile.
                if (!menu_->isVisible() || menu_->activeAction())
                    return;
                QKeyEvent bas(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QCoreApplication::sendEvent(menu_, &bas);
            });
        return false;
    }

private:
    QMenu* menu_;
};
} // namespace

QAction* MenuAuClavier(QMenu& menu, QAbstractItemView& vue) {
    const QPoint ici = vue.viewport()->mapToGlobal(PlaceDuMenuAuClavier(vue));
    QAction* choisie = nullptr;
    {
        PremiereEntree premiere(&menu);
        choisie = menu.exec(ici);
    }
    // After what Qt reports as the focus comes back.
    QTimer::singleShot(0, &vue, [garde = QPointer<QAbstractItemView>(&vue)] {
        if (garde)
            Accessibilite::DireLaLigneCourante(garde);
    });
    return choisie;
}

void ClavierListeDUneColonne(QTableView* liste, int texte) {
    liste->installEventFilter(new ClavierUneColonne(liste, texte));
}

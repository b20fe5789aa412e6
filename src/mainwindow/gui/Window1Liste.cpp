// The film list of the main window: columns, filling, counters, list mode and selection memory.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/ColonnesReglables.h"
#include "core/Commun.h"
#include "core/gui/AttenteServeur.h"
#include "core/lsCommuns.h"
#include "db/ErreurEcriture.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/FilmListPreferences.h"
#include "filmlist/gui/WWaitUpdate.h"
#include "filmlist/gui/mrtFilmListDelegate.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/LimitesListe.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesProfil.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <optional>

namespace {

bool egal(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Mouse presses on the list: a contextual click opens the menu and is not seen by the list.
class FiltreListe : public QObject {
public:
    FiltreListe(Window1* fenetre, QObject* parent) : QObject(parent), fenetre_(fenetre) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* souris = static_cast<QMouseEvent*>(event);
            const bool contextuel =
                souris->button() == Qt::RightButton ||
                (souris->button() == Qt::LeftButton && (souris->modifiers() & Qt::MetaModifier));
            return fenetre_->LBListe_MouseDown(souris->globalPosition().toPoint(), contextuel);
        }
        if (event->type() == QEvent::ContextMenu)
            return true; // handled at the press
        if (event->type() == QEvent::Resize)
            fenetre_->LBListe_Resized();
        return false;
    }

private:
    Window1* fenetre_;
};

// Keys on the list: Return or Enter opens the selected film as a double click does; the Menu key and
// Shift+F10 open the context menu at the current row, as the window system's keyboard menu event does; with
// nothing selected, the first arrow, Return or menu key selects the current row; Home and End, with Ctrl or
// without, choose the first and the last film, and with Shift select up to it (Qt's table moves along the
// row, and with Ctrl selects nothing). The cell Qt picks when the list has none (the focus, a first key) and
// the cell typed letters search from are a text cell, not the status icons'.
class ClavierListe : public QObject {
public:
    ClavierListe(Window1* fenetre, QTableView* liste) : QObject(liste), fenetre_(fenetre), liste_(liste) {
        connect(liste->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& courant, const QModelIndex& avant) {
                    if (!avant.isValid())
                        allerAuTexte(courant);
                });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
                return false;
            prendreLaLigne();
            menuALaLigne();
            return true;
        }
        // Letters, typed or an input method's, search the text cell.
        if (TexteCherche(*event))
            allerAuTexte(liste_->currentIndex().isValid() ? liste_->currentIndex()
                                                          : liste_->model()->index(0, 0));
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* touche = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modificateurs = touche->modifiers() & ~Qt::KeypadModifier;
        // The row the list gave the focus to holds no selection (Qt's way): the first arrow, Return or menu
        // key takes it, rather than moving past the row or acting on none while the user cannot see the row
        // it stands on.
        const bool fleche = touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down;
        const bool retour = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
        const bool menu = ToucheDeMenu(*touche);
        if ((((fleche || retour) && !modificateurs) || menu) && prendreLaLigne()) {
            if (fleche) {
                // The current row stays: it is said as a move would say it.
                Accessibilite::DireLaLigneCourante(liste_);
                return true;
            }
        }
        if (retour && !modificateurs) {
            if (!touche->isAutoRepeat())
                fenetre_->LBListe_DoubleClick();
            return true;
        }
        if (menu) {
            if (!touche->isAutoRepeat())
                menuALaLigne();
            return true;
        }
        // With Shift, Home and End go to the view without Ctrl (which would move without selecting): the
        // view's move (VueListeFilms) selects from the selection's start to the first or the last film.
        const bool bout = touche->key() == Qt::Key_Home || touche->key() == Qt::Key_End;
        if (bout && !transmise_ && (modificateurs & ~(Qt::ControlModifier | Qt::ShiftModifier)) == 0) {
            if (!(modificateurs & Qt::ShiftModifier)) {
                allerAuBout(touche->key() == Qt::Key_Home);
                return true;
            }
            QKeyEvent sansCtrl(QEvent::KeyPress, touche->key(), Qt::ShiftModifier, touche->text(),
                               touche->isAutoRepeat(), ushort(touche->count()));
            transmise_ = true;
            QCoreApplication::sendEvent(liste_, &sansCtrl);
            transmise_ = false;
            return true;
        }
        return false;
    }

private:
    // The current cell becomes the text cell of `cellule`'s row, selecting nothing more.
    void allerAuTexte(const QModelIndex& cellule) {
        const QModelIndex texte = CelluleDeTexte(*liste_, cellule);
        if (texte.isValid() && texte != liste_->currentIndex())
            liste_->selectionModel()->setCurrentIndex(texte, QItemSelectionModel::NoUpdate);
    }

    // With nothing selected, the current row becomes the selection; false when there was one or no row.
    bool prendreLaLigne() {
        if (liste_->selectionModel()->hasSelection() || !liste_->currentIndex().isValid())
            return false;
        liste_->selectionModel()->select(liste_->currentIndex(),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }

    void menuALaLigne() { fenetre_->LBListe_MenuAuClavier(); }

    // The first or last film becomes the current and only selected row, in the current row's column, and
    // the start of a selection that Shift then makes, also when it was the current row already: the view's
    // own move does both in one change of the selection (a move from that very row starts, unseen, one row
    // away).
    void allerAuBout(bool debut) {
        const QAbstractItemModel* modele = liste_->model();
        const int lignes = modele ? modele->rowCount() : 0;
        if (lignes == 0)
            return;
        const QModelIndex courant = liste_->currentIndex();
        const int colonne = courant.isValid() ? courant.column() : 0;
        const QModelIndex cible = modele->index(debut ? 0 : lignes - 1, colonne);
        if (courant == cible) {
            if (lignes == 1) {
                liste_->selectionModel()->select(cible, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
                return;
            }
            const QSignalBlocker silence(liste_->selectionModel());
            liste_->selectionModel()->setCurrentIndex(modele->index(debut ? 1 : lignes - 2, colonne),
                                                      QItemSelectionModel::NoUpdate);
        }
        QKeyEvent bout(QEvent::KeyPress, debut ? Qt::Key_Home : Qt::Key_End, Qt::NoModifier);
        transmise_ = true;
        QCoreApplication::sendEvent(liste_, &bout);
        transmise_ = false;
    }

    Window1* fenetre_;
    QTableView* liste_;
    bool transmise_ = false; // a Home or End of ours, on its way to the view
};

} // namespace

void Window1::creerListe() {
    delegueListe_ = new mrtFilmListDelegate(lbListe_);
    lbListe_->setItemDelegate(delegueListe_);
    lbListe_->setAlternatingRowColors(false);
    lbListe_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbListe_->setWordWrap(false);
    lbListe_->setTextElideMode(Qt::ElideRight);
    installerFiltre(lbListe_->viewport(), new FiltreListe(this, lbListe_));
    installerFiltre(lbListe_, new ClavierListe(this, lbListe_));
    QHeaderView* entete = lbListe_->horizontalHeader();
    entete->setSectionsClickable(true);
    entete->setSortIndicatorShown(true);
    entete->setSortIndicator(0, Qt::AscendingOrder);
    entete->setHighlightSections(false);
    // A click on a heading sorts on that column; a second click reverses the order.
    connect(entete, &QHeaderView::sectionClicked, this, [this](int colonne) {
        const Qt::SortOrder ordre =
            modeleListe_->SortColumn() == colonne && modeleListe_->SortOrder() == Qt::AscendingOrder
                ? Qt::DescendingOrder
                : Qt::AscendingOrder;
        lbListe_->horizontalHeader()->setSortIndicator(colonne, ordre);
        modeleListe_->sort(colonne, ordre);
    });
    // The columns at their design widths, rows 20 high or a line of the list's font; widths dragged by the
    // user stay as they are.
    colonnesListe_ = new ColonnesReglables(lbListe_);
    connect(colonnesListe_, &ColonnesReglables::Redimensionnee, this, [this] { largeursRelatives_.clear(); });
    connect(colonnesListe_, &ColonnesReglables::Appliquees, this, [this] {
        if (delegueListe_)
            delegueListe_->SetRowHeight(lbListe_->verticalHeader()->defaultSectionSize());
    });
    colonnesListe_->DefinirHauteurLignes(20, 6);
    // A change of selection rebuilds the detail view (connected with the detail view), which ends
    // with the selection memory.
    connect(lbListe_, &QAbstractItemView::doubleClicked, this, [this] { LBListe_DoubleClick(); });
    WWaitUpdate::DefinirFenetreParente(this);
}

// --- Settings -------------------------------------------------------------------------------------

QVariant Window1::valeurReglage(const QString& cle) const {
    return reglages_.ValeurListe(cle);
}

void Window1::definirValeurReglage(const QString& cle, const QVariant& valeur) {
    reglages_.DefinirValeurListe(cle, valeur);
}

void Window1::ecrireReglages() {
    reglages_.EcrireListe();
}

QVariant Window1::valeurProfil(const QString& cle, const QString& profil) const {
    return reglages_.ValeurProfil(cle, profil);
}

mrtDisplaySettings Window1::reglagesAffichage() const {
    return FilmListPreferences::DisplaySettings(reglages_);
}

int Window1::largeurMinimale(int colonne) const {
    if (colonne == 0)
        return 20;
    const QStringList& champs = modeleListe_->Columns();
    if (colonne < champs.size() && egal(champs[colonne], "Note") && modeleListe_->RatingPictures())
        return 80;
    return 50;
}

void Window1::appliquerLargeurs(const QString& largeurs) {
    // Width expressions from the status column on: points of the design, or "n*" for a share of what is left.
    const QStringList expressions = largeurs.split(u',');
    QList<ColonnesReglables::Largeur> colonnes;
    for (int c = 0; c < modeleListe_->columnCount(); ++c) {
        const LimitesListe::Largeur l =
            LimitesListe::LireLargeur(c < expressions.size() ? expressions[c] : QString());
        // The status column is 20 wide whatever the setting says.
        if (c == 0)
            colonnes.append({20, 0, 20});
        else if (l.relative)
            colonnes.append({0, l.valeur, largeurMinimale(c)});
        else
            colonnes.append({l.valeur, 0, largeurMinimale(c)});
    }
    colonnesListe_->Definir(colonnes);
}

// --- Columns and filling ------------------------------------------------------------------------

void Window1::InitialiseLBListe() {
    QStringList champs = valeurReglage(QStringLiteral("colonnes")).toStringList();
    champs.resize(std::min(champs.size(), LimitesListe::kMaxColonnes));
    ChampsModeListe = QStringList{QString()} + champs;
    modeleListe_->SetRatingPictures(valeurReglage(QStringLiteral("note_graphique")).toBool());
    modeleListe_->SetColumns(ChampsModeListe);

    policeListe_ = valeurReglage(QStringLiteral("police")).toString();
    listeReglee_ = true;
    QFont police = lbListe_->font();
    if (!policeListe_.isEmpty())
        police.setFamily(egal(policeListe_, "System") ? QApplication::font().family() : policeListe_);
    const double taille = valeurReglage(QStringLiteral("taille")).toDouble();
    if (taille > 0)
        police.setPointSizeF(LimitesListe::TaillePolice(taille));
    lbListe_->setFont(police);

    const QString largeurs = valeurReglage(QStringLiteral("largeurs_colonnes")).toString();
    largeursRelatives_ = largeurs.contains(u'*') ? largeurs : QString();
    appliquerLargeurs(largeurs);
    QHeaderView* entete = lbListe_->horizontalHeader();
    entete->setSectionResizeMode(QHeaderView::Interactive);
    entete->setSectionResizeMode(0, QHeaderView::Fixed);
    entete->setSortIndicator(0, Qt::AscendingOrder);

    SwitcherOrientation(valeurReglage(QStringLiteral("orientation")).toString());
}

void Window1::LBListe_Resized() {
    if (largeursRelatives_.isEmpty())
        return;
    appliquerLargeurs(largeursRelatives_);
}

bool Window1::LBListeMiseAJour(const mrtDBSearch* search) {
    efRechercheListe_->clear();
    cEffacerRecherche_->hide();
    bool ok = false;
    if (Commun::currentDB) {
        {
            std::optional<AttenteServeur> attente;
            if (!Commun::currentDB->IsSQLite())
                attente.emplace(lsDBErreurs::kAttenteServeurMySQL(),
                                [this](const QString& ligne) { statusBar_->setLeftMessage(ligne); });
            ok = modeleListe_->Fill(*Commun::currentDB, ChampsModeListe, search, QString(), QString(),
                                    reglagesAffichage());
        }
        if (!ok)
            signalerListeIllisible();
    }
    lbListe_->scrollToTop();
    statusBar_->setCenterMessage(texteCompteurs());
    // The database answers again: the counts that could not be made are made now.
    if (ok && totalARefaire_)
        MaJCompteurs();
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    currentLibrairieIndex = choisie.isEmpty() ? -1 : choisie.first().row();
    if (ok && Commun::gPreferencesIncorrectes && services_.BaseRetrouvee)
        services_.BaseRetrouvee();
    return ok;
}

void Window1::signalerListeIllisible() {
    // A list that could not be read is not shown empty in silence (a search the database layer
    // refused, code -1, was told there already).
    const mrtDatabase& base = *Commun::currentDB;
    std::optional<ErreurEcriture> nommee = ErreurServeurMuet(base);
    // A file another program holds locked is named with its folder, as the opening names it; rows another
    // session of the MySQL server holds, with the server.
    if (!nommee)
        nommee = ErreurLectureVerrouillee(base);
    if (nommee)
        afficherErreur(nommee->code, nommee->titre, nommee->detail);
    else if (Commun::currentDB->errorCode() > 0)
        afficherErreur(Commun::currentDB->errorCode(), lsCommuns::kErreurSQL(),
                       lsCommuns::kMessageSQL() + u'\r' + Commun::currentDB->errorMessage());
}

void Window1::LBListeMettreAJourFilm(const mrtDBRecord& record, int row) {
    modeleListe_->UpdateRow(row, record, reglagesAffichage());
}

void Window1::LBListeFormatterChamps(const mrtDBRecord& record, int row) {
    modeleListe_->UpdateValues(row, record, reglagesAffichage());
}

// --- Counters and list mode -----------------------------------------------------------------------

QString Window1::texteCompteurs() const {
    return Commun::LibelleDynamique(lsCommuns::kCompteursBarreEtat(),
                                    QString::number(modeleListe_->rowCount()),
                                    QString::number(Commun::gNbDVDBase));
}

// Writes the count of row `ligne`'s search, or leaves it empty when it cannot be made; `perdu` once the
// link to the database is gone, after which no row is counted.
void Window1::compterLigne(mrtDatabase* base, int ligne, bool& perdu) {
    QTableWidgetItem* compte = lbLibrarie_->item(ligne, 1);
    const auto it = recherches_.find(ligne);
    if (!compte || it == recherches_.end() || !it->second)
        return;
    mrtDBSearch* recherche = it->second.get();
    // A search the database cannot run alerts at its first count only, not at every recount.
    if (std::any_of(refuseesAuCompte_.cbegin(), refuseesAuCompte_.cend(),
                    [recherche](const auto& r) { return r.get() == recherche; })) {
        compte->setText(QString());
        return;
    }
    const qint64 n = base && !perdu ? base->CountSelection(recherche) : -1;
    perdu = perdu || (base && n < 0 && !base->LienOuvert());
    if (base && n < 0 && !perdu && !base->PeutLancer(*recherche))
        refuseesAuCompte_.push_back(it->second);
    compte->setText(n >= 0 ? QString::number(n) : QString());
}

void Window1::MaJCompteurs() {
    // Counted by the engine on the main connection: a count keeps the list's IDs as they are.
    mrtDatabase* base = Commun::gPreferencesIncorrectes ? nullptr : Commun::currentDB.get();
    // A count that finds the link gone leaves the rows after it uncounted, with no new connection tried
    // for each.
    bool perdu = false;
    // The fixed views now; the saved searches, which a collector may have by the hundred, each a turn of
    // the event loop afterwards, so that the window answers meanwhile. Each keeps its last count until then.
    const int premiere = indiceRecherche + 1;
    const bool enCours = comptesRestants_ > 0;
    comptesDiffere_->stop();
    for (int ligne = 0; ligne < lbLibrarie_->rowCount(); ++ligne)
        if (ligne < premiere || !base || perdu)
            compterLigne(base, ligne, perdu);
    comptesRestants_ = 0;
    if (base && !perdu) {
        // Counts under way go on from their row, round to those made already: counts started over at each
        // recount would never reach the last rows while recounts come faster than a round.
        if (!enCours || prochainCompte_ < premiere || prochainCompte_ >= lbLibrarie_->rowCount())
            prochainCompte_ = premiere;
        comptesRestants_ = std::max(0, lbLibrarie_->rowCount() - premiere);
        comptesDiffere_->start();
    }
    // A total that cannot be counted (a server gone) is not shown as 0: the last one counted on this
    // profile's database stays, and the count is made again once the database answers.
    const qint64 films = base && !perdu ? base->CountAll() : 0;
    totalARefaire_ = base && base->errorCode() != 0;
    if (!totalARefaire_) {
        Commun::gNbDVDBase = films;
        profilTotal_ = base ? std::optional(reglages_.ProfilActif()) : std::nullopt;
    } else if (profilTotal_ != reglages_.ProfilActif()) {
        Commun::gNbDVDBase = 0;
        profilTotal_.reset();
    }
    statusBar_->setCenterMessage(texteCompteurs());
}

void Window1::compterRechercheSuivante() {
    const int premiere = indiceRecherche + 1;
    const int lignes = lbLibrarie_->rowCount();
    comptesRestants_ = std::min(comptesRestants_, lignes - premiere);
    // The next saved search, round to the first.
    const auto suivante = [&] {
        for (; comptesRestants_ > 0; ++prochainCompte_, --comptesRestants_) {
            if (prochainCompte_ < premiere || prochainCompte_ >= lignes)
                prochainCompte_ = premiere;
            if (RechercheLigne(prochainCompte_))
                return true;
        }
        return false;
    };
    if (!suivante())
        return;
    mrtDatabase* base = Commun::gPreferencesIncorrectes ? nullptr : Commun::currentDB.get();
    bool perdu = !base;
    // A failure another operation has not told yet (it runs the event loop before it does) stays its.
    const mrtDatabase::EtatErreur avant = base ? base->Erreur() : mrtDatabase::EtatErreur();
    --comptesRestants_;
    compterLigne(base, prochainCompte_++, perdu);
    if (base && !perdu)
        base->RetablirErreur(avant);
    // The link gone, the rows left are emptied at once, and counted again once the database answers.
    while (perdu && suivante()) {
        --comptesRestants_;
        compterLigne(base, prochainCompte_++, perdu);
    }
    if (perdu && base)
        totalARefaire_ = true;
    if (comptesRestants_ > 0)
        comptesDiffere_->start();
}

void Window1::SwitcherModeListe(bool flag) {
    const QList<int> choisies = lignesChoisies();
    if (!flag) {
        lbListe_->setFocus();
        Commun::gModeAffichage = QStringLiteral("Liste");
        if (!choisies.isEmpty())
            lbListe_->verticalScrollBar()->setValue(choisies.first());
    }
    statusBar_->setCenterMessage(Commun::LibelleDynamique(
        lsCommuns::kCompteursBarreEtatListe(), QString::number(modeleListe_->rowCount()),
        QString::number(Commun::gNbDVDBase), QString::number(choisies.size())));
}

// --- Selection ------------------------------------------------------------------------------------

QList<int> Window1::lignesChoisies() const {
    QList<int> lignes;
    for (const QItemSelectionRange& r : lbListe_->selectionModel()->selection())
        for (int l = r.top(); l <= r.bottom(); ++l)
            lignes << l;
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    return lignes;
}

void Window1::MemoriseSelection() {
    if (!Commun::currentDB)
        return;
    QList<qint64>& ids = Commun::currentDB->selectedID;
    ids.clear();
    for (int ligne : lignesChoisies())
        ids << modeleListe_->FilmID(ligne);
}

void Window1::MettreAJourSelection() {
    const QList<int> lignes = lignesChoisies();
    QList<qint64> ids;
    ids.reserve(lignes.size());
    for (int ligne : lignes)
        ids << modeleListe_->FilmID(ligne);
    mettreAJourFilms(ids);
}

void Window1::mettreAJourFilms(const QList<qint64>& ids, bool compter, bool detail) {
    WWaitUpdate* attente = WWaitUpdate::Instance();
    attente->Init(ids.size(), QString(), 500);
    if (!ids.isEmpty() && Commun::currentDB) {
        // One query for every film; the rows are found by their IDs, and a film that cannot be read
        // keeps its row.
        mrtFilmListData lus;
        if (Commun::currentDB->ReadListRows(ids, ChampsModeListe, reglagesAffichage(), lus))
            modeleListe_->UpdateRows(std::move(lus));
    }
    attente->Display(ids.size() - ids.size() % 50, 50);
    modeleListe_->Resort();
    // A film the new values sort elsewhere stays in view.
    if (lbListe_->currentIndex().isValid())
        lbListe_->scrollTo(lbListe_->currentIndex(), QAbstractItemView::EnsureVisible);
    lbListe_->setFocus();
    attente->Release();
    if (compter)
        MaJCompteurs();
    // The detail view shows the films as they are now.
    if (detail)
        AfficherDetail();
}

// --- List events ----------------------------------------------------------------------------------

void Window1::LBListe_Change() {
    AfficherDetail();
}

void Window1::LBListe_DoubleClick() {
    const QList<int> lignes = lignesChoisies();
    if (lignes.size() != 1)
        return;
    modifierFilm(modeleListe_->FilmID(lignes.first()));
}

// --- Searches of the source list's rows ----------------------------------------------------------

mrtDBSearch* Window1::RechercheLigne(int ligne) const {
    const auto it = recherches_.find(ligne);
    return it == recherches_.end() ? nullptr : it->second.get();
}

void Window1::DefinirRechercheLigne(int ligne, std::shared_ptr<mrtDBSearch> recherche) {
    recherches_[ligne] = std::move(recherche);
}

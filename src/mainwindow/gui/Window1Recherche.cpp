// The quick search above the film list, the profile selector, and the wiring of the window's
// command surfaces (toolbar, source list, detail view).
#include "controls/gui/ClavierListes.h"
#include "controls/gui/MenuDuBouton.h"
#include "core/Commun.h"
#include "core/SautsDeLigne.h"
#include "core/TexteMenu.h"
#include "core/gui/AttenteServeur.h"
#include "core/gui/CouleursLisibles.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/Window1.h"
#include "mainwindow/lsPublication.h"
#include "prefs/MPref2Textes.h"
#include "prefs/ReglagesProfil.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <optional>

namespace {

constexpr const char* kChampsRecherche[] = {
    "Acteurs", "Annee",        "Audio",      "Bonus",   "Commentaires", "Edition", "Genre",   "Langues",
    "Pays",    "Realisateurs", "SousTitres", "Support", "Synopsis",     "TitreVF", "TitreVO", "Reference"};

bool toucheDeTabulation(const QKeyEvent& touche) {
    return (touche.key() == Qt::Key_Tab || touche.key() == Qt::Key_Backtab) &&
           !(touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The source list's context menu at `ici` of its viewport, opened from the keyboard with none
// (MenuAuClavier), and the command chosen in it.
void menuSources(Window1* w, std::optional<QPoint> ici = {}) {
    QTableWidget* sources = w->LBLibrarie();
    QMenu* menu = w->LBLibrarie_ConstructContextualMenu();
    QAction* choix =
        ici ? menu->exec(sources->viewport()->mapToGlobal(*ici)) : MenuAuClavier(*menu, *sources);
    const QString tag = choix ? choix->data().toString() : QString();
    menu->deleteLater();
    w->LBLibrarie_ContextualMenuAction(tag);
}

// Clicks and keys of the source list, and a click on the quick search's field chooser.
class FiltreSources : public QObject {
public:
    explicit FiltreSources(Window1* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        QTableWidget* sources = w_->LBLibrarie();
        if (objet == sources->viewport() &&
            (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
            const auto* souris = static_cast<QMouseEvent*>(e);
            // Another button chooses no row: the context menu acts on the view shown, whatever row it opens
            // over.
            if (souris->button() != Qt::LeftButton)
                return true;
            if (e->type() == QEvent::MouseButtonDblClick)
                return false;
            return w_->LBLibrarie_CellClick(sources->rowAt(souris->position().toPoint().y()));
        }
        // A drag from the pressed row selects the rows it passes over: the release shows the one it ends on.
        if (objet == sources->viewport() && e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            w_->LBLibrarie_Relache();
            return false;
        }
        // From the keyboard, the menu opens under the current row, whatever the key.
        if (objet == sources && e->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) {
            menuSources(w_);
            return true;
        }
        // The list takes no key but the arrows, which choose a row, the menu keys, and the ones that move the
        // focus to the next or previous pane.
        if (objet == sources && e->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(e);
            if (ToucheDeMenu(*touche)) {
                if (!touche->isAutoRepeat())
                    menuSources(w_);
                return true;
            }
            const bool seule = !(touche->modifiers() & ~Qt::KeypadModifier);
            if (seule && (touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down)) {
                w_->LBLibrarie_Fleche(touche->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
            return !toucheDeTabulation(*touche);
        }
        if (objet == w_->CSelectionRecherche() && e->type() == QEvent::MouseButtonPress) {
            w_->CSelectionRecherche_MouseDown();
            return true;
        }
        // From the keyboard, Alt+Down in the quick search opens the field chooser, as it opens a drop-down.
        if (objet == w_->EFRechercheListe() && e->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(e);
            if (touche->key() == Qt::Key_Down &&
                (touche->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
                if (!touche->isAutoRepeat())
                    w_->CSelectionRecherche_MouseDown();
                return true;
            }
        }
        return false;
    }

private:
    Window1* w_;
};

} // namespace

void Window1::lierCommandes() {
    // Detail view.
    connect(lbListe_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Window1::AfficherDetail);
    connect(modeleListe_, &QAbstractItemModel::modelReset, this, &Window1::AfficherDetail);

    // Source list.
    auto* filtre = new FiltreSources(this);
    installerFiltre(lbLibrarie_->viewport(), filtre);
    installerFiltre(lbLibrarie_, filtre);
    installerFiltre(cSelectionRecherche_, filtre);
    installerFiltre(efRechercheListe_, filtre);
    connect(lbLibrarie_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Window1::LBLibrarie_Change);
    connect(lbLibrarie_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menuSources(this, pos); });

    // Profile selector and quick search (on the title until the user chooses another field).
    ZoneRechercheListe = QStringLiteral("TitreVF");
    MenuDuBouton(
        pbSelectionProfil_, [this](QMenu* menu) { RemplirMenuProfils(menu); },
        [this](QAction* choix) { ChoisirProfil(choix->data().toString()); });
    connect(efRechercheListe_, &QLineEdit::textChanged, this, &Window1::EFRechercheListe_TextChange);
    // A text dropped on the field leaves the focus elsewhere: the user's change is searched all the same.
    connect(efRechercheListe_, &QLineEdit::textEdited, this, [this] {
        if (!efRechercheListe_->hasFocus())
            RemplirRechercheRapide();
    });
}

// --- Profile selector ---------------------------------------------------------------------------

void Window1::RemplirMenuProfils(QMenu* menu) const {
    QAction* titre = menu->addAction(MPref2::kSelectionnezUnProfil());
    titre->setEnabled(false);
    const QString actif = reglages_.ProfilActif();
    const QStringList profils = reglages_.Profils();
    for (const QString& p : profils) {
        QAction* a = menu->addAction(Commun::TexteMenu(p));
        a->setData(p);
        a->setCheckable(true);
        a->setChecked(p.compare(actif, Qt::CaseInsensitive) == 0);
    }
}

void Window1::ChoisirProfil(const QString& profil) {
    FinirEcriture();
    pbSelectionProfil_->setText(Commun::TexteMenu(profil));
    enregistrerReglagesListe();
    reglages_.DefinirValeurGlobale(QStringLiteral("profil_defaut"), profil);
    reglages_.Ecrire();
    if (services_.AffectePreferences)
        services_.AffectePreferences(false);
}

// --- Quick search -------------------------------------------------------------------------------

QMenu* Window1::MenuChampsRecherche() const {
    std::vector<std::pair<QString, QString>> champs;
    for (const char* c : kChampsRecherche)
        champs.emplace_back(mrtDBRecord::GetDBLabel(QString::fromLatin1(c)), QString::fromLatin1(c));
    std::sort(champs.begin(), champs.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    auto* menu = new QMenu(const_cast<Window1*>(this));
    const QIcon icone(ImagesNommees::Image(QStringLiteral("Librairie_Recherche")));
    for (const auto& [libelle, colonne] : champs) {
        QAction* a = menu->addAction(icone, libelle);
        a->setData(colonne);
        a->setCheckable(true);
        a->setChecked(colonne.compare(ZoneRechercheListe, Qt::CaseInsensitive) == 0);
    }
    return menu;
}

void Window1::CSelectionRecherche_MouseDown() {
    QMenu* menu = MenuChampsRecherche();
    QAction* choix = menu->exec(cSelectionRecherche_->mapToGlobal(QPoint(0, cSelectionRecherche_->height())));
    const QString colonne = choix ? choix->data().toString() : QString();
    menu->deleteLater();
    if (choix)
        ChoisirChampRecherche(colonne);
}

void Window1::ChoisirChampRecherche(const QString& colonne) {
    ZoneRechercheListe = colonne;
    efRechercheListe_->setPlaceholderText(lsPublication::kRecherchePar() + u' ' +
                                          mrtDBRecord::GetDBLabel(colonne));
    if (!efRechercheListe_->text().isEmpty())
        RemplirRechercheRapide();
}

void Window1::EFRechercheListe_TextChange() {
    if (efRechercheListe_->hasFocus())
        RemplirRechercheRapide();
    cEffacerRecherche_->setVisible(!efRechercheListe_->text().isEmpty());
}

void Window1::CEffacerRecherche_MouseDown() {
    efRechercheListe_->setFocus();
    efRechercheListe_->setText(QString());
}

bool Window1::RetirerSortisDeLaVue(const QList<qint64>& ids, bool supprimes) {
    if (!Commun::currentDB || ids.isEmpty() || lbLibrarie_->selectionModel()->selectedRows().isEmpty())
        return true;
    QSet<qint64> restent;
    bool ok = supprimes;
    if (!supprimes) {
        std::optional<AttenteServeur> attente;
        if (!Commun::currentDB->IsSQLite())
            attente.emplace(lsDBErreurs::kAttenteServeurMySQL(),
                            [this](const QString& ligne) { statusBar_->setLeftMessage(ligne); });
        ok = Commun::currentDB->ListedAmong(ids, RechercheCourante(),
                                            Commun::SurUneLigne(efRechercheListe_->text()),
                                            ZoneRechercheListe, restent);
    }
    if (!ok) {
        signalerListeIllisible();
        return false;
    }
    // A current film that leaves gives its place to the film after it, unselected: the arrow keys go on
    // from there, not from the top.
    QSet<int> lignes;
    for (const qint64 id : ids)
        if (const int ligne = restent.contains(id) ? -1 : modeleListe_->RowOfFilm(id); ligne >= 0)
            lignes.insert(ligne);
    if (lignes.isEmpty())
        return true;
    const int courante = lbListe_->currentIndex().isValid() ? lbListe_->currentIndex().row() : -1;
    const bool courantePart = lignes.contains(courante);
    qint64 suivant = -1;
    for (int ligne = courante + 1; courantePart && suivant < 0 && ligne < modeleListe_->rowCount(); ++ligne)
        if (!lignes.contains(ligne))
            suivant = modeleListe_->FilmID(ligne);
    modeleListe_->RemoveRows(lignes.values());
    if (courantePart) {
        const int ligne = suivant >= 0 ? modeleListe_->RowOfFilm(suivant) : modeleListe_->rowCount() - 1;
        if (ligne >= 0)
            lbListe_->selectionModel()->setCurrentIndex(modeleListe_->index(ligne, 1),
                                                        QItemSelectionModel::NoUpdate);
    }
    statusBar_->setCenterMessage(texteCompteurs());
    return true;
}

bool Window1::vueChoisitPar(const QStringList& champs) const {
    const auto ecrit = [&champs](const QString& colonne) {
        return champs.contains(colonne.trimmed(), Qt::CaseInsensitive);
    };
    if (!efRechercheListe_->text().isEmpty() && ecrit(ZoneRechercheListe))
        return true;
    const mrtDBSearch* vue = RechercheCourante();
    for (int i = 0; vue && i < vue->CriteriaInUse(); ++i)
        if (ecrit(vue->item[static_cast<std::size_t>(i)]))
            return true;
    return false;
}

void Window1::RemplirRechercheRapide() {
    // Letters that reach the field during a search are searched once it is over, all at once.
    if (rechercheEnCours_) {
        rechercheARefaire_ = true;
        return;
    }
    const QScopedValueRollback enCours(rechercheEnCours_, true);
    do {
        rechercheARefaire_ = false;
        const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
        if (!Commun::currentDB || choisie.isEmpty())
            return;
        bool ok = false;
        {
            std::optional<AttenteServeur> attente;
            if (!Commun::currentDB->IsSQLite())
                attente.emplace(lsDBErreurs::kAttenteServeurMySQL(),
                                [this](const QString& ligne) { statusBar_->setLeftMessage(ligne); });
            ok = modeleListe_->Fill(
                *Commun::currentDB, ChampsModeListe, RechercheLigne(choisie.first().row()),
                Commun::SurUneLigne(efRechercheListe_->text()), ZoneRechercheListe, reglagesAffichage());
        }
        if (!ok) {
            // The keys typed during the wait go to the field, not to the error dialog that would take them.
            QCoreApplication::processEvents();
            if (!Commun::currentDB)
                return;
            signalerListeIllisible();
        }
        statusBar_->setCenterMessage(texteCompteurs());
    } while (rechercheARefaire_);
}

void Window1::AppliquerApparenceRecherche() {
    const bool nuit = sombre();
    const QColor fond = nuit ? Qt::black : Qt::white;
    const QColor texte = nuit ? Qt::white : Qt::black;
    const QColor cadre = nuit ? QColor(0x55, 0x55, 0x55) : QColor(0xc8, 0xc8, 0xc8);
    CouleursLisibles::Cadre(cZoneRecherche_, fond, cadre, 4);
    // Framed as the other fields, the field shows the program's focus ring as they do.
    CouleursLisibles::Fond(efRechercheListe_, fond, texte);
    cSelectionRecherche_->setPixmap(
        ImagesNommees::Image(nuit ? QStringLiteral("search_selectorDM") : QStringLiteral("search_selector")));
    CouleursLisibles::Cadre(cSmartSearch_,
                            nuit ? palette().color(QPalette::Window) : QColor(0xD0, 0xD0, 0xD0),
                            nuit ? QColor(0x55, 0x55, 0x55) : QColor(0xA5, 0xA4, 0xA5), 0, true);
}

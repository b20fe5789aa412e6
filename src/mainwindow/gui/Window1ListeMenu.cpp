// The film list's context menu: its contents for the current selection, the pop-up and the
// commands of its entries.
#include "controls/gui/ClavierListes.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/SautsDeLigne.h"
#include "core/TexteMenu.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/MenuListeFilms.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/ReglagesProfil.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

namespace {

// The table's command of a context-menu entry, none for the list's own entries (fonts, sizes,
// settings, profiles, marks, ratings, loans).
QString commandeEntree(const QString& tag, const QString& texte) {
    using C = MenuListeFilms::Commande;
    // ExecuterCommandeListe interprets the same tag and text and runs the name returned here, so
    // the command that decides whether an entry is enabled is also the one it runs. A type grouped
    // there before Executer needs its case here, or Executer would get an empty name.
    switch (MenuListeFilms::Interpreter(tag, texte).type) {
    case C::Sortir:
        return QStringLiteral("Supprimer");
    case C::Jaquette:
        return QStringLiteral("FilmsJaquette");
    case C::Exporter:
        return QStringLiteral("ExporterSelection");
    case C::RechercheInternet:
        return QStringLiteral("FilmsInternet");
    case C::Imprimer:
        return QStringLiteral("ImprimerSelection");
    case C::EditionMultiple:
        return QStringLiteral("EditionMultiple");
    case C::ModifierColonnes:
        return QStringLiteral("ModifierColonnes");
    default:
        return QString();
    }
}

// The entry's text as typed (a profile's, a borrower's, a setting's name), which the action shows with its
// "&" doubled.
constexpr const char* kTexteEntree = "texteEntree";

// Adds the entries in order and calls itself for the children of a sub-menu, at any depth. It
// reads the enabled state of the table's actions as it goes, so that state must be up to date
// before the call.
void remplir(QMenu& menu, const QList<EntreeMenuListe>& entrees, const TableCommandes& table) {
    for (const EntreeMenuListe& e : entrees) {
        if (e.Separateur()) {
            menu.addSeparator();
            continue;
        }
        if (e.sousMenu) {
            QMenu* sous = menu.addMenu(Commun::TexteMenu(e.texte));
            if (!e.image.isEmpty())
                sous->setIcon(QIcon(ImagesNommees::Image(e.image)));
            sous->setEnabled(e.active);
            remplir(*sous, e.enfants, table);
            continue;
        }
        QAction* a = menu.addAction(Commun::TexteMenu(e.texte));
        if (!e.image.isEmpty())
            a->setIcon(QIcon(ImagesNommees::Image(e.image)));
        // menuListe reads both values back from the chosen action. The raw text is kept apart
        // because the action's own text has its "&" doubled and would name another profile or
        // borrower.
        a->setData(e.tag);
        a->setProperty(kTexteEntree, e.texte);
        // An entry that runs a command of the table can be chosen only when that command can.
        const QString commande = commandeEntree(e.tag, e.texte);
        // Without a command the pointer stays null and only e.active counts. With e.active true
        // and the table's "Supprimer" disabled, the entry comes out disabled.
        const QAction* partagee = commande.isEmpty() ? nullptr : table.Action(commande);
        a->setEnabled(e.active && (!partagee || partagee->isEnabled()));
        if (e.coche) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
}

} // namespace

// Gathers the state the menu depends on and lets MenuListeFilms::Construire turn it into entries.
// It creates no widget, but it does read the database, so opening the menu can wait on it.
QList<EntreeMenuListe> Window1::MenuListe() const {
    EtatMenuListe etat;
    etat.reglages = reglages_.ReglagesListe();
    etat.reglageDefaut = reglages_.ReglageListeDefaut();
    etat.police = policeListe_;
    etat.taille = lbListe_->font().pointSizeF();
    const QList<int> lignes = lignesChoisies();
    for (int ligne : lignes)
        etat.selection << modeleListe_->Status(ligne);
    etat.pretEnEcriture = pretEnEcriture_;
    mrtDatabase* base = Commun::currentDB.get();
    bool horsDePortee = false;
    // The rating is read for a single film only; with none or several selected, the field keeps
    // its default.
    if (lignes.size() == 1 && base) {
        const std::shared_ptr<mrtDBRecord> film =
            base->ReadID(QString::number(modeleListe_->FilmID(lignes.first())), false);
        // -1 marks a rating that could not be read, because of an error or a missing record.
        etat.note = base->errorCode() == 0 && film
                        ? static_cast<int>(film->GetValue(QStringLiteral("Note")).toLongLong())
                        : -1;
        // A base locked or out of reach for the rating would make the borrowers wait for it once more.
        horsDePortee = base->errorCode() != 0 && (!base->LienOuvert() || base->BaseVerrouillee());
    }
    // With no film selected or no database open, the borrowers are not asked for.
    if (!lignes.isEmpty() && base) {
        if (!horsDePortee)
            etat.emprunteurs = base->GetBorrowerList(reglages_.Table(QStringLiteral("emprunteurs")));
        // The error code is read after the borrowers' query, so that a failed query is told apart
        // from an empty list.
        etat.emprunteursIllisibles = horsDePortee || base->errorCode() != 0;
    }
    etat.profils = reglages_.Profils();
    etat.profilActif = reglages_.ProfilActif();
    etat.memeBase = [this](const QString& a, const QString& b) { return reglages_.MemeBase(a, b); };
    etat.sombre = Apparence::ModeSombre();
    return MenuListeFilms::Construire(etat);
}

// The enabling pass comes before the filling, which copies the state of the shared actions.
// `ouvrir` shows the menu and returns the chosen action, or null when none was chosen. That action
// belongs to the local menu, so its data is read before this function ends.
void Window1::menuListe(const std::function<QAction*(QMenu&)>& ouvrir) {
    QMenu menu(this);
    Event_EnableMenuItems();
    remplir(menu, MenuListe(), *commandes_);
    const QAction* choisie = ouvrir(menu);
    if (choisie)
        ExecuterCommandeListe(choisie->data().toString(), choisie->property(kTexteEntree).toString());
}

// Returns true when the click was used for the menu, false to leave a plain click to the caller.
bool Window1::LBListe_MouseDown(const QPoint& global, bool contextuel) {
    if (!contextuel)
        return false;
    menuListe([&global](QMenu& menu) { return menu.exec(global); });
    return true;
}

void Window1::LBListe_MenuAuClavier() {
    menuListe([this](QMenu& menu) { return MenuAuClavier(menu, *lbListe_); });
}

// The font, size and widths on screen are stored and written while the old setting is still the
// default. Only then does `nom` become the default and the list get set up again and refilled; in
// another order the old look could be saved under the new setting.
void Window1::changerReglage(const QString& nom) {
    // The chosen name is preferred to the widget's family: for "System" the widget holds the
    // application's family, and saving that would lose the choice.
    definirValeurReglage(QStringLiteral("police"),
                         policeListe_.isEmpty() ? lbListe_->font().family() : policeListe_);
    definirValeurReglage(QStringLiteral("taille"), lbListe_->font().pointSizeF());
    definirValeurReglage(QStringLiteral("largeurs_colonnes"), largeursColonnes());
    ecrireReglages();
    reglages_.DefinirReglageListeDefaut(nom);
    ecrireReglages();
    InitialiseLBListe();
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    // With no search selected, Fill gets a null search.
    const mrtDBSearch* recherche = choisie.isEmpty() ? nullptr : RechercheLigne(choisie.first().row());
    if (Commun::currentDB && !modeleListe_->Fill(*Commun::currentDB, ChampsModeListe, recherche,
                                                 Commun::SurUneLigne(efRechercheListe_->text()),
                                                 ZoneRechercheListe, reglagesAffichage()))
        signalerListeIllisible();
    statusBar_->setCenterMessage(texteCompteurs());
}

void Window1::ExecuterCommandeListe(const QString& tag, const QString& texte) {
    using C = MenuListeFilms::Commande;
    const C c = MenuListeFilms::Interpreter(tag, texte);
    switch (c.type) {
    case C::Aucune:
        return;
    case C::Police: {
        QFont police = lbListe_->font();
        // Kept as chosen, even "System", since changerReglage saves this name and MenuListe passes
        // it to the menu.
        policeListe_ = c.valeur;
        police.setFamily(c.valeur.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
                             ? QApplication::font().family()
                             : c.valeur);
        lbListe_->setFont(police);
        return;
    }
    case C::Taille: {
        bool ok = false;
        const float taille = c.valeur.toFloat(&ok);
        // "12.5" gives 12.5 points; text that is no number, zero or a negative size leaves the
        // font as it is.
        if (ok && taille > 0) {
            QFont police = lbListe_->font();
            // The size the user chose shows at that size, whatever the interface's scale.
            police.setPointSizeF(taille);
            lbListe_->setFont(police);
        }
        return;
    }
    // Moving and copying both finish any field write still under way before they touch the films.
    case C::Deplacer:
        DeplacerSelection(c.valeur);
        return;
    case C::Copier:
        CopierSelection(c.valeur);
        return;
    case C::Reglage:
        changerReglage(c.valeur);
        return;
    case C::ModifierColonnes:
    case C::Sortir:
    case C::Jaquette:
    case C::Exporter:
    case C::RechercheInternet:
    case C::Imprimer:
    case C::EditionMultiple:
        commandes_->Executer(commandeEntree(tag, texte));
        return;
    // The setters read the selection again once they have written every film.
    case C::Emprunt:
        PreterSelection(c.valeur);
        return;
    case C::Vu:
        MarquerSelection(c.valeur);
        return;
    case C::Noter:
        // NoterSelection trims the text and converts it, so " 7 " is written as 7 and text that is
        // no number as 0.
        NoterSelection(c.valeur);
        return;
    }
}

// The column widths on screen are stored and written before the print window opens.
void Window1::imprimerSelection() {
    definirValeurReglage(QStringLiteral("largeurs_colonnes"), largeursColonnes());
    ecrireReglages();
    ouvrir(Fenetres::kImprimerSelection);
}

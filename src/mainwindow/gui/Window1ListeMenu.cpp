// The film list's context menu: its contents for the current selection, the pop-up and the
// commands of its entries.
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/MenuListeFilms.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/ImagesNommees.h"
#include "mainwindow/gui/SegmentsOrientation.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>

namespace {

void remplir(QMenu& menu, const QList<EntreeMenuListe>& entrees) {
    for (const EntreeMenuListe& e : entrees) {
        if (e.Separateur()) {
            menu.addSeparator();
            continue;
        }
        if (e.sousMenu) {
            QMenu* sous = menu.addMenu(e.texte);
            if (!e.image.isEmpty())
                sous->setIcon(QIcon(ImagesNommees::Image(e.image)));
            sous->setEnabled(e.active);
            remplir(*sous, e.enfants);
            continue;
        }
        QAction* a = menu.addAction(e.texte);
        if (!e.image.isEmpty())
            a->setIcon(QIcon(ImagesNommees::Image(e.image)));
        a->setData(e.tag);
        a->setEnabled(e.active);
        if (e.coche) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
}

} // namespace

QList<EntreeMenuListe> Window1::MenuListe() const {
    EtatMenuListe etat;
    const ServicesListeFilms& s = servicesListe_;
    etat.reglages = s.Reglages ? s.Reglages() : MPrefsListe::PrefsListeGetSettingList();
    etat.reglageDefaut = s.ReglageDefaut ? s.ReglageDefaut() : MPrefsListe::PrefsListeGetDefautSettingName();
    etat.police = policeListe_;
    etat.taille = lbListe_->font().pointSizeF();
    const QList<int> lignes = lignesChoisies();
    for (int ligne : lignes)
        etat.selection << modeleListe_->Status(ligne);
    mrtDatabase* base = Commun::currentDB.get();
    if (lignes.size() == 1 && base) {
        const std::shared_ptr<mrtDBRecord> film =
            base->ReadID(QString::number(modeleListe_->FilmID(lignes.first())), false);
        etat.note = base->errorCode() == 0
                        ? static_cast<int>(film->GetValue(QStringLiteral("Note")).toLongLong())
                        : -1;
    }
    if (!lignes.isEmpty() && base)
        etat.emprunteurs = base->GetBorrowerList(MPref2::PreferencesGetTable(QStringLiteral("emprunteurs")));
    etat.profils = s.Profils ? s.Profils() : MPref2::PreferencesGetProfilList();
    etat.profilActif = s.ProfilActif
                           ? s.ProfilActif()
                           : MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
    etat.memeBase =
        s.MemeBase ? s.MemeBase
                   : std::function<bool(const QString&, const QString&)>(&MPref2::PreferencesCompareDBProfil);
    etat.sombre = Apparence::ModeSombre();
    return MenuListeFilms::Construire(etat);
}

bool Window1::LBListe_MouseDown(const QPoint& global, bool contextuel) {
    if (!contextuel)
        return false;
    QMenu menu(this);
    remplir(menu, MenuListe());
    const QAction* choisie = menu.exec(global);
    if (choisie)
        ExecuterCommandeListe(choisie->data().toString(), choisie->text());
    return true;
}

void Window1::changerReglage(const QString& nom) {
    definirValeurReglage(QStringLiteral("police"),
                         policeListe_.isEmpty() ? lbListe_->font().family() : policeListe_);
    definirValeurReglage(QStringLiteral("taille"), lbListe_->font().pointSizeF());
    definirValeurReglage(QStringLiteral("largeurs_colonnes"), largeursColonnes());
    ecrireReglages();
    if (servicesListe_.DefinirReglageDefaut)
        servicesListe_.DefinirReglageDefaut(nom);
    else
        MPrefsListe::PrefsListeSetDefautSettingName(nom);
    ecrireReglages();
    const bool horizontal =
        valeurReglage(QStringLiteral("orientation")).toString() == QLatin1String("Horizontal");
    scOrientation_->SetSelectedSegmentIndex(horizontal ? 0 : 1);
    InitialiseLBListe();
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    const mrtDBSearch* recherche = choisie.isEmpty() ? nullptr : RechercheLigne(choisie.first().row());
    if (Commun::currentDB)
        modeleListe_->Fill(*Commun::currentDB, ChampsModeListe, recherche, efRechercheListe_->text(),
                           ZoneRechercheListe, reglagesAffichage());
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
        if (ok && taille > 0) {
            QFont police = lbListe_->font();
            police.setPointSizeF(taille);
            lbListe_->setFont(police);
        }
        return;
    }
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
        if (servicesListe_.Preferences)
            servicesListe_.Preferences(2);
        return;
    case C::Sortir:
        SortirFilm();
        return;
    case C::Jaquette:
        if (servicesListe_.Jaquette)
            servicesListe_.Jaquette();
        else if (commandes_.Jaquette)
            commandes_.Jaquette();
        return;
    case C::Exporter:
        if (servicesListe_.ExporterSelection)
            servicesListe_.ExporterSelection();
        return;
    case C::RechercheInternet:
        RechercheInternet();
        return;
    case C::Imprimer:
        definirValeurReglage(QStringLiteral("largeurs_colonnes"), largeursColonnes());
        ecrireReglages();
        if (servicesListe_.ImprimerSelection)
            servicesListe_.ImprimerSelection();
        return;
    case C::EditionMultiple:
        if (servicesListe_.EditionMultiple)
            servicesListe_.EditionMultiple();
        else if (commandes_.EditionMultiple)
            commandes_.EditionMultiple();
        MettreAJourSelection();
        return;
    case C::Emprunt:
        PreterSelection(c.valeur);
        MettreAJourSelection();
        return;
    case C::Vu:
        MarquerSelection(c.valeur);
        MettreAJourSelection();
        return;
    case C::Noter:
        NoterSelection(c.valeur);
        MettreAJourSelection();
        return;
    }
}

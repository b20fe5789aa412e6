// The film list's columns and filling, as far as the start-up needs them.
#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

namespace {

QStringList colonnesModele(const QStringList& champs) {
    return QStringList{QString()} + champs; // column 0: the status picture
}

} // namespace

void Window1::InitialiseLBListe() {
    ChampsModeListe =
        services_.ColonnesListe ? services_.ColonnesListe() : QStringList{QStringLiteral("TitreVF")};
    mrtFilmListData vide;
    vide.columns = colonnesModele(ChampsModeListe);
    modeleListe_->SetList(std::move(vide));
    const QStringList largeurs =
        (services_.LargeursListe ? services_.LargeursListe() : QString()).split(u',', Qt::SkipEmptyParts);
    // The widths text lists every column of the list, the status column first, as the list reports it.
    for (int c = 0; c < modeleListe_->columnCount(); ++c) {
        bool ok = false;
        const int largeur = c < largeurs.size() ? largeurs[c].trimmed().toInt(&ok) : 0;
        lbListe_->setColumnWidth(c, ok && largeur > 0 ? largeur : (c == 0 ? 24 : 200));
    }
    SwitcherOrientation(services_.OrientationListe ? services_.OrientationListe() : QString());
}

bool Window1::LBListeMiseAJour(const mrtDBSearch* search) {
    efRechercheListe_->clear();
    cEffacerRecherche_->hide();
    bool ok = false;
    if (Commun::currentDB) {
        const mrtDisplaySettings reglages =
            services_.ReglagesAffichage ? services_.ReglagesAffichage() : mrtDisplaySettings{};
        ok = modeleListe_->Fill(*Commun::currentDB, colonnesModele(ChampsModeListe), search, QString(),
                                QString(), reglages);
    }
    statusBar_->setCenterMessage(Commun::LibelleDynamique(lsCommuns::kCompteursBarreEtat(),
                                                          QString::number(modeleListe_->rowCount()),
                                                          QString::number(Commun::gNbDVDBase)));
    const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
    if (!choisie.isEmpty())
        currentLibrairieIndex = choisie.first().row();
    return ok;
}

mrtDBSearch* Window1::RechercheLigne(int ligne) const {
    const auto it = recherches_.find(ligne);
    return it == recherches_.end() ? nullptr : it->second.get();
}

void Window1::DefinirRechercheLigne(int ligne, std::shared_ptr<mrtDBSearch> recherche) {
    recherches_[ligne] = std::move(recherche);
}

void Window1::MaJCompteurs() {
    const bool base = Commun::currentDB && !Commun::gPreferencesIncorrectes;
    for (int ligne = 0; ligne < lbLibrarie_->rowCount(); ++ligne) {
        QTableWidgetItem* compte = lbLibrarie_->item(ligne, 1);
        mrtDBSearch* recherche = RechercheLigne(ligne);
        if (!compte || !recherche)
            continue;
        const qint64 n = base ? Commun::currentDB->CountSelection(recherche) : -1;
        compte->setText(n >= 0 ? QString::number(n) : QString());
    }
    Commun::gNbDVDBase = base ? Commun::currentDB->CountAll() : 0;
    statusBar_->setCenterMessage(Commun::LibelleDynamique(lsCommuns::kCompteursBarreEtat(),
                                                          QString::number(modeleListe_->rowCount()),
                                                          QString::number(Commun::gNbDVDBase)));
}

// What the film list does to the selected films: marking, rating, lending, the windows that act on
// them, and copying or moving them into another profile's database.
#include "core/Commun.h"
#include "core/gui/AlertBox.h"
#include "core/gui/MErreurs.h"
#include "core/lsCommuns.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/TransfertFilms.h"
#include "filmlist/gui/WWaitUpdate.h"
#include "filmlist/mrtFilmListModel.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/MPref2.h"

#include <QCoreApplication>
#include <QDate>
#include <QTableView>
#include <QTableWidget>

void Window1::definirChamp(const QStringList& champs, const QVariantList& valeurs) {
    if (!Commun::currentDB)
        return;
    mrtDatabase& base = *Commun::currentDB;
    const QList<qint64> ids = base.selectedID;
    QStringList echecs;
    for (const qint64 id : ids) {
        const std::shared_ptr<mrtDBRecord> film = base.ReadID(QString::number(id), false);
        if (base.errorCode() == 0) {
            for (qsizetype i = 0; i < champs.size(); ++i)
                film->SetValue(champs[i], valeurs[i]);
            base.UpdateRecord(*film);
            if (base.errorCode() != 0)
                echecs << Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(),
                                                   film->GetValue(QStringLiteral("TitreVF")).toString()) +
                              QStringLiteral(" (") + base.errorMessage() + u')';
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A write that failed is told, not counted as done.
    if (!echecs.isEmpty())
        alerte(echecs.join(u'\n'));
}

void Window1::MarquerSelection(const QString& vu) {
    definirChamp({QStringLiteral("FilmVu")}, {vu});
}

void Window1::NoterSelection(const QString& note) {
    definirChamp({QStringLiteral("Note")}, {note.trimmed().toLongLong()});
}

void Window1::PreterSelection(const QString& emprunteur) {
    // One date for every film of the call.
    const QString aujourdhui = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    definirChamp({QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt"), QStringLiteral("PretEnCours")},
                 {emprunteur, aujourdhui, QStringLiteral("OUI")});
}

void Window1::RechercheInternet() {
    if (servicesListe_.RechercheInternet)
        servicesListe_.RechercheInternet();
    else if (commandes_.RechercheInternet)
        commandes_.RechercheInternet();
    MettreAJourSelection();
}

void Window1::SortirFilm() {
    if (servicesListe_.SortirFilm)
        servicesListe_.SortirFilm();
    else if (commandes_.SortirFilm)
        commandes_.SortirFilm(true);
}

void Window1::afficherErreur(qint64 code, const QString& titre, const QString& detail) {
    if (servicesListe_.AfficherErreur)
        servicesListe_.AfficherErreur(code, titre, detail);
    else
        MErreurs::AfficherErreur(code, titre, detail);
}

void Window1::alerte(const QString& message) {
    if (servicesListe_.Alerte)
        servicesListe_.Alerte(message);
    else
        Commun::AlertBox(message, this);
}

BaseProfilCible Window1::baseProfil(const QString& profil) const {
    auto texte = [&](const char* cle) { return valeurProfil(QString::fromLatin1(cle), profil).toString(); };
    BaseProfilCible b;
    b.type = texte("database/type");
    b.filename = texte("database/filename");
    b.host = texte("database/host");
    b.port = valeurProfil(QStringLiteral("database/port"), profil).toLongLong();
    b.base = texte("database/base");
    b.user = texte("database/user");
    b.password = texte("database/password");
    b.prefix = texte("database/prefix");
    return b;
}

namespace {

TransfertFilms::Services
servicesTransfert(const ServicesListeFilms& s,
                  std::function<void(qint64, const QString&, const QString&)> erreur) {
    TransfertFilms::Services t;
    t.NouvelleBase = s.NouvelleBase;
    t.dossierTemporaire =
        s.DossierTemporaire ? s.DossierTemporaire() : MPref2::PreferencesGetTemporaryFolder();
    t.Erreur = std::move(erreur);
    t.Init = [](qint64 total, const QString& message, qint64 seuil) {
        WWaitUpdate::Instance()->Init(total, message, seuil);
    };
    t.Afficher = [](qint64 position, qint64 pas) { WWaitUpdate::Instance()->Display(position, pas); };
    t.Liberer = [] { WWaitUpdate::Instance()->Release(); };
    return t;
}

} // namespace

void Window1::CopierSelection(const QString& profil) {
    if (!Commun::currentDB)
        return;
    const QString actif = servicesListe_.ProfilActif
                              ? servicesListe_.ProfilActif()
                              : MPref2::PreferencesGetGlobalValue(QStringLiteral("profil_defaut")).toString();
    const bool memeBase = servicesListe_.MemeBase ? servicesListe_.MemeBase(actif, profil)
                                                  : MPref2::PreferencesCompareDBProfil(actif, profil);
    TransfertFilms transfert(servicesTransfert(
        servicesListe_, [this](qint64 c, const QString& t, const QString& d) { afficherErreur(c, t, d); }));
    const TransfertFilms::Resultat r = transfert.Copier(*Commun::currentDB, Commun::currentDB->selectedID,
                                                        baseProfil(profil), QDate::currentDate());
    if (!r.ouverte)
        return;
    if (memeBase)
        Commun::gNbDVDBase += r.compte;
    SwitcherModeListe(true);
    if (memeBase) {
        const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
        if (mrtDBSearch* recherche = choisie.isEmpty() ? nullptr : RechercheLigne(choisie.first().row()))
            LBListeMiseAJour(recherche);
    }
    MaJCompteurs();
    const QString texte =
        Commun::LibelleDynamique(lsCommuns::kFilmsCopies(), QString::number(r.compte), profil);
    statusBar_->setLeftMessage(texte);
    alerte(texte);
}

void Window1::DeplacerSelection(const QString& profil) {
    if (!Commun::currentDB)
        return;
    TransfertFilms transfert(servicesTransfert(
        servicesListe_, [this](qint64 c, const QString& t, const QString& d) { afficherErreur(c, t, d); }));
    const TransfertFilms::Resultat r =
        transfert.Deplacer(*Commun::currentDB, Commun::currentDB->selectedID, baseProfil(profil));
    if (!r.ouverte)
        return;
    Commun::gNbDVDBase -= r.deplaces.size();

    // Only the rows of the films that left the database leave the list.
    QList<int> lignes;
    for (const qint64 id : r.deplaces) {
        const int ligne = modeleListe_->RowOfFilm(id);
        if (ligne >= 0)
            lignes << ligne;
    }
    WWaitUpdate* attente = WWaitUpdate::Instance();
    attente->Init(modeleListe_->rowCount(), QString(), 0);
    modeleListe_->RemoveRows(lignes);
    attente->Display(0, 10);
    attente->Release();

    SwitcherModeListe(true);
    const QString texte =
        Commun::LibelleDynamique(lsCommuns::kFilmsDeplaces(), QString::number(r.compte), profil);
    statusBar_->setLeftMessage(texte);
    alerte(texte);
    MaJCompteurs();
}

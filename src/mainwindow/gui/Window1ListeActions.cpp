// What the film list does to the selected films: marking, rating, lending, the windows that act on
// them, and copying or moving them into another profile's database.
#include "core/Commun.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "emprunts/RetourPrets.h"
#include "filmlist/TransfertFilms.h"
#include "filmlist/gui/WWaitUpdate.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/Fenetres.h"
#include "hote/TableCommandes.h"
#include "mainwindow/EcritureChamps.h"
#include "mainwindow/gui/Window1.h"
#include "prefs/ReglagesProfil.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <utility>

namespace {

// The title the list shows for a film; empty when the list has no title column or no row of it.
QString titreDansLaListe(const mrtFilmListModel& liste, qint64 id) {
    const int ligne = liste.RowOfFilm(id);
    for (qsizetype c = 1; ligne >= 0 && c < liste.Columns().size(); ++c) {
        if (liste.Columns()[c].compare(QLatin1String("TitreVF"), Qt::CaseInsensitive) != 0)
            continue;
        const QString titre = liste.data(liste.index(ligne, int(c))).toString();
        if (!titre.isEmpty())
            return titre;
    }
    return QString();
}

// A film by the title the list shows; by its ID when the list has none for it.
QString nomDansLaListe(const mrtFilmListModel& liste, qint64 id) {
    const QString titre = titreDansLaListe(liste, id);
    return titre.isEmpty() ? QString::number(id) : titre;
}

} // namespace

QString Window1::TitreFilm(qint64 id) {
    return titreDansLaListe(*modeleListe_, id);
}

void Window1::definirChamp(const QStringList& champs, const QVariantList& valeurs) {
    if (!Commun::currentDB)
        return;
    if (!ecriture_) {
        ecriture_ = new EcritureChamps(this);
        ecriture_->NommerPar([this](qint64 id) { return titreDansLaListe(*modeleListe_, id); });
        connect(
            ecriture_, &EcritureChamps::Terminee, this,
            [this](const QStringList& echecs, const QList<qint64>& ids, const QList<qint64>& verrouilles) {
                // A write that failed is told, not counted as done.
                if (!echecs.isEmpty())
                    alerte(echecs.join(u'\n'));
                // The rows of the films written, whatever the user selected or showed meanwhile. The
                // films a lock left as they were are not read again for them, nor counted again, each read
                // waiting for the lock.
                const QSet<qint64> laisses(verrouilles.cbegin(), verrouilles.cend());
                for (const qint64 id : ids)
                    if (!laisses.contains(id))
                        ecrits_ << id;
                verrouEcriture_ = verrouEcriture_ || !verrouilles.isEmpty();
                if (!ecriture_->EnCours()) {
                    pretEnEcriture_ = false;
                    const QList<qint64> films = std::exchange(ecrits_, {});
                    if (films.isEmpty() || std::exchange(verrouEcriture_, false)) {
                        // Under the lock that stopped the writes, only the rows of the films written before
                        // it are read again, once; the counts are made again with the next list the database
                        // gives.
                        if (!films.isEmpty()) {
                            mettreAJourFilms(films, false, false);
                            totalARefaire_ = true;
                        }
                        champsEcrits_.clear();
                        pretEcrit_ = false;
                        return;
                    }
                    mettreAJourFilms(films);
                    // A view that picks films by a field written ("Movies not seen", a search on the
                    // rating or on loans) loses the films it no longer picks. Not over a link the writes
                    // found lost: its failure was told, and its rows stay shown.
                    const bool prets = std::exchange(pretEcrit_, false) &&
                                       RetourPrets::RechercheSurLesPrets(RechercheCourante());
                    const bool champs = vueChoisitPar(std::exchange(champsEcrits_, {}));
                    if ((champs || prets) && Commun::currentDB && Commun::currentDB->LienOuvert()) {
                        RetirerSortisDeLaVue(films);
                        AfficherDetail();
                    }
                }
            });
    }
    pretEcrit_ = pretEcrit_ || champs.contains(QLatin1String("PretEnCours"));
    champsEcrits_ << champs;
    ecriture_->Ecrire(*Commun::currentDB, Commun::currentDB->selectedID, champs, valeurs);
}

bool Window1::EcritureEnCours() const {
    return ecriture_ && ecriture_->EnCours();
}

void Window1::FinirEcriture() {
    if (ecriture_)
        ecriture_->Finir();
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
    pretEnEcriture_ = pretEnEcriture_ || EcritureEnCours();
}

void Window1::RechercheInternet() {
    // The search window reads the selected rows again itself when it closes in list mode.
    ouvrir(Fenetres::kRechercheInternet);
}

void Window1::SortirFilm() {
    commandes_->Executer(QStringLiteral("Supprimer"));
}

void Window1::afficherErreur(qint64 code, const QString& titre, const QString& detail) {
    erreurs_.Erreur(code, titre, detail);
}

void Window1::alerte(const QString& message) {
    erreurs_.Alerte(message);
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
    b.profil = profil;
    return b;
}

namespace {

TransfertFilms::Services
servicesTransfert(const Window1::Services& s, const ReglagesProfil& reglages, const mrtFilmListModel& liste,
                  std::function<void(qint64, const QString&, const QString&)> erreur) {
    TransfertFilms::Services t;
    t.NouvelleBase = s.NouvelleBase;
    t.dossierTemporaire = reglages.DossierTemporaire();
    t.Erreur = std::move(erreur);
    t.Nom = [&liste](qint64 id) { return nomDansLaListe(liste, id); };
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
    // The films go as the last command left them.
    FinirEcriture();
    const bool memeBase = reglages_.MemeBase(reglages_.ProfilActif(), profil);
    TransfertFilms transfert(
        servicesTransfert(services_, reglages_, *modeleListe_,
                          [this](qint64 c, const QString& t, const QString& d) { afficherErreur(c, t, d); }));
    const qsizetype choisis = Commun::currentDB->selectedID.size();
    const TransfertFilms::Resultat r = transfert.Copier(*Commun::currentDB, Commun::currentDB->selectedID,
                                                        baseProfil(profil), QDate::currentDate());
    if (!r.ouverte)
        return;
    if (memeBase)
        Commun::gNbDVDBase += r.compte;
    SwitcherModeListe(true);
    // A database that failed itself amid the copy is not read again for the list: the failure was told.
    if (memeBase && r.laisses.isEmpty()) {
        const QModelIndexList choisie = lbLibrarie_->selectionModel()->selectedRows();
        if (mrtDBSearch* recherche = choisie.isEmpty() ? nullptr : RechercheLigne(choisie.first().row()))
            LBListeMiseAJour(recherche);
    }
    MaJCompteurs();
    QString texte = Commun::LibelleDynamique(lsCommuns::kFilmsCopies(), QString::number(r.compte), profil);
    if (choisis > r.compte)
        texte += QStringLiteral(" - ") + Commun::LibelleDynamique(lsPrincipal::kFilmsNonCopiesCompte(),
                                                                  QString::number(choisis - r.compte));
    statusBar_->setLeftMessage(texte);
    alerte(texte);
}

void Window1::DeplacerSelection(const QString& profil) {
    if (!Commun::currentDB)
        return;
    FinirEcriture();
    TransfertFilms transfert(
        servicesTransfert(services_, reglages_, *modeleListe_,
                          [this](qint64 c, const QString& t, const QString& d) { afficherErreur(c, t, d); }));
    const qsizetype choisis = Commun::currentDB->selectedID.size();
    const TransfertFilms::Resultat r =
        transfert.Deplacer(*Commun::currentDB, Commun::currentDB->selectedID, baseProfil(profil));
    if (!r.ouverte)
        return;
    Commun::gNbDVDBase -= r.deplaces.size();

    // Only the rows of the films that left the database leave the list, found through one table of the rows.
    QHash<qint64, int> place;
    place.reserve(modeleListe_->rowCount());
    for (int ligne = modeleListe_->rowCount() - 1; ligne >= 0; --ligne)
        place.insert(modeleListe_->FilmID(ligne), ligne);
    QList<int> lignes;
    for (const qint64 id : r.deplaces)
        if (const auto i = place.constFind(id); i != place.cend())
            lignes << *i;
    WWaitUpdate* attente = WWaitUpdate::Instance();
    attente->Init(modeleListe_->rowCount(), QString(), 0);
    modeleListe_->RemoveRows(lignes);
    attente->Display(0, 10);
    attente->Release();

    SwitcherModeListe(true);
    // Films copied that the source could not delete are told apart: they were not moved.
    QString texte =
        Commun::LibelleDynamique(lsCommuns::kFilmsDeplaces(), QString::number(r.deplaces.size()), profil);
    if (const qsizetype restes = r.compte - r.deplaces.size(); restes > 0)
        texte += QStringLiteral(" - ") +
                 Commun::LibelleDynamique(lsPrincipal::kFilmsCopiesNonSupprimes(), QString::number(restes));
    // Those the target did not get: their failures were told.
    if (choisis > r.compte)
        texte += QStringLiteral(" - ") + Commun::LibelleDynamique(lsPrincipal::kFilmsNonDeplacesCompte(),
                                                                  QString::number(choisis - r.compte));
    MaJCompteurs();
    statusBar_->setLeftMessage(texte);
    alerte(texte);
}

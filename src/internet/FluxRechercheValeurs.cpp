// The comparison's apply side: the found values into the stored film or the editor, and the walk
// through the selected films.
#include "internet/FluxRecherche.h"

#include "core/Commun.h"
#include "core/RapportErreurs.h"
#include "core/lsCommuns.h"
#include "core/lsRechercheInternet.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "prefs/ReglagesProfil.h"

namespace {

const QString kAffiche = QStringLiteral("Affiche");
const QString kBAChemin = QStringLiteral("BAChemin");

// The order in which the editor's controls receive their values.
const QStringList& ordreEditeur() {
    static const QStringList ordre{QStringLiteral("TitreVF"),      QStringLiteral("TitreVO"),
                                   QStringLiteral("Edition"),      QStringLiteral("Pays"),
                                   QStringLiteral("Genre"),        QStringLiteral("Annee"),
                                   QStringLiteral("Duree"),        kBAChemin,
                                   QStringLiteral("Synopsis"),     QStringLiteral("Acteurs"),
                                   QStringLiteral("Bonus"),        QStringLiteral("Commentaires"),
                                   QStringLiteral("Realisateurs"), QStringLiteral("Langues"),
                                   QStringLiteral("SousTitres"),   QStringLiteral("Audio")};
    return ordre;
}

} // namespace

void FluxRecherche::ModifierTrouve(int ligne, const QString& texte) {
    lignes_.ModifierTrouve(ligne, texte);
    changer();
}

void FluxRecherche::CocherTout(bool coche) {
    lignes_.CocherTout(coche);
    changer();
}

bool FluxRecherche::MettreAJourFilm() {
    // The ticked poster would be left out: the user waits for it or unticks it.
    if (AfficheEnChemin()) {
        erreurs_.Alerte(lsRechercheInternet::kAfficheEnChemin());
        return false;
    }
    mrtDatabase* db = services_.base ? services_.base : Commun::currentDB.get();
    if (!db)
        return false;
    const QString id = tempFilm_->GetValue(QStringLiteral("ID")).toString();
    // A film that no read filled keeps the ID -1.
    if (tempFilm_->GetValue(QStringLiteral("ID")).toLongLong() < 0 && indice_ >= 0 && indice_ < ids_.size()) {
        // Not read when it was shown: nothing is written, its stored values were never compared. A film no
        // longer in the database is told so.
        const qint64 choisi = ids_.at(indice_);
        const bool lu = db->ReadFilmTexts(choisi, {QStringLiteral("TitreVF")}).has_value();
        erreurs_.Erreur(lu ? -1 : db->errorCode(), lsCommuns::kErreur(),
                        lu ? lsRechercheInternet::kFilmNonLuAffiche().arg(choisi) : db->errorMessage());
        return false;
    }
    // A film deleted meanwhile is named by the title shown, or else by its ID.
    const auto echec = [&] {
        erreurs_.Erreur(db->errorCode(), lsCommuns::kErreur(),
                        db->FilmAbsent() && !etat_.titreFilm.isEmpty()
                            ? lsDBErreurs::kFilmAbsent().arg(etat_.titreFilm)
                            : db->errorMessage());
        return false;
    };
    std::shared_ptr<mrtDBRecord> film = db->ReadID(id, true);
    if (db->errorCode() != 0 || !film)
        return echec();
    // Only rows with a found value are applied: a tick before any detail changes nothing.
    for (const LigneDetail& l : lignes_.Lignes()) {
        if (l.champ == kAffiche || !l.coche || !l.trouveDefini)
            continue;
        film->SetValue(l.champ, l.trouveValeur);
        if (l.champ == kBAChemin)
            film->SetValue(QStringLiteral("BAType"), QStringLiteral("URL"));
    }
    const int ligneAffiche = lignes_.Ligne(kAffiche);
    if (ligneAffiche >= 0 && lignes_.Lignes()[ligneAffiche].coche && !etat_.image.isNull()) {
        QImage affiche = etat_.image;
        if (services_.controleAffiche)
            services_.controleAffiche(affiche);
        if (!affiche.isNull())
            film->SetValue(kAffiche, affiche);
    }
    db->UpdateRecord(*film);
    if (db->errorCode() != 0)
        return echec();
    // The film as written, in a record of the window's own: the connection reuses the one it returned.
    tempFilm_ = std::make_shared<mrtDBRecord>(*film);
    return true;
}

ValeursPourEditeur FluxRecherche::PourEditeur() const {
    ValeursPourEditeur v;
    const int ligneAffiche = lignes_.Ligne(kAffiche);
    if (ligneAffiche >= 0 && lignes_.Lignes()[ligneAffiche].coche)
        v.affiche = etat_.image;
    for (const QString& champ : ordreEditeur()) {
        const int ligne = lignes_.Ligne(champ);
        if (ligne < 0)
            continue;
        const LigneDetail& l = lignes_.Lignes()[ligne];
        if (!l.coche || !l.trouveDefini)
            continue;
        v.textes.append({champ, l.trouveValeur});
        if (champ == kBAChemin)
            v.bandeAnnonceURL = true;
    }
    return v;
}

bool FluxRecherche::AfficheEnChemin() const {
    const int ligne = lignes_.Ligne(kAffiche);
    return etat_.barreAffiche && ligne >= 0 && lignes_.Lignes()[ligne].coche;
}

bool FluxRecherche::detailValable() const {
    return !tempRecord_->GetValue(QStringLiteral("TitreVF")).toString().isEmpty();
}

void FluxRecherche::boutonsMiseAJour() {
    const bool plusieurs = ids_.size() >= 2;
    const bool trouve = detailValable();
    etat_.majSuivantActif = plusieurs && trouve && indice_ < ids_.size() - 1;
    etat_.majPrecedentActif = plusieurs && trouve && indice_ > 0;
}

void FluxRecherche::oublierTrouves() {
    tempRecord_->Clear();
    lignes_.ViderTrouves();
    etat_.image = QImage();
    etat_.tailleImage.clear();
    etat_.urlsAffiches.clear();
    etat_.typesAffiches.clear();
    etat_.okParDefaut = false;
    boutonsMiseAJour();
}

void FluxRecherche::chargerFilm() {
    const std::shared_ptr<mrtDBRecord> film =
        lire_ && indice_ < ids_.size() ? lire_(ids_.at(indice_)) : nullptr;
    // A copy of its own: a reader may hand out a record that its next read overwrites.
    tempFilm_ = film ? std::make_shared<mrtDBRecord>(*film) : std::make_shared<mrtDBRecord>();
    // One film alone shows no counter.
    etat_.compteur = ids_.size() >= 2 ? QStringLiteral("%1/%2").arg(indice_ + 1).arg(ids_.size()) : QString();
    etat_.precedentActif = indice_ > 0;
    etat_.suivantActif = indice_ < ids_.size() - 1;
    etat_.titreFilm = tempFilm_->GetValue(QStringLiteral("TitreVF")).toString();
    lignes_.RemplirActuelles(*tempFilm_);
    // What was found belongs to the previous film: it is never applied to this one.
    oublierTrouves();
    SuggestionMotCle(etat_.titreFilm);
    changer();
}

void FluxRecherche::deplacer(int pas) {
    const int cible = indice_ + pas;
    if (ids_.size() < 2 || cible < 0 || cible >= ids_.size())
        return;
    // A detail or poster still on its way belongs to the film left.
    const bool detailEnCours = etat_.barreDetail;
    socketDetail_->Deconnecter();
    socketImage_->Deconnecter();
    quitterDetailAutonome();
    etat_.barreDetail = etat_.barreAffiche = false;
    if (detailEnCours)
        RechercheListeEnCours(false);
    indice_ = cible;
    chargerFilm();
    if (reglages_.ValeurProfil(QStringLiteral("preferences_generales/recherche_internet_auto")).toBool()) {
        if (lanceur_)
            lanceur_();
        else
            LancerRecherche();
    }
}

void FluxRecherche::FilmSuivant() {
    deplacer(1);
}

void FluxRecherche::FilmPrecedent() {
    deplacer(-1);
}

void FluxRecherche::MettreAJourEtSuivant() {
    if (MettreAJourFilm())
        deplacer(1);
}

void FluxRecherche::MettreAJourEtPrecedent() {
    if (MettreAJourFilm())
        deplacer(-1);
}

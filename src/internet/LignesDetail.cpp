/*
 * Keeps the rows that compare a film's current values with those found on the internet. Creer lays
 * the rows out in the order of Noms, so a row's number is also its field's place in that list, and
 * the other methods rely on it for the poster in row 0. Values are stored twice, whole and as the
 * list shows them; ticks are set from the current side, while the found side comes from
 * RemplirDetail or the user's edit. Creer has to run first: the Remplir methods walk the rows that
 * exist and add none.
 */
#include "internet/LignesDetail.h"

#include "core/CommunImages.h"
#include "core/SautsDeLigne.h"
#include "core/lsPrincipal.h"
#include "db/mrtDBRecord.h"

namespace ChampsRecherche {
// Built once, at the first call, and returned by reference. The order is part of the contract:
// kAffiche is 0, so "Affiche" must stay first, and ValeursEditeur::textes is read with the same
// row numbers.
const QStringList& Noms() {
    static const QStringList noms{
        QStringLiteral("Affiche"),      QStringLiteral("TitreVF"),  QStringLiteral("TitreVO"),
        QStringLiteral("Edition"),      QStringLiteral("Pays"),     QStringLiteral("Genre"),
        QStringLiteral("Annee"),        QStringLiteral("Duree"),    QStringLiteral("Acteurs"),
        QStringLiteral("Realisateurs"), QStringLiteral("Synopsis"), QStringLiteral("Langues"),
        QStringLiteral("SousTitres"),   QStringLiteral("Audio"),    QStringLiteral("BAChemin"),
        QStringLiteral("Commentaires"), QStringLiteral("Bonus")};
    return noms;
}
} // namespace ChampsRecherche

namespace {

const QString kDuree = QStringLiteral("Duree");
const QString kTitre = QStringLiteral("TitreVF");

QString texte(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::QImage)
        return {};
    return v.toString();
}

// "WxH - size", empty for no poster.
QString tailleImage(const QImage& image) {
    return Commun::CalculTailleImage(image);
}

} // namespace

void LignesDetail::Creer() {
    lignes_.clear();
    for (const QString& champ : ChampsRecherche::Noms()) {
        LigneDetail l;
        l.champ = champ;
        // The trailer's label is the main window's, as the film record has none of its own.
        l.libelle = champ == u"BAChemin" ? lsPrincipal::kBandeAnnonce() : mrtDBRecord::GetDBLabel(champ);
        lignes_ << l;
    }
}

int LignesDetail::Ligne(const QString& champ) const {
    for (int i = 0; i < lignes_.size(); ++i)
        if (lignes_[i].champ.compare(champ, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString LignesDetail::UneLigne(const QString& t) {
    return Commun::SautsEn(t, u" ");
}

QString LignesDetail::Lignes(const QString& t) {
    return Commun::SautsEn(t, u"\n");
}

QString LignesDetail::Affichage(const QString& champ, const QString& t, bool trouve) {
    if (champ == kDuree) {
        // A found runtime of "0", or one that is no number, shows as nothing, since toLongLong
        // gives 0 for both; the same "0" as a current value shows as "0 mn".
        if (trouve && t.toLongLong() == 0)
            return {};
        return t + QStringLiteral(" mn");
    }
    if (champ == u"Acteurs" || champ == u"Realisateurs")
        return Commun::SautsEn(t, u", ");
    return UneLigne(t);
}

// Callers pass rows of the list: the index is not tested. The poster's size text goes in
// unchanged, other values through Affichage.
void LignesDetail::actuelle(int ligne, const QString& valeur) {
    lignes_[ligne].actuelValeur = valeur;
    lignes_[ligne].actuel =
        ligne == ChampsRecherche::kAffiche ? valeur : Affichage(lignes_[ligne].champ, valeur, false);
}

void LignesDetail::RemplirActuelles(const mrtDBRecord& film) {
    for (int i = 0; i < lignes_.size(); ++i) {
        LigneDetail& l = lignes_[i];
        if (i == ChampsRecherche::kAffiche) {
            const QImage a = film.GetValue(l.champ).value<QImage>();
            actuelle(i, tailleImage(a));
            // A poster no reader here takes is still the film's: only a film without one starts ticked.
            l.coche = a.isNull() && film.AfficheIllisible().octets.isEmpty();
            continue;
        }
        const QString v = texte(film.GetValue(l.champ));
        actuelle(i, v);
        l.coche = v.isEmpty() || (l.champ == kDuree && film.GetValue(kDuree).toLongLong() == 0);
    }
}

void LignesDetail::RemplirActuelles(const ValeursEditeur& editeur) {
    for (int i = 0; i < lignes_.size(); ++i) {
        LigneDetail& l = lignes_[i];
        if (i == ChampsRecherche::kAffiche) {
            actuelle(i, tailleImage(editeur.affiche));
            l.coche = l.coche || editeur.affiche.isNull();
            continue;
        }
        // value(i) gives an empty text past the end of a short list, so such a row counts as empty
        // and is ticked.
        const QString v = editeur.textes.value(i);
        actuelle(i, v);
        const bool vide =
            v.isEmpty() || (l.champ == kDuree && v == u"0") || (l.champ == kTitre && editeur.ajout);
        l.coche = l.coche || vide;
    }
}

void LignesDetail::RemplirDetail(const mrtDBRecord& trouve) {
    for (int i = 0; i < lignes_.size(); ++i) {
        if (i == ChampsRecherche::kAffiche) {
            // The found poster comes on its own: until then the row shows none.
            lignes_[i].trouve.clear();
            lignes_[i].trouveValeur.clear();
            continue;
        }
        const QString v = texte(trouve.GetValue(lignes_[i].champ));
        lignes_[i].trouveValeur = v;
        lignes_[i].trouve = Affichage(lignes_[i].champ, v, true);
        // Set even for an empty found value: the row then counts as found, with nothing in it. The
        // poster row left the loop before this and keeps its flag.
        lignes_[i].trouveDefini = true;
    }
}

void LignesDetail::ViderTrouves() {
    for (LigneDetail& l : lignes_) {
        l.trouve.clear();
        l.trouveValeur.clear();
        l.trouveDefini = false;
    }
}

void LignesDetail::ModifierTrouve(int ligne, const QString& t) {
    // Row 0 and the -1 that Ligne returns for an unknown field are both refused here.
    if (ligne <= ChampsRecherche::kAffiche || ligne >= lignes_.size())
        return;
    LigneDetail& l = lignes_[ligne];
    l.trouveValeur = t;
    // An edited runtime always shows its unit, even when emptied.
    l.trouve = l.champ == kDuree ? t + QStringLiteral(" mn") : Affichage(l.champ, t, false);
    l.trouveDefini = true;
}

void LignesDetail::CocherTout(bool coche) {
    for (LigneDetail& l : lignes_)
        l.coche = coche;
}

#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class mrtDBRecord;

// The fields that the internet search compares, one row each, in this order.
namespace ChampsRecherche {
const QStringList& Noms(); // "Affiche", "TitreVF", ... "Bonus": 17 names
inline constexpr int kAffiche = 0;
} // namespace ChampsRecherche

// The film editor's values as the search reads them (its controls' texts, its poster, its action).
struct ValeursEditeur {
    QStringList textes; // one per row, row 0 (the poster) unused
    QImage affiche;
    bool ajout = false; // the editor adds a new film
};

// One row of the comparison list: tick, field label, found value, current value.
struct LigneDetail {
    QString champ;
    QString libelle;
    bool coche = false;
    QString trouve;       // the found value as one line
    QString trouveValeur; // the found value in full, what is applied
    QString actuel;       // the current value as one line
    QString actuelValeur;
    // A found value exists: a detail was read, or the user typed one. Only such rows are applied.
    bool trouveDefini = false;
};

class LignesDetail {
public:
    // The 17 rows with their labels, nothing ticked, no values.
    void Creer();
    const QList<LigneDetail>& Lignes() const { return lignes_; }
    QList<LigneDetail>& Lignes() { return lignes_; }
    int Ligne(const QString& champ) const;

    // Current values from a stored film; a row is ticked when its value is empty, the runtime also
    // when it is 0, the poster when there is none; the other rows are cleared.
    void RemplirActuelles(const mrtDBRecord& film);
    // Current values from the editor; ticks are only added: an empty text, "0" for the runtime, no
    // poster, and the title while a new film is added.
    void RemplirActuelles(const ValeursEditeur& editeur);
    // The found column from the found record; the poster row is emptied until a poster arrives.
    void RemplirDetail(const mrtDBRecord& trouve);
    // The found column emptied.
    void ViderTrouves();
    // The user's own found value for row `ligne` (the poster row keeps its size text).
    void ModifierTrouve(int ligne, const QString& texte);
    void CocherTout(bool coche);

    // A value as one line: line breaks become spaces.
    static QString UneLigne(const QString& texte);
    // The value as a pane shows it whole: its line breaks (CR, CR LF or LF) as line feeds.
    static QString Lignes(const QString& texte);
    // A row's value as the list shows it: names joined by ", ", other texts on one line, the
    // runtime followed by " mn" (empty for a found runtime of 0).
    static QString Affichage(const QString& champ, const QString& texte, bool trouve);

private:
    void actuelle(int ligne, const QString& valeur);
    QList<LigneDetail> lignes_;
};

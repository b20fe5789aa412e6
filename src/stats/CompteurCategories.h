#pragma once

#include "stats/TypesStatistiques.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// One slot of the chart and its legend line.
struct EntreeCategorie {
    QString libelle;
    qint64 compte = 0;
    double pourcentage = 0; // compte x 100 / the counted total
    bool operator==(const EntreeCategorie&) const = default;
};

// What a count leaves for the window: the number of distinct categories (not capped) and the slots
// shown, at most eleven: the ten first categories and "Others" when there are twelve or more.
struct ResultatCategories {
    qint64 nombreElement = 0;
    qint64 compteurAutre = 0;
    QList<EntreeCategorie> entrees;
};

// Counts films (or loans) by the category label of a type. Labels that differ only in letter case are
// one category, named as the first value met wrote it; the lookup goes through a case-folded map.
class CompteurCategories {
public:
    // `type` none: a key that names no type, every value counts under "(undefined)".
    CompteurCategories(std::optional<TypesStatistiques::Type> type, const QString& monnaie);

    // One film's stored value of the type's column (one loan's borrower for "Emprunteur"), as text or
    // as the number the engine gave.
    void Ajouter(const QVariant& valeur);
    // The same, for a value told by its kind (0 to kEspaces - 1) and bytes that stand for it alone (a
    // stored value's class and its bytes): a value met again takes its category without being read
    // again; `valeur` gives it, as Ajouter takes it, the first time only.
    static constexpr int kEspaces = 8;
    template <class Valeur> void AjouterParCle(int espace, QByteArrayView cle, Valeur&& valeur) {
        ++total_;
        QHash<QByteArray, int>& connues = parCle_[espace];
        if (const auto it = connues.constFind(QByteArray::fromRawData(cle.data(), cle.size()));
            it != connues.cend()) {
            ++comptes_[*it];
            return;
        }
        QByteArray copie = cle.toByteArray(); // `valeur` may reuse the bytes of `cle`
        const int i = categorie(valeur());
        connues.insert(std::move(copie), i);
        ++comptes_[i];
    }
    qint64 Total() const { return total_; }

    // Ranked: the most frequent category first, or the highest label first when `triLibelles` is
    // asked for and the type allows it; brackets from the lowest to the highest. Nothing counted
    // gives no category at all, brackets included.
    ResultatCategories Resultat(bool triLibelles) const;

private:
    int indexDe(const QString& libelle);
    // The index of the category of a value, made when it is new.
    int categorie(const QVariant& valeur);

    std::optional<TypesStatistiques::Type> type_;
    QStringList tranches_;
    QList<QString> libelles_;
    QList<qint64> comptes_;
    QHash<QString, int> exacts_; // labels as met, so a repeated spelling needs no folding
    QHash<QString, int> plies_;  // case-folded labels
    std::array<QHash<QByteArray, int>, kEspaces> parCle_; // categories of the values met, by key
    qint64 total_ = 0;
};

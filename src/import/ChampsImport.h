#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtAlgorithms>
#include <array>
#include <initializer_list>
#include <utility>

// The field names a kind of staged record keeps in slots, in slot order.
class TableChampsImport {
public:
    explicit TableChampsImport(QStringList noms);

    const QStringList& Noms() const { return noms_; }
    // The slot of `nom` (exact case), -1 for a name outside the table.
    int Slot(QStringView nom) const;

private:
    QStringList noms_;
};

// The 37 films columns, in the order of the record's slots ("ID" ... "MediaChemin").
struct ChampsFilm {
    static constexpr int kNombre = 37;
    static const TableChampsImport& Table();
};

// The fields of a loan: "ID", "DateHeureMAJ", "Emprunteur", "DateEmprunt", "DateRetour", "IDFilm",
// "TitreVF".
struct ChampsEmprunt {
    static constexpr int kNombre = 7;
    static const TableChampsImport& Table();
};

// The texts of one staged record, under the names of its table: every text in one buffer, end to end
// in slot order, with the end of each slot and a bit per slot saying whether it was given (an absent
// field is not a field holding an empty text). A film costs one allocation for its texts instead of a
// hash of strings. Names outside the table (an XML element of another name) are kept aside, in the
// order given. Reads and writes by name follow QHash's, so that a record reads as a dictionary.
template <class Table> class ChampsImport {
public:
    static constexpr int kNombre = Table::kNombre;

    ChampsImport() = default;
    ChampsImport(std::initializer_list<std::pair<QString, QString>> valeurs) {
        for (const auto& [cle, valeur] : valeurs)
            insert(cle, valeur);
    }

    static int Slot(QStringView cle) { return Table::Table().Slot(cle); }

    // By slot (0 <= slot < kNombre).
    bool A(int slot) const { return (presents_ >> slot) & 1U; }
    QStringView Texte(int slot) const {
        const quint32 debut = slot == 0 ? 0 : fins_[slot - 1];
        return QStringView(texte_).mid(debut, fins_[slot] - debut);
    }
    QString Valeur(int slot) const { return Texte(slot).toString(); }
    // Gives slot `slot` the text `valeur`, in place of the one it held.
    void Mettre(int slot, QStringView valeur) {
        const quint32 debut = slot == 0 ? 0 : fins_[slot - 1];
        const qsizetype avant = fins_[slot] - debut;
        const qsizetype ecart = valeur.size() - avant;
        if (avant == 0 && debut == quint32(texte_.size()))
            texte_.append(valeur); // the usual case: slots given in order
        else
            texte_.replace(debut, avant, valeur.data(), valeur.size());
        for (int k = slot; k < kNombre; ++k)
            fins_[k] = quint32(fins_[k] + ecart);
        presents_ |= quint64(1) << slot;
    }
    // Room for `caracteres` characters of text before the record is filled, and once it is complete,
    // the room left over given back.
    void ReserverTexte(qsizetype caracteres) { texte_.reserve(caracteres); }
    void Ajuster() {
        if (texte_.capacity() > texte_.size())
            texte_.squeeze();
    }

    // By name, as a dictionary.
    void insert(const QString& cle, const QString& valeur) {
        const int slot = Slot(cle);
        if (slot >= 0) {
            Mettre(slot, valeur);
            return;
        }
        for (auto& [nom, texte] : autres_)
            if (nom == cle) {
                texte = valeur;
                return;
            }
        autres_.append({cle, valeur});
    }
    bool contains(const QString& cle) const {
        const int slot = Slot(cle);
        if (slot >= 0)
            return A(slot);
        for (const auto& autre : autres_)
            if (autre.first == cle)
                return true;
        return false;
    }
    QString value(const QString& cle) const {
        const int slot = Slot(cle);
        if (slot >= 0)
            return Valeur(slot);
        for (const auto& [nom, texte] : autres_)
            if (nom == cle)
                return texte;
        return {};
    }
    qsizetype size() const { return qPopulationCount(presents_) + autres_.size(); }
    bool isEmpty() const { return size() == 0; }
    void reserve(qsizetype) {}

    // `record[cle] = valeur` sets the field; reading it gives its text.
    class Acces {
    public:
        Acces(ChampsImport& champs, QString cle) : champs_(champs), cle_(std::move(cle)) {}
        Acces& operator=(const QString& valeur) {
            champs_.insert(cle_, valeur);
            return *this;
        }
        operator QString() const { return champs_.value(cle_); }

    private:
        ChampsImport& champs_;
        QString cle_;
    };
    Acces operator[](const QString& cle) { return Acces(*this, cle); }

private:
    QString texte_;
    std::array<quint32, kNombre> fins_{};
    quint64 presents_ = 0;
    QList<std::pair<QString, QString>> autres_;
};

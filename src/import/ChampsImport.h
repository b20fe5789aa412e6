#pragma once

#include <QByteArray>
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

// How the texts of a record are kept: one byte a character while every character is Latin-1 (most
// titles, names and paths), two once one is not.
namespace OctetsImport {
bool EstLatin1(QStringView texte);
// Writes `texte` at `sortie` in the form chosen: Latin-1 bytes (every character must be Latin-1), or
// its UTF-16 units.
void Ecrire(char* sortie, QStringView texte, bool large);
// Turns Latin-1 bytes into UTF-16 units.
QByteArray Elargir(const QByteArray& latin1);
QString Lire(const char* octets, qsizetype caracteres, bool large);
} // namespace OctetsImport

// The texts of one staged record, under the names of its table: every text in one buffer, end to end
// in slot order, with the end of each slot and a bit per slot saying whether it was given (an absent
// field is not a field holding an empty text). A film costs one allocation for its texts instead of a
// hash of strings, and its Latin-1 texts one byte a character. Names outside the table (an XML element
// of another name) are kept aside, in the order given. Reads and writes by name follow QHash's, so that
// a record reads as a dictionary.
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
    QString Valeur(int slot) const {
        const quint32 debut = Debut(slot);
        return OctetsImport::Lire(octets_.constData() + debut * Unite(), fins_[slot] - debut, large_);
    }
    // Gives slot `slot` the text `valeur`, in place of the one it held.
    void Mettre(int slot, QStringView valeur) {
        if (!large_ && !OctetsImport::EstLatin1(valeur)) {
            octets_ = OctetsImport::Elargir(octets_);
            large_ = true;
        }
        const qsizetype u = Unite();
        const quint32 debut = Debut(slot);
        const qsizetype avant = fins_[slot] - debut;
        const qsizetype ecart = valeur.size() - avant;
        const qsizetype fin = octets_.size();
        if (avant == 0 && debut * u == fin) {
            // The usual case: slots given in order.
            octets_.resize(fin + valeur.size() * u);
            OctetsImport::Ecrire(octets_.data() + fin, valeur, large_);
        } else {
            QByteArray nouveau(valeur.size() * u, Qt::Uninitialized);
            OctetsImport::Ecrire(nouveau.data(), valeur, large_);
            octets_.replace(debut * u, avant * u, nouveau);
        }
        for (int k = slot; k < kNombre; ++k)
            fins_[k] = quint32(fins_[k] + ecart);
        presents_ |= quint64(1) << slot;
    }
    // Room for `caracteres` characters of text before the record is filled, and once it is complete,
    // the room left over given back.
    void ReserverTexte(qsizetype caracteres) { octets_.reserve(caracteres); }
    void Ajuster() {
        if (octets_.capacity() > octets_.size())
            octets_.squeeze();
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
    quint32 Debut(int slot) const { return slot == 0 ? 0 : fins_[slot - 1]; }
    qsizetype Unite() const { return large_ ? 2 : 1; }

    QByteArray octets_;
    std::array<quint32, kNombre> fins_{}; // in characters
    quint64 presents_ = 0;
    bool large_ = false; // UTF-16 units, not Latin-1 bytes
    QList<std::pair<QString, QString>> autres_;
};

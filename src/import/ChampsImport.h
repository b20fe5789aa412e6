#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtAlgorithms>
#include <algorithm>
#include <array>
#include <cstring>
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
// Writes the low byte of each unit of `texte` at `sortie`, in one pass that tells whether they were
// all Latin-1 (if not, what it wrote is no text).
bool EcrireSiLatin1(char* sortie, QStringView texte);
// Turns Latin-1 bytes into UTF-16 units.
QByteArray Elargir(const QByteArray& latin1);
QString Lire(const char* octets, qsizetype caracteres, bool large);
// The same written over `texte`, in its own room when it holds enough.
void Copier(const char* octets, qsizetype caracteres, bool large, QString& texte);
} // namespace OctetsImport

// Room that many staged records fill one after another and then share, in blocks: one allocation for
// hundreds of records instead of one each, and none to free for each. A record's bytes are written
// once, before the record takes them, and never again, so that what a record reads never changes; the
// block lasts as long as a record holds it.
class BlocChampsImport {
public:
    // `taille`: the bytes of a block (a record larger than that has a block of its own size).
    explicit BlocChampsImport(qsizetype taille = 64 * 1024) : taille_(taille) {}
    // `n` bytes of room at the end of the block, a new block begun when it has no such room.
    char* Place(qsizetype n) {
        if (!ecriture_ || fin_ + n > bloc_.size()) {
            bloc_ = QByteArray(std::max(taille_, n), Qt::Uninitialized);
            // Taken while the block is its own alone: the room past the records is written through it.
            ecriture_ = bloc_.data();
            fin_ = 0;
        }
        return ecriture_ + fin_;
    }
    // The first `n` bytes of the room Place gave become a record's; where they start in the block.
    qsizetype Prendre(qsizetype n) {
        Q_ASSERT(ecriture_ && fin_ + n <= bloc_.size());
        const qsizetype debut = fin_;
        fin_ += n;
        return debut;
    }
    const QByteArray& Bloc() const { return bloc_; }

private:
    QByteArray bloc_;
    char* ecriture_ = nullptr;
    qsizetype fin_ = 0;
    qsizetype taille_;
};

// The texts of one staged record, under the names of its table: a bit per slot saying whether it was
// given (an absent field is not a field holding an empty text), and one buffer holding every text end
// to end in slot order, then the end of each given slot, either its own or a part of a block it shares
// with other records (copied to its own before it changes). A film costs one allocation at most for its
// texts instead of a hash of strings, its Latin-1 texts one byte a character, and the record itself, kept by
// the thousand in a list, only a few words. Names outside the table (an XML element of another name)
// are kept aside, in the order given, the first kAutres of them (nothing is written from them, and a
// record of endless distinct names would cost a search through all of them for each). Reads and writes
// by name follow QHash's, so that a record reads as a dictionary.
template <class Table> class ChampsImport {
public:
    static constexpr int kNombre = Table::kNombre;
    static constexpr qsizetype kAutres = 64;

    ChampsImport() = default;
    ChampsImport(std::initializer_list<std::pair<QString, QString>> valeurs) {
        for (const auto& [cle, valeur] : valeurs)
            insert(cle, valeur);
    }

    static int Slot(QStringView cle) { return Table::Table().Slot(cle); }

    // By slot (0 <= slot < kNombre).
    bool A(int slot) const { return (presents_ >> slot) & 1U; }
    QString Valeur(int slot) const {
        const int rang = Rang(slot);
        const qsizetype texte = Texte();
        const quint32 debut = rang == 0 ? 0 : Fin(texte, rang - 1);
        const quint32 fin = A(slot) ? Fin(texte, rang) : debut;
        return OctetsImport::Lire(Octets() + debut * Unite(), fin - debut, large_);
    }
    // The text of slot `slot` written over `texte`, whose room is used again when it holds enough.
    void CopierVers(int slot, QString& texte) const {
        const int rang = Rang(slot);
        const quint32 debut = rang == 0 ? 0 : Fin(Texte(), rang - 1);
        const quint32 fin = A(slot) ? Fin(Texte(), rang) : debut;
        OctetsImport::Copier(Octets() + debut * Unite(), fin - debut, large_, texte);
    }
    // Whether the texts are kept as Latin-1 bytes, which Latin1 then gives where they are kept.
    bool EnLatin1() const { return !large_; }
    QLatin1String Latin1(int slot) const {
        Q_ASSERT(!large_);
        const int rang = Rang(slot);
        const quint32 debut = rang == 0 ? 0 : Fin(Texte(), rang - 1);
        const quint32 fin = A(slot) ? Fin(Texte(), rang) : debut;
        return QLatin1String(Octets() + debut, qsizetype(fin - debut));
    }
    // Gives slot `slot` the text `valeur`, in place of the one it held.
    void Mettre(int slot, QStringView valeur) {
        Posseder();
        if (!large_ && !OctetsImport::EstLatin1(valeur)) {
            const qsizetype texte = Texte();
            octets_ = OctetsImport::Elargir(octets_.first(texte)) + octets_.sliced(texte);
            large_ = true;
        }
        const qsizetype u = Unite();
        const qsizetype texte = Texte();
        const int nombre = Nombre(); // before this slot is given
        const int rang = Rang(slot);
        const bool nouveau = !A(slot);
        const quint32 debut = rang == 0 ? 0 : Fin(texte, rang - 1);
        const qsizetype avant = nouveau ? 0 : Fin(texte, rang) - debut;
        const qsizetype ecart = valeur.size() - avant;
        // What follows the old text (the later texts, then the ends) moves by the difference; the
        // usual case, slots given in order, moves only the ends.
        const qsizetype taille = octets_.size();
        const qsizetype suite = (debut + avant) * u;
        const qsizetype taillePuis = taille + ecart * u + (nouveau ? kOctetsFin : 0);
        if (taillePuis > taille)
            octets_.resize(taillePuis);
        char* octets = octets_.data();
        std::memmove(octets + suite + ecart * u, octets + suite, size_t(taille - suite));
        OctetsImport::Ecrire(octets + debut * u, valeur, large_);
        char* fins = octets + texte + ecart * u;
        if (nouveau) {
            if (rang < nombre)
                std::memmove(fins + (rang + 1) * kOctetsFin, fins + rang * kOctetsFin,
                             size_t(nombre - rang) * kOctetsFin);
            std::memcpy(fins + rang * kOctetsFin, &debut, kOctetsFin);
            presents_ |= quint64(1) << slot;
        }
        for (int k = rang, n = Nombre(); k < n; ++k) {
            quint32 fin;
            std::memcpy(&fin, fins + k * kOctetsFin, kOctetsFin);
            fin = quint32(fin + ecart);
            std::memcpy(fins + k * kOctetsFin, &fin, kOctetsFin);
        }
        if (taillePuis < taille)
            octets_.truncate(taillePuis);
    }
    // Fills a record that has no slot yet with `valeurs`, slots in increasing order, in one allocation:
    // the same record as Mettre given each of them in turn.
    void Remplir(std::initializer_list<std::pair<int, QStringView>> valeurs) {
        Remplir(valeurs.begin(), qsizetype(valeurs.size()));
    }
    void Remplir(const std::pair<int, QStringView>* valeurs, qsizetype nombre) {
        Q_ASSERT(presents_ == 0 && Taille() == 0);
        const qsizetype caracteres = Caracteres(valeurs, nombre);
        partage_ = false;
        debut_ = 0;
        // Most records are Latin-1: their texts are narrowed as they are tested, and written again
        // in UTF-16 only when one of them is not.
        if (!large_) {
            octets_ = QByteArray(caracteres + nombre * kOctetsFin, Qt::Uninitialized);
            large_ = !EcrireLatin1(octets_.data(), valeurs, nombre);
            if (!large_) {
                Finir(valeurs, nombre, octets_.data() + caracteres);
                return;
            }
        }
        octets_ = QByteArray(caracteres * 2 + nombre * kOctetsFin, Qt::Uninitialized);
        EcrireLarge(octets_.data(), valeurs, nombre);
        Finir(valeurs, nombre, octets_.data() + caracteres * 2);
    }
    // The same record, its bytes written at the end of `bloc` and shared with the records before it.
    void Remplir(BlocChampsImport& bloc, std::initializer_list<std::pair<int, QStringView>> valeurs) {
        Remplir(bloc, valeurs.begin(), qsizetype(valeurs.size()));
    }
    void Remplir(BlocChampsImport& bloc, const std::pair<int, QStringView>* valeurs, qsizetype nombre) {
        Q_ASSERT(presents_ == 0 && Taille() == 0);
        const qsizetype caracteres = Caracteres(valeurs, nombre);
        // Room for the texts in UTF-16, of which Latin-1 takes half.
        char* sortie = bloc.Place(caracteres * 2 + nombre * kOctetsFin);
        if (!large_)
            large_ = !EcrireLatin1(sortie, valeurs, nombre);
        if (large_)
            EcrireLarge(sortie, valeurs, nombre);
        Finir(valeurs, nombre, sortie + caracteres * Unite());
        const qsizetype taille = caracteres * Unite() + nombre * kOctetsFin;
        debut_ = quint32(bloc.Prendre(taille));
        taille_ = quint32(taille);
        octets_ = bloc.Bloc();
        partage_ = true;
    }
    // Room for `caracteres` characters of text in `champs` more slots before the record is filled, and
    // once it is complete, the room left over given back.
    void ReserverTexte(qsizetype caracteres, int champs = kNombre) {
        Posseder();
        octets_.reserve(octets_.size() + champs * kOctetsFin + caracteres);
    }
    void Ajuster() {
        if (!partage_ && octets_.capacity() > octets_.size())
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
        if (autres_.size() < kAutres)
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
    qsizetype size() const { return Nombre() + autres_.size(); }
    bool isEmpty() const { return size() == 0; }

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
    static constexpr qsizetype kOctetsFin = sizeof(quint32);

    // The bits set in `x`, counted in place: a build for any x86-64 processor makes the builtin count a
    // call into the compiler's library, asked several times for each field of each film.
    static constexpr int Bits(quint64 x) {
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return int((x * 0x0101010101010101ULL) >> 56);
    }
    // The number of given slots.
    int Nombre() const { return Bits(presents_); }
    // The number of given slots before `slot`: the place of its end among the ends.
    int Rang(int slot) const { return Bits(presents_ & ((quint64(1) << slot) - 1)); }
    // The record's bytes, in its own array or its part of a shared block.
    const char* Octets() const { return octets_.constData() + debut_; }
    qsizetype Taille() const { return partage_ ? qsizetype(taille_) : octets_.size(); }
    // The record's bytes in an array of its own, before they change.
    void Posseder() {
        if (!partage_)
            return;
        octets_ = QByteArray(Octets(), taille_);
        partage_ = false;
        debut_ = 0;
    }
    // The size of the texts in bytes: where the ends begin.
    qsizetype Texte() const { return Taille() - Nombre() * kOctetsFin; }
    // The end of the given slot of that rank, in characters.
    quint32 Fin(qsizetype texte, int rang) const {
        quint32 fin;
        std::memcpy(&fin, Octets() + texte + rang * kOctetsFin, kOctetsFin);
        return fin;
    }
    static qsizetype Caracteres(const std::pair<int, QStringView>* valeurs, qsizetype nombre) {
        qsizetype caracteres = 0;
        for (qsizetype k = 0; k < nombre; ++k)
            caracteres += valeurs[k].second.size();
        return caracteres;
    }
    // The texts end to end at `sortie` as Latin-1 bytes; false when one of them is not Latin-1 (what
    // was written is then no text).
    static bool EcrireLatin1(char* sortie, const std::pair<int, QStringView>* valeurs, qsizetype nombre) {
        for (qsizetype k = 0; k < nombre; ++k) {
            if (!OctetsImport::EcrireSiLatin1(sortie, valeurs[k].second))
                return false;
            sortie += valeurs[k].second.size();
        }
        return true;
    }
    static void EcrireLarge(char* sortie, const std::pair<int, QStringView>* valeurs, qsizetype nombre) {
        for (qsizetype k = 0; k < nombre; ++k) {
            OctetsImport::Ecrire(sortie, valeurs[k].second, true);
            sortie += valeurs[k].second.size() * 2;
        }
    }
    qsizetype Unite() const { return large_ ? 2 : 1; }
    // Writes the ends of the slots that Remplir gave, at `fins`, and marks the slots given.
    void Finir(const std::pair<int, QStringView>* valeurs, qsizetype nombre, char* fins) {
        quint32 fin = 0;
        for (qsizetype k = 0; k < nombre; ++k) {
            const auto& [slot, valeur] = valeurs[k];
            Q_ASSERT(slot >= 0 && slot < kNombre && (presents_ >> slot) == 0);
            fin += quint32(valeur.size());
            std::memcpy(fins, &fin, kOctetsFin);
            fins += kOctetsFin;
            presents_ |= quint64(1) << slot;
        }
    }

    QByteArray octets_;    // the texts of the given slots, then their ends; or a block holding them
    quint64 presents_ = 0; // the given slots
    quint32 debut_ = 0;    // where the record's bytes start in a shared block
    quint32 taille_ = 0;   // their size there
    bool large_ = false;   // UTF-16 units, not Latin-1 bytes
    bool partage_ = false; // `octets_` is a block shared with other records
    QList<std::pair<QString, QString>> autres_;
};

#pragma once

#include "import/ChampsImport.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

class ReglagesProfil;

// The tick of a film read: the preview's check box writes it on the interface thread while the write
// run reads it on the worker.
class DrapeauImport {
public:
    explicit DrapeauImport(bool valeur = true) : valeur_(valeur) {}
    DrapeauImport(const DrapeauImport& autre) : valeur_(autre.Lire()) {}
    DrapeauImport& operator=(const DrapeauImport& autre) {
        valeur_.store(autre.Lire());
        return *this;
    }
    bool Lire() const { return valeur_.load(std::memory_order_relaxed); }
    void Ecrire(bool valeur) { valeur_.store(valeur, std::memory_order_relaxed); }

private:
    std::atomic<bool> valeur_;
};

// One film read by an import, waiting to be previewed and stored. Its values are texts under the
// films columns' names ("TitreVF"...), as the reader gave them: a key that is absent is not a key that
// holds an empty text. The poster is a 45 x 45 preview thumbnail, kept compressed.
struct FicheFilmImport {
    enum class Affiche : quint8 {
        Absente, // the run has no poster source for this film
        Nulle,   // a source was looked at and held no poster
        Image,   // `vignette` holds the thumbnail
    };

    // Each member starts as its own initialiser says: a record made in place in a list is not zero-filled
    // first (thousands of them, a few hundred bytes each).
    FicheFilmImport() {}

    DrapeauImport Importer{true};
    ChampsImport<ChampsFilm> valeurs;
    Affiche affiche = Affiche::Absente;
    QByteArray vignette; // PNG of at most 45 x 45 pixels
    // Where the full-size poster of a scanned or Ant Movie Catalog film is.
    std::optional<QString> ScanDiskCoverPath;
    std::optional<QString> AMCCoverPath;
    // Why the poster file found for the film could not be read (the file and the cause); empty when
    // it was read or there was none.
    QString afficheIllisible;

    bool A(const QString& cle) const { return valeurs.contains(cle); }
    QString Valeur(const QString& cle) const { return valeurs.value(cle); }
    // By the column's slot (ChampsFilm::Table()).
    bool A(int slot) const { return valeurs.A(slot); }
    QString Valeur(int slot) const { return valeurs.Valeur(slot); }
    // Sets the thumbnail from a full-size picture (none: Nulle).
    void DefinirAffiche(QImage image);
    QImage Vignette() const;
};

// One loan read, filed under the ID text of its film.
struct FicheEmpruntImport {
    ChampsImport<ChampsEmprunt> valeurs;

    QString Valeur(const QString& cle) const { return valeurs.value(cle); }
};

// Both hold only Qt's implicitly shared values, plain numbers and a flag, none pointing into itself:
// the lists of thousands of them grow by moving their bytes, not one record at a time.
Q_DECLARE_TYPEINFO(FicheFilmImport, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(FicheEmpruntImport, Q_RELOCATABLE_TYPE);

// What a read run leaves for the preview and the write run.
struct DonneesImport {
    QList<FicheFilmImport> FilmsImport;
    // Key: a loan's "IDFilm" text, exactly; value: that film's loans in reading order.
    QHash<QString, QList<FicheEmpruntImport>> EmpruntsImport;
    qint64 MovieCount = 0;
    qint64 PosterCount = 0;
    qint64 BorrowingCount = 0;
    // The read failed, or was stopped: no preview.
    bool PreProcessError = false;
    // The run can supply posters: a poster folder was chosen, or a reader found a cover.
    bool avecAffiches = false;
    // The column names of an Ant Movie Catalog export, from its first line.
    QStringList AMCFields;
};

// The source and options of a run, read from the form and the profile on the interface thread.
struct ParametresImport {
    QString MoviePath;
    std::optional<QString> BorrowingPath;
    std::optional<QString> PosterPath;
    bool ForceFilmVu = false;
    bool Ignore1stLine = false;
    QString Encoding = QStringLiteral("UTF8");
    QString Separator = QStringLiteral(",");
    // Title list, disk scan and Ant Movie Catalog sources.
    QString FilePath;
    QStringList ExtensionList;
    QString DateFormat = QStringLiteral("JJ/MM/AAAA");
    QString Reference = QStringLiteral("Number");
    QString WebAddress = QStringLiteral("Trailer");

    // The active profile's values the readers and the writer use.
    QString separateurDecimal = QStringLiteral(",");
    QString formatDate = QStringLiteral("JJ/MM/AAAA");
    QString zoneDefaut;
    QString noteDefaut = QStringLiteral("10");

    // Fills the profile's values from `reglages` (the active profile).
    void LireProfil(const ReglagesProfil& reglages);
};

// Side of the box the preview thumbnails fit in.
inline constexpr int kTailleVignette = 45;

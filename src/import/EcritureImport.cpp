#include "import/EcritureImport.h"

#include "import/AffichesImport.h"
#include "import/PrixImport.h"
#include "import/TextesImport.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/SautsDeLigne.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsRechercheInternet.h"
#include "db/ErreurEcriture.h"
#include "db/SqlOutils.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "db/mrtThreadConnection.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// A chunk is committed after this long or this many films, whichever comes first.
constexpr qint64 kDureeTrancheMs = 500;
constexpr qint64 kFilmsParTranche = 5000;

const int kSlotID = ChampsFilm::Table().Slot(u"ID");
const int kSlotTitre = ChampsFilm::Table().Slot(u"TitreVF");

QString ErreurSQL(const mrtDatabase& base) {
    const QString ligne = lsCommuns::kErreurSQL() + u' ' + base.errorMessage() + u'(' +
                          QString::number(base.errorCode()) + u')';
    // A text of the file too long for its MySQL column: which field, and its limit.
    const QString trop = ChampTropLongMySQL(base);
    return trop.isEmpty() ? ligne : trop + u' ' + ligne;
}

// Why the database refuses any film, as it refused this one (BaseRefuse: locked by another program, a
// read-only file, a full disk...): for an SQLite file, the file, its folder and the cause. Empty for a
// failure of the film's own or a database gone.
QString RefusBase(const mrtDatabase& base) {
    if (base.BasePerdue() || !base.BaseRefuse())
        return {};
    return base.IsSQLite() ? ErreurEcritureBase(base).detail : ErreurSQL(base);
}

// The film's full-size poster; none, with the reader's text in `erreur` when its file could not be read.
QImage AffichePleine(const FicheFilmImport& fiche, const ParametresImport& parametres, QString& erreur) {
    const auto lire = [&erreur](const QString& chemin) {
        if (chemin.isEmpty())
            return QImage();
        const Commun::ImageLue lue = Commun::LireImageFichier(chemin);
        erreur = lue.erreur;
        return lue.image;
    };
    if (fiche.ScanDiskCoverPath)
        return lire(*fiche.ScanDiskCoverPath);
    if (fiche.AMCCoverPath)
        return lire(*fiche.AMCCoverPath);
    const std::optional<qint64> id = AffichesImport::IdentifiantFilm(fiche.Valeur(kSlotID));
    if (!parametres.PosterPath || !id)
        return {};
    const QImage image = AffichesImport::ReadPosterID(*parametres.PosterPath, *id, &erreur);
    // The preview found one of the film's files: none is there now.
    if (image.isNull() && erreur.isEmpty())
        erreur = AffichesImport::AfficheAbsente(*parametres.PosterPath, *id);
    return image;
}

// The loan's fields that go with the film's own row: their slots in the loan read and in the record.
struct SlotPret {
    int pret;
    int film;
};
const std::array<SlotPret, 3> kSlotsPret = [] {
    std::array<SlotPret, 3> s{};
    int i = 0;
    for (const char* cle : {"Emprunteur", "DateEmprunt", "DateRetour"})
        s[i++] = {ChampsEmprunt::Table().Slot(QString::fromLatin1(cle)),
                  mrtDBRecord::Slot(QString::fromLatin1(cle))};
    return s;
}();

// One film written, or why not.
struct Ecriture {
    bool ecrit = false;
    QString erreur; // the SQL error line of a film the engine refused
    // Why a film whose loans failed could not be taken out again: it stays stored without them once its
    // transaction is committed.
    QString sansPrets;
    qint64 emprunts = 0;
    bool affiche = false;
    // The failure was the database's (BasePerdue): every film after it would fail the same way.
    bool perdue = false;
    // The database refused the film as it would any other (RefusBase), nothing of it kept: why.
    QString refus;
};

// The films that the report of a lost database names; "…" tells of the others.
constexpr qsizetype kFilmsNommes = 15;

} // namespace

namespace {

// The whole number a staged number is stored as; 0 beyond the range of whole numbers.
qint64 Entier(double v) {
    return std::isfinite(v) && std::fabs(v) < 9.2e18 ? qint64(v) : 0;
}

// The number a price text holds, read with "." as decimal point; 0 when it holds none.
double Prix(QStringView texte) {
    double simple = 0;
    if (PrixImport::NombreSimple(texte.trimmed(), simple))
        return simple;
    bool ok = false;
    const double v = QLocale::c().toDouble(texte.trimmed(), &ok);
    return ok ? v : 0.0;
}

int SlotFilm(const char* nom) {
    return ChampsFilm::Table().Slot(QString::fromLatin1(nom));
}

} // namespace

namespace {

// CopierChampsImport; `enPlace` given, the plain texts of a film kept in Latin-1 are left to it, read
// where the film keeps them, and the record's own stay empty.
void Copier(const FicheFilmImport& fiche, const ParametresImport& parametres, mrtDBRecord& record,
            mrtDatabase::Latin1Texts* enPlace) {
    // A staged column: its slot in the film read and in the record, found once.
    struct Colonne {
        int source;
        int slot;
        explicit Colonne(const char* nom)
            : source(SlotFilm(nom)), slot(mrtDBRecord::Slot(QLatin1String(nom))) {}
    };
    static const QList<Colonne> textes = [] {
        QList<Colonne> l;
        for (const char* nom :
             {"TitreVO",   "Genre",      "Pays",         "Synopsis",   "Commentaires",
              "Langues",   "SousTitres", "Audio",        "Bonus",      "Support",
              "Edition",   "Reference",  "BAChemin",     "BAType",     "MediaChemin",
              "MediaType", "EntreeType", "EntreeSource", "SortieType", "SortieDestinataire"})
            l.append(Colonne(nom));
        return l;
    }();
    static const Colonne kTitreVF("TitreVF"), kEntreeDate("EntreeDate"), kSortieDate("SortieDate"),
        kEntreePrix("EntreePrix"), kSortiePrix("SortiePrix"), kActeurs("Acteurs"),
        kRealisateurs("Realisateurs"), kZone("Zone"), kSortie("Sortie"), kFilmVu("FilmVu"),
        kNombreSupport("NombreSupport"), kAnnee("Annee"), kDuree("Duree"), kNote("Note");
    static const QString kDateVide = QStringLiteral("0000-00-00");
    const auto valeur = [&](const Colonne& c, const QString& defaut) {
        return fiche.A(c.source) ? fiche.Valeur(c.source) : defaut;
    };

    // The texts are written over the record's own strings: a record filled again allocates nothing.
    const auto copier = [&](const Colonne& c) {
        if (QString* texte = record.TextSlot(c.slot))
            fiche.valeurs.CopierVers(c.source, *texte);
        else
            record.SetSlot(c.slot, valeur(c, QString()));
    };
    // The texts of several lines take the program's line break, CR, as the editors store them: a
    // spreadsheet's cell (LF, CR LF) would otherwise be read as one line where the program looks for CR.
    static const std::array<int, 3> kSlotsLignes{mrtDBRecord::Slot(QStringLiteral("Synopsis")),
                                                 mrtDBRecord::Slot(QStringLiteral("Commentaires")),
                                                 mrtDBRecord::Slot(QStringLiteral("Bonus"))};
    const auto lignes = [](const Colonne& c) {
        return std::find(kSlotsLignes.cbegin(), kSlotsLignes.cend(), c.slot) != kSlotsLignes.cend();
    };
    if (enPlace && fiche.valeurs.EnLatin1()) {
        enPlace->clear();
        for (const Colonne& c : textes) {
            const QLatin1String texte = fiche.valeurs.Latin1(c.source);
            if (lignes(c) && texte.contains(u'\n'))
                record.SetSlot(c.slot, Commun::SautsEnCR(QString(texte)));
            else
                enPlace->append({c.slot, texte});
        }
    } else {
        for (const Colonne& c : textes) {
            copier(c);
            if (QString* texte = lignes(c) ? record.TextSlot(c.slot) : nullptr;
                texte && texte->contains(u'\n'))
                *texte = Commun::SautsEnCR(std::move(*texte));
        }
    }
    // An empty title is stored as an absent one: a film without a title is listed nowhere.
    copier(kTitreVF);
    if (record.GetSlot(kTitreVF.slot).toString().isEmpty())
        record.SetSlot(kTitreVF.slot, TextesImport::kSansTitre());
    for (const Colonne* c : {&kEntreeDate, &kSortieDate})
        record.SetSlot(c->slot, valeur(*c, kDateVide));
    // The numbers are read from one string written over film after film.
    static thread_local QString nombre;
    const auto vue = [&](const Colonne& c, QStringView defaut) -> QStringView {
        if (!fiche.A(c.source))
            return defaut;
        fiche.valeurs.CopierVers(c.source, nombre);
        return nombre;
    };
    for (const Colonne* c : {&kEntreePrix, &kSortiePrix})
        record.SetSlot(c->slot, fiche.A(c->source) ? Prix(vue(*c, {})) : 0.0);
    for (const Colonne* c : {&kActeurs, &kRealisateurs})
        record.SetSlot(c->slot, Commun::SautsEnCR(valeur(*c, QString())));
    if (fiche.A(kZone.source))
        copier(kZone);
    else
        record.SetSlot(kZone.slot, parametres.zoneDefaut);
    if (!fiche.A(kSortie.source))
        record.SetSlot(kSortie.slot, QStringLiteral("NON"));
    else if (vue(kSortie, {}).compare(QLatin1String("SORTI"), Qt::CaseInsensitive) == 0)
        record.SetSlot(kSortie.slot, QStringLiteral("OUI"));
    else
        copier(kSortie);
    record.SetSlot(kFilmVu.slot, valeur(kFilmVu, QStringLiteral("OUI")).toUpper());

    // The whole-number columns get their numbers, not a text to read again.
    if (!fiche.A(kNombreSupport.source)) {
        record.SetSlot(kNombreSupport.slot, qint64(1));
    } else {
        const double v = PrixImport::NombreEnTete(vue(kNombreSupport, {}));
        record.SetSlot(kNombreSupport.slot, v < 999 ? Entier(v) : qint64(1));
    }
    const double annee = PrixImport::NombreEnTete(vue(kAnnee, {}));
    if (annee > 1800 && annee < 2100)
        record.SetSlot(kAnnee.slot, PrixImport::TexteNombre(annee));
    const double duree = PrixImport::NombreEnTete(vue(kDuree, {}));
    if (duree < 9999)
        record.SetSlot(kDuree.slot, Entier(duree));
    // 0 is a rating as the others (the one an unrated film is exported with); an empty or unreadable
    // value takes the profile's rating for a new film.
    const QStringView note = vue(kNote, parametres.noteDefaut).trimmed();
    const double n = PrixImport::NombreEnTete(note);
    if ((n > 0 && n <= 10) || (n == 0 && !note.isEmpty() && note.front().isDigit()))
        record.SetSlot(kNote.slot, Entier(n));
    else
        record.SetSlot(kNote.slot, parametres.noteDefaut);
}

} // namespace

void CopierChampsImport(const FicheFilmImport& fiche, const ParametresImport& parametres,
                        mrtDBRecord& record) {
    Copier(fiche, parametres, record, nullptr);
}

namespace {

// The write run of ImportDatabase: the ticked films in chunks of one transaction each, counted once their
// chunk is committed.
class EcrivainImport {
public:
    EcrivainImport(const DonneesImport& donnees, const ParametresImport& parametres, RapportTravail& rapport);

    ResultatEcritureImport Ecrire(const ParametresConnexion& connexion);

private:
    // What the run does after a step: goes on with the film, passes to the next one, or has ended.
    enum class Pas { Suite, Suivant, Fin };
    // What became of a chunk at its commit (see valider).
    enum class Validation { Gardee, Incertaine, Reecrite, Perdue };

    ResultatEcritureImport fin();
    void signaler(const QString& texte);
    QString titre(qsizetype k) const;
    QString texteEnCours(qsizetype film) const;

    Ecriture ecrire(qsizetype k, bool premiere);
    qint64 ajouterPrets(const FicheFilmImport& fiche, mrtDBBorrowerList& prets);
    void constater(qint64 id, Ecriture& e);
    Ecriture ecrireSeul(qsizetype k);
    static QString ligneErreur(const Ecriture& e);
    static void compter(ResultatEcritureImport& r, const Ecriture& e);

    Pas ouvrirTranche(qsizetype k);
    Pas suiteDeLEcriture(qsizetype k, const Ecriture& e);
    void garder();
    Validation valider(qsizetype courant = -1);
    Validation reecrire(const QList<qsizetype>& films, qsizetype courant);
    Pas perdre(const QString& erreur, QList<qsizetype> laisses, qsizetype suivant, bool refus = false);

    const DonneesImport& donnees_;
    const ParametresImport& parametres_;
    RapportTravail& rapport_;
    const qsizetype n_;
    mrtDatabase* base_ = nullptr;
    ResultatEcritureImport resultat_;
    mrtDBRecord record_;
    mrtDatabase::Latin1Texts textes_;

    // The chunk in hand: its films count once it is committed.
    ResultatEcritureImport tranche_;
    QList<qsizetype> ecritsTranche_; // the films written in it
    qint64 filmsTranche_ = 0;
    bool ouverte_ = false;
    // A film's writes go without a savepoint until a chunk has to be written again: the failure of
    // one of them then undoes its chunk, and the later chunks give each film its own savepoint.
    bool sansPoints_ = true;
    QElapsedTimer duree_;
    // Set by a commit that returned Perdue: the database was found gone, or refusing any film
    // (`refusPerte_`), at the commit or while the chunk was written again film by film; its error, and
    // the films not written from there on.
    QString erreurPerte_;
    bool refusPerte_ = false;
    QList<qsizetype> perdus_;

    // The progress text made once with a mark for the film's number, which holds no "%": putting the
    // number in place of the mark gives the text LibelleDynamique would; around its one mark, the text
    // is put together without a search for each film.
    QString enCours_;
    bool uneMarque_ = false;
    QString avantMarque_;
    QString apresMarque_;
};

EcrivainImport::EcrivainImport(const DonneesImport& donnees, const ParametresImport& parametres,
                               RapportTravail& rapport)
    : donnees_(donnees), parametres_(parametres), rapport_(rapport), n_(donnees.FilmsImport.size()) {
    enCours_ = Commun::LibelleDynamique(lsImportExport::kImportationEnCours(), QString(QChar(1)),
                                        QString::number(n_));
    const qsizetype marque = enCours_.indexOf(QChar(1));
    uneMarque_ = marque >= 0 && enCours_.indexOf(QChar(1), marque + 1) < 0;
    if (uneMarque_) {
        avantMarque_ = enCours_.first(marque);
        apresMarque_ = enCours_.sliced(marque + 1);
    }
}

ResultatEcritureImport EcrivainImport::Ecrire(const ParametresConnexion& connexion) {
    rapport_.Message(lsImportExport::kDebutImportation(), Process::Info);
    QString echecConnexion;
    base_ =
        mrtThreadConnection(connexion, [&](const mrtDatabase& echec) { echecConnexion = ErreurSQL(echec); });
    if (!base_) {
        rapport_.Message(echecConnexion, Process::Error);
        return fin();
    }
    resultat_.connecte = true;

    for (qsizetype k = 0; k < n_; ++k) {
        if (rapport_.ArretDemande()) {
            if (valider() == Validation::Perdue) {
                perdre(erreurPerte_, perdus_, n_, refusPerte_);
                return resultat_;
            }
            resultat_.arrete = true;
            rapport_.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
            return fin();
        }
        rapport_.Progression(k + 1, n_, texteEnCours(k + 1));
        if (!donnees_.FilmsImport[k].Importer.Lire())
            continue;
        rapport_.Message(titre(k), Process::Plain);
        Pas pas = ouvrirTranche(k);
        if (pas == Pas::Suite)
            pas = suiteDeLEcriture(k, ecrire(k, true));
        if (pas == Pas::Fin)
            return resultat_;
        if (pas == Pas::Suivant)
            continue;
        if ((++filmsTranche_ >= kFilmsParTranche || duree_.elapsed() >= kDureeTrancheMs) &&
            valider() == Validation::Perdue) {
            perdre(erreurPerte_, perdus_, k + 1, refusPerte_);
            return resultat_;
        }
    }
    if (valider() == Validation::Perdue) {
        perdre(erreurPerte_, perdus_, n_, refusPerte_);
        return resultat_;
    }
    return fin();
}

ResultatEcritureImport EcrivainImport::fin() {
    rapport_.Message(lsImportExport::kImportationTerminee(), Process::Info);
    rapport_.Message(
        Commun::LibelleDynamique(lsImportExport::kFilmsImportes(), QString::number(resultat_.films)),
        Process::Plain);
    rapport_.Message(
        Commun::LibelleDynamique(lsImportExport::kEmpruntsImportes(), QString::number(resultat_.emprunts)),
        Process::Plain);
    rapport_.Message(
        Commun::LibelleDynamique(lsImportExport::kAffichesImportees(), QString::number(resultat_.affiches)),
        Process::Plain);
    return resultat_;
}

void EcrivainImport::signaler(const QString& texte) {
    SystemLog::Erreur(QStringLiteral("Import de ") + texte);
    rapport_.Message(texte, Process::Error);
}

QString EcrivainImport::titre(qsizetype k) const {
    const QString t = donnees_.FilmsImport[k].Valeur(kSlotTitre);
    return t.isEmpty() ? TextesImport::kSansTitre() : t;
}

QString EcrivainImport::texteEnCours(qsizetype film) const {
    return uneMarque_ ? avantMarque_ + QString::number(film) + apresMarque_
                      : QString(enCours_).replace(QChar(1), QString::number(film));
}

// Writes film k with its poster and loans, all or nothing; `premiere`: its first write, which tells a
// poster that could not be read.
Ecriture EcrivainImport::ecrire(qsizetype k, bool premiere) {
    const FicheFilmImport& fiche = donnees_.FilmsImport[k];
    Ecriture e;
    record_.ClearKeepingTexts();
    textes_.clear();
    Copier(fiche, parametres_, record_, &textes_);
    QString afficheIllisible = fiche.afficheIllisible;
    if (fiche.affiche == FicheFilmImport::Affiche::Image) {
        const QImage pleine = AffichePleine(fiche, parametres_, afficheIllisible);
        e.affiche = !pleine.isNull();
        record_.SetValue(QStringLiteral("Affiche"), e.affiche ? QVariant(pleine) : QVariant());
    }
    if (premiere && !e.affiche && !afficheIllisible.isEmpty())
        rapport_.Message(QString(TextesImport::kAfficheIllisible()).arg(titre(k), afficheIllisible),
                         Process::Alert);
    mrtDBBorrowerList prets;
    e.emprunts = ajouterPrets(fiche, prets);
    constater(base_->AddRecord(record_, prets.isEmpty() ? nullptr : &prets, textes_), e);
    return e;
}

// The loans filed under the film's "ID" text: one goes with the film's own row, in the same write (both or
// neither), several into `prets`. Their count.
qint64 EcrivainImport::ajouterPrets(const FicheFilmImport& fiche, mrtDBBorrowerList& prets) {
    const auto filed = fiche.A(kSlotID) ? donnees_.EmpruntsImport.constFind(fiche.Valeur(kSlotID))
                                        : donnees_.EmpruntsImport.cend();
    if (filed == donnees_.EmpruntsImport.cend())
        return 0;
    const FicheEmpruntImport& premier = filed->front();
    if (filed->size() == 1 && premier.valeurs.A(kSlotsPret[0].pret) &&
        !premier.valeurs.Valeur(kSlotsPret[0].pret).isEmpty()) {
        for (const SlotPret& s : kSlotsPret)
            record_.SetSlot(s.film, premier.valeurs.Valeur(s.pret));
        return 1;
    }
    for (const FicheEmpruntImport& p : *filed) {
        auto pret = std::make_shared<mrtDBBorrower>();
        pret->Emprunteur = p.Valeur(QStringLiteral("Emprunteur"));
        pret->DateEmprunt = p.Valeur(QStringLiteral("DateEmprunt"));
        pret->DateRetour = p.Valeur(QStringLiteral("DateRetour"));
        prets.insert(prets.size(), pret);
    }
    return filed->size();
}

// The outcome of the film's write that gave `id`.
void EcrivainImport::constater(qint64 id, Ecriture& e) {
    if (id < 0) {
        e.erreur = ErreurSQL(*base_);
        e.perdue = base_->BasePerdue();
        e.refus = RefusBase(*base_);
        return;
    }
    if (base_->errorCode() == 0) {
        e.ecrit = true;
        return;
    }
    // The loans failed after the film was written: the film goes too, so it is all or nothing. A database
    // gone takes its transaction with it.
    e.erreur = ErreurSQL(*base_);
    e.perdue = base_->BasePerdue();
    if (e.perdue)
        return;
    const QString refus = RefusBase(*base_);
    base_->DeleteID(QString::number(id));
    if (base_->errorCode() != 0)
        e.sansPrets = ErreurSQL(*base_);
    else
        e.refus = refus;
}

// Writes film k alone in a transaction of its own, so that its row and its loans are kept together or not
// at all; on SQLite a failed write undoes the whole of it.
Ecriture EcrivainImport::ecrireSeul(qsizetype k) {
    Ecriture e;
    if (!base_->BeginBatch()) {
        e.erreur = ErreurSQL(*base_);
        e.perdue = base_->BasePerdue();
        e.refus = RefusBase(*base_);
        return e;
    }
    base_->LotSansPoints();
    e = ecrire(k, false);
    if (base_->EndBatch())
        return e;
    // Nothing of the film was kept.
    if (e.ecrit) {
        e.erreur = ErreurSQL(*base_);
        e.refus = RefusBase(*base_);
    }
    e.ecrit = false;
    e.sansPrets.clear();
    return e;
}

// The error line of a film not written; one its committed write left without its loans says so.
QString EcrivainImport::ligneErreur(const Ecriture& e) {
    return e.sansPrets.isEmpty()
               ? e.erreur
               : e.erreur + u' ' + Commun::LibelleDynamique(TextesImport::kFilmSansSesPrets(), e.sansPrets);
}

void EcrivainImport::compter(ResultatEcritureImport& r, const Ecriture& e) {
    ++r.films;
    r.emprunts += e.emprunts;
    r.affiches += e.affiche ? 1 : 0;
}

// Opens a chunk for film k when none is open.
EcrivainImport::Pas EcrivainImport::ouvrirTranche(qsizetype k) {
    if (ouverte_)
        return Pas::Suite;
    if (!base_->BeginBatch()) {
        if (base_->BasePerdue())
            return perdre(ErreurSQL(*base_), {k}, k + 1);
        if (const QString refus = RefusBase(*base_); !refus.isEmpty())
            return perdre(refus, {k}, k + 1, true);
        signaler(ErreurSQL(*base_));
        return Pas::Suivant;
    }
    if (sansPoints_)
        base_->LotSansPoints();
    ouverte_ = true;
    tranche_ = {};
    filmsTranche_ = 0;
    duree_.start();
    return Pas::Suite;
}

// Keeps film k in its chunk, or tells why it was not written.
EcrivainImport::Pas EcrivainImport::suiteDeLEcriture(qsizetype k, const Ecriture& e) {
    if (e.ecrit) {
        compter(tranche_, e);
        ecritsTranche_ << k;
        return Pas::Suite;
    }
    if (e.perdue) {
        // The chunk went with the database: its films were not imported.
        ouverte_ = false;
        base_->EndBatch();
        QList<qsizetype> laisses = std::exchange(ecritsTranche_, {});
        laisses << k;
        return perdre(e.erreur, laisses, k + 1);
    }
    if (!e.refus.isEmpty()) {
        // Every film after it would be refused the same way. The films before it in the chunk are kept
        // when the engine kept them (a film's failure undoes the chunk without savepoints).
        const bool plein = base_->BasePleine();
        ouverte_ = false;
        QList<qsizetype> laisses = std::exchange(ecritsTranche_, {});
        if (base_->EndBatch()) {
            garder();
            laisses.clear();
        }
        laisses << k;
        // A full disk may still take them one at a time, up to the first it refuses.
        if (plein && laisses.size() > 1) {
            if (reecrire(laisses, k) == Validation::Perdue)
                return perdre(erreurPerte_, perdus_, k + 1, refusPerte_);
            return Pas::Suite;
        }
        return perdre(e.refus, laisses, k + 1, true);
    }
    const Validation v = valider(k);
    if (v == Validation::Perdue)
        return perdre(erreurPerte_, perdus_, k + 1, refusPerte_);
    if (v != Validation::Reecrite) {
        // Refused alone: the films before it in the chunk are committed, and what it left with them.
        signaler(v == Validation::Gardee ? ligneErreur(e) : e.erreur);
        return Pas::Suivant;
    }
    return Pas::Suite;
}

void EcrivainImport::garder() {
    resultat_.films += tranche_.films;
    resultat_.emprunts += tranche_.emprunts;
    resultat_.affiches += tranche_.affiches;
}

// Commits the chunk. A chunk the engine did not keep (the commit failed, or a film's failure undid the
// whole transaction) is written again film by film, each in its own transaction, so that every film it
// held is stored but the ones the engine refuses, each told on its own line; `courant`, the film whose
// failure undid it, is written again with them. A lost link leaves the commit's outcome unknown: nothing
// is written twice, the failure is told.
EcrivainImport::Validation EcrivainImport::valider(qsizetype courant) {
    if (!ouverte_)
        return Validation::Gardee;
    ouverte_ = false;
    const QList<qsizetype> films = std::exchange(ecritsTranche_, {});
    if (base_->EndBatch()) {
        garder();
        return Validation::Gardee;
    }
    if (SqlOutils::LienPerdu(base_->errorCode())) {
        signaler(ErreurSQL(*base_));
        return Validation::Incertaine;
    }
    QList<qsizetype> aReecrire = films;
    if (courant >= 0)
        aReecrire << courant;
    // A commit the database refused as it would any other: each film alone would be refused too, but on a
    // full disk, where a smaller write may fit.
    if (const QString refus = RefusBase(*base_); !refus.isEmpty() && !base_->BasePleine()) {
        erreurPerte_ = refus;
        refusPerte_ = true;
        perdus_ = aReecrire;
        return Validation::Perdue;
    }
    sansPoints_ = false;
    return reecrire(aReecrire, courant);
}

EcrivainImport::Validation EcrivainImport::reecrire(const QList<qsizetype>& films, qsizetype courant) {
    for (qsizetype i = 0; i < films.size(); ++i) {
        const qsizetype k = films[i];
        const Ecriture e = ecrireSeul(k);
        if (e.ecrit) {
            compter(resultat_, e);
            continue;
        }
        if (e.perdue || !e.refus.isEmpty()) {
            erreurPerte_ = e.perdue ? e.erreur : e.refus;
            refusPerte_ = !e.perdue;
            perdus_ = films.mid(i);
            return Validation::Perdue;
        }
        // The title of the film in hand was just told.
        if (k != courant)
            rapport_.Message(titre(k), Process::Plain);
        signaler(ligneErreur(e));
    }
    return Validation::Reecrite;
}

// The database found gone, or refusing any film (`refus`): its error, then the films not imported
// (`laisses`, then the ticked films from `suivant` on, never tried), told once; the run stops there.
EcrivainImport::Pas EcrivainImport::perdre(const QString& erreur, QList<qsizetype> laisses, qsizetype suivant,
                                           bool refus) {
    for (qsizetype j = suivant; j < n_; ++j)
        if (donnees_.FilmsImport[j].Importer.Lire())
            laisses << j;
    QStringList noms;
    for (const qsizetype j : laisses.mid(0, kFilmsNommes))
        noms << titre(j);
    if (laisses.size() > kFilmsNommes)
        noms << QStringLiteral("…");
    signaler(erreur + QStringLiteral(" - ") +
             Commun::LibelleDynamique(TextesImport::kFilmsNonImportes(), QString::number(laisses.size())) +
             u' ' + noms.join(QStringLiteral(", ")));
    (refus ? resultat_.refusee : resultat_.perdue) = true;
    fin();
    return Pas::Fin;
}

} // namespace

ResultatEcritureImport ImportDatabase(const DonneesImport& donnees, const ParametresImport& parametres,
                                      const ParametresConnexion& connexion, RapportTravail& rapport) {
    return EcrivainImport(donnees, parametres, rapport).Ecrire(connexion);
}

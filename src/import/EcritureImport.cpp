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
    return lsCommuns::kErreurSQL() + u' ' + base.errorMessage() + u'(' + QString::number(base.errorCode()) +
           u')';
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

ResultatEcritureImport ImportDatabase(const DonneesImport& donnees, const ParametresImport& parametres,
                                      const ParametresConnexion& connexion, RapportTravail& rapport) {
    ResultatEcritureImport resultat;
    const qsizetype n = donnees.FilmsImport.size();
    rapport.Message(lsImportExport::kDebutImportation(), Process::Info);

    const auto fin = [&] {
        rapport.Message(lsImportExport::kImportationTerminee(), Process::Info);
        rapport.Message(
            Commun::LibelleDynamique(lsImportExport::kFilmsImportes(), QString::number(resultat.films)),
            Process::Plain);
        rapport.Message(
            Commun::LibelleDynamique(lsImportExport::kEmpruntsImportes(), QString::number(resultat.emprunts)),
            Process::Plain);
        rapport.Message(Commun::LibelleDynamique(lsImportExport::kAffichesImportees(),
                                                 QString::number(resultat.affiches)),
                        Process::Plain);
        return resultat;
    };

    QString echecConnexion;
    mrtDatabase* base =
        mrtThreadConnection(connexion, [&](const mrtDatabase& echec) { echecConnexion = ErreurSQL(echec); });
    if (!base) {
        rapport.Message(echecConnexion, Process::Error);
        return fin();
    }
    resultat.connecte = true;

    const auto signaler = [&](const QString& texte) {
        SystemLog::Erreur(QStringLiteral("Import de ") + texte);
        rapport.Message(texte, Process::Error);
    };
    const auto titre = [&](qsizetype k) {
        const QString t = donnees.FilmsImport[k].Valeur(kSlotTitre);
        return t.isEmpty() ? TextesImport::kSansTitre() : t;
    };

    mrtDBRecord record;
    mrtDatabase::Latin1Texts textes;
    // Writes film k with its poster and loans, all or nothing; `premiere`: its first write, which
    // tells a poster that could not be read.
    const auto ecrire = [&](qsizetype k, bool premiere) {
        const FicheFilmImport& fiche = donnees.FilmsImport[k];
        Ecriture e;
        record.ClearKeepingTexts();
        textes.clear();
        Copier(fiche, parametres, record, &textes);
        QString afficheIllisible = fiche.afficheIllisible;
        if (fiche.affiche == FicheFilmImport::Affiche::Image) {
            const QImage pleine = AffichePleine(fiche, parametres, afficheIllisible);
            e.affiche = !pleine.isNull();
            record.SetValue(QStringLiteral("Affiche"), e.affiche ? QVariant(pleine) : QVariant());
        }
        if (premiere && !e.affiche && !afficheIllisible.isEmpty())
            rapport.Message(QString(TextesImport::kAfficheIllisible()).arg(titre(k), afficheIllisible),
                            Process::Alert);
        mrtDBBorrowerList prets;
        const auto filed = fiche.A(kSlotID) ? donnees.EmpruntsImport.constFind(fiche.Valeur(kSlotID))
                                            : donnees.EmpruntsImport.cend();
        if (filed != donnees.EmpruntsImport.cend()) {
            e.emprunts = filed->size();
            const FicheEmpruntImport& premier = filed->front();
            if (e.emprunts == 1 && premier.valeurs.A(kSlotsPret[0].pret) &&
                !premier.valeurs.Valeur(kSlotsPret[0].pret).isEmpty()) {
                // One loan goes with the film's own row, in the same write: both or neither.
                for (const SlotPret& s : kSlotsPret)
                    record.SetSlot(s.film, premier.valeurs.Valeur(s.pret));
            } else {
                for (const FicheEmpruntImport& p : *filed) {
                    auto pret = std::make_shared<mrtDBBorrower>();
                    pret->Emprunteur = p.Valeur(QStringLiteral("Emprunteur"));
                    pret->DateEmprunt = p.Valeur(QStringLiteral("DateEmprunt"));
                    pret->DateRetour = p.Valeur(QStringLiteral("DateRetour"));
                    prets.insert(prets.size(), pret);
                }
            }
        }
        const qint64 id = base->AddRecord(record, prets.isEmpty() ? nullptr : &prets, textes);
        if (id < 0) {
            e.erreur = ErreurSQL(*base);
            e.perdue = base->BasePerdue();
            e.refus = RefusBase(*base);
        } else if (base->errorCode() != 0) {
            // The loans failed after the film was written: the film goes too, so it is all or nothing. A
            // database gone takes its transaction with it.
            e.erreur = ErreurSQL(*base);
            e.perdue = base->BasePerdue();
            if (!e.perdue) {
                const QString refus = RefusBase(*base);
                base->DeleteID(QString::number(id));
                if (base->errorCode() != 0)
                    e.sansPrets = ErreurSQL(*base);
                else
                    e.refus = refus;
            }
        } else {
            e.ecrit = true;
        }
        return e;
    };
    // Writes film k alone in a transaction of its own, so that its row and its loans are kept together
    // or not at all; on SQLite a failed write undoes the whole of it.
    const auto ecrireSeul = [&](qsizetype k) {
        Ecriture e;
        if (!base->BeginBatch()) {
            e.erreur = ErreurSQL(*base);
            e.perdue = base->BasePerdue();
            e.refus = RefusBase(*base);
            return e;
        }
        base->LotSansPoints();
        e = ecrire(k, false);
        if (base->EndBatch())
            return e;
        // Nothing of the film was kept.
        if (e.ecrit) {
            e.erreur = ErreurSQL(*base);
            e.refus = RefusBase(*base);
        }
        e.ecrit = false;
        e.sansPrets.clear();
        return e;
    };
    // The error line of a film not written; one its committed write left without its loans says so.
    const auto ligneErreur = [](const Ecriture& e) {
        return e.sansPrets.isEmpty()
                   ? e.erreur
                   : e.erreur + u' ' +
                         Commun::LibelleDynamique(TextesImport::kFilmSansSesPrets(), e.sansPrets);
    };
    const auto compter = [](ResultatEcritureImport& r, const Ecriture& e) {
        ++r.films;
        r.emprunts += e.emprunts;
        r.affiches += e.affiche ? 1 : 0;
    };

    // The chunk in hand: its films count once it is committed.
    ResultatEcritureImport tranche;
    QList<qsizetype> ecritsTranche; // the films written in it
    qint64 filmsTranche = 0;
    bool ouverte = false;
    // A film's writes go without a savepoint until a chunk has to be written again: the failure of
    // one of them then undoes its chunk, and the later chunks give each film its own savepoint.
    bool sansPoints = true;
    QElapsedTimer duree;
    // Commits the chunk. A chunk the engine did not keep (the commit failed, or a film's failure undid
    // the whole transaction) is written again film by film, each in its own transaction, so that every
    // film it held is stored but the ones the engine refuses, each told on its own line; `courant`,
    // the film whose failure undid it, is written again with them. A lost link leaves the commit's
    // outcome unknown: nothing is written twice, the failure is told.
    // Perdue: the database was found gone, or refusing any film (`refusPerte`), at the commit or while the
    // chunk was written again film by film; its error, and the films not written from there on.
    enum class Validation { Gardee, Incertaine, Reecrite, Perdue };
    QString erreurPerte;
    bool refusPerte = false;
    QList<qsizetype> perdus;
    const auto garder = [&] {
        resultat.films += tranche.films;
        resultat.emprunts += tranche.emprunts;
        resultat.affiches += tranche.affiches;
    };
    const auto valider = [&](qsizetype courant = -1) {
        if (!ouverte)
            return Validation::Gardee;
        ouverte = false;
        const QList<qsizetype> films = std::exchange(ecritsTranche, {});
        if (base->EndBatch()) {
            garder();
            return Validation::Gardee;
        }
        if (SqlOutils::LienPerdu(base->errorCode())) {
            signaler(ErreurSQL(*base));
            return Validation::Incertaine;
        }
        QList<qsizetype> aReecrire = films;
        if (courant >= 0)
            aReecrire << courant;
        // A commit the database refused as it would any other: each film alone would be refused too.
        if (const QString refus = RefusBase(*base); !refus.isEmpty()) {
            erreurPerte = refus;
            refusPerte = true;
            perdus = aReecrire;
            return Validation::Perdue;
        }
        sansPoints = false;
        for (qsizetype i = 0; i < aReecrire.size(); ++i) {
            const qsizetype k = aReecrire[i];
            const Ecriture e = ecrireSeul(k);
            if (e.ecrit) {
                compter(resultat, e);
                continue;
            }
            if (e.perdue || !e.refus.isEmpty()) {
                erreurPerte = e.perdue ? e.erreur : e.refus;
                refusPerte = !e.perdue;
                perdus = aReecrire.mid(i);
                return Validation::Perdue;
            }
            // The title of the film in hand was just told.
            if (k != courant)
                rapport.Message(titre(k), Process::Plain);
            signaler(ligneErreur(e));
        }
        return Validation::Reecrite;
    };

    // The progress text made once with a mark for the film's number, which holds no "%": putting the
    // number in place of the mark gives the text LibelleDynamique would.
    const QString enCours = Commun::LibelleDynamique(lsImportExport::kImportationEnCours(), QString(QChar(1)),
                                                     QString::number(n));
    // Around its one mark, the text is put together without a search for each film.
    const qsizetype marque = enCours.indexOf(QChar(1));
    const bool uneMarque = marque >= 0 && enCours.indexOf(QChar(1), marque + 1) < 0;
    const QString avantMarque = uneMarque ? enCours.first(marque) : QString();
    const QString apresMarque = uneMarque ? enCours.sliced(marque + 1) : QString();
    const auto texteEnCours = [&](qsizetype film) {
        return uneMarque ? avantMarque + QString::number(film) + apresMarque
                         : QString(enCours).replace(QChar(1), QString::number(film));
    };
    // The database found gone, or refusing any film (`refus`): its error, then the films not imported
    // (`laisses`, then the ticked films from `suivant` on, never tried), told once; the run stops there.
    const auto perdre = [&](const QString& erreur, QList<qsizetype> laisses, qsizetype suivant,
                            bool refus = false) {
        for (qsizetype j = suivant; j < n; ++j)
            if (donnees.FilmsImport[j].Importer.Lire())
                laisses << j;
        QStringList noms;
        for (const qsizetype j : laisses.mid(0, kFilmsNommes))
            noms << titre(j);
        if (laisses.size() > kFilmsNommes)
            noms << QStringLiteral("…");
        signaler(
            erreur + QStringLiteral(" - ") +
            Commun::LibelleDynamique(TextesImport::kFilmsNonImportes(), QString::number(laisses.size())) +
            u' ' + noms.join(QStringLiteral(", ")));
        (refus ? resultat.refusee : resultat.perdue) = true;
        return fin();
    };
    for (qsizetype k = 0; k < n; ++k) {
        if (rapport.ArretDemande()) {
            if (valider() == Validation::Perdue)
                return perdre(erreurPerte, perdus, n, refusPerte);
            resultat.arrete = true;
            rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
            return fin();
        }
        rapport.Progression(k + 1, n, texteEnCours(k + 1));
        const FicheFilmImport& fiche = donnees.FilmsImport[k];
        if (!fiche.Importer.Lire())
            continue;
        rapport.Message(titre(k), Process::Plain);

        if (!ouverte) {
            if (!base->BeginBatch()) {
                if (base->BasePerdue())
                    return perdre(ErreurSQL(*base), {k}, k + 1);
                if (const QString refus = RefusBase(*base); !refus.isEmpty())
                    return perdre(refus, {k}, k + 1, true);
                signaler(ErreurSQL(*base));
                continue;
            }
            if (sansPoints)
                base->LotSansPoints();
            ouverte = true;
            tranche = {};
            filmsTranche = 0;
            duree.start();
        }

        const Ecriture e = ecrire(k, true);
        if (e.ecrit) {
            compter(tranche, e);
            ecritsTranche << k;
        } else if (e.perdue) {
            // The chunk went with the database: its films were not imported.
            ouverte = false;
            base->EndBatch();
            QList<qsizetype> laisses = std::exchange(ecritsTranche, {});
            laisses << k;
            return perdre(e.erreur, laisses, k + 1);
        } else if (!e.refus.isEmpty()) {
            // Every film after it would be refused the same way. The films before it in the chunk are
            // kept when the engine kept them (a film's failure undoes the chunk without savepoints).
            ouverte = false;
            QList<qsizetype> laisses = std::exchange(ecritsTranche, {});
            if (base->EndBatch()) {
                garder();
                laisses.clear();
            }
            laisses << k;
            return perdre(e.refus, laisses, k + 1, true);
        } else if (const Validation v = valider(k); v == Validation::Perdue) {
            return perdre(erreurPerte, perdus, k + 1, refusPerte);
        } else if (v != Validation::Reecrite) {
            // Refused alone: the films before it in the chunk are committed, and what it left with them.
            signaler(v == Validation::Gardee ? ligneErreur(e) : e.erreur);
            continue;
        }
        if ((++filmsTranche >= kFilmsParTranche || duree.elapsed() >= kDureeTrancheMs) &&
            valider() == Validation::Perdue)
            return perdre(erreurPerte, perdus, k + 1, refusPerte);
    }
    if (valider() == Validation::Perdue)
        return perdre(erreurPerte, perdus, n, refusPerte);
    return fin();
}

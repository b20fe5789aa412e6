#include "import/EcritureImport.h"

#include "import/AffichesImport.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/CommunNombres.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsImportExport.h"
#include "core/lsRechercheInternet.h"
#include "db/mrtDBRecord.h"
#include "db/mrtThreadConnection.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QElapsedTimer>
#include <QLocale>
#include <cmath>

namespace {

// A chunk is committed after this long or this many films, whichever comes first.
constexpr qint64 kDureeTrancheMs = 250;
constexpr qint64 kFilmsParTranche = 500;

const QString kSansTitre = QStringLiteral("(Sans titre)");

// A number written with "." and no grouping; an integral value without decimals.
QString TexteNombre(double v) {
    if (!std::isfinite(v))
        return QStringLiteral("0");
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString ErreurSQL(const mrtDatabase& base) {
    return lsCommuns::kErreurSQL() + u' ' + base.errorMessage() + u'(' + QString::number(base.errorCode()) +
           u')';
}

QImage AffichePleine(const FicheFilmImport& fiche, const ParametresImport& parametres) {
    const auto lire = [](const QString& chemin) {
        return chemin.isEmpty() ? QImage() : Commun::LireImageFichier(chemin).image;
    };
    if (fiche.ScanDiskCoverPath)
        return lire(*fiche.ScanDiskCoverPath);
    if (fiche.AMCCoverPath)
        return lire(*fiche.AMCCoverPath);
    const std::optional<qint64> id = AffichesImport::IdentifiantFilm(fiche.Valeur(QStringLiteral("ID")));
    if (!parametres.PosterPath || !id)
        return {};
    return AffichesImport::ReadPosterID(*parametres.PosterPath, *id);
}

} // namespace

void CopierChampsImport(const FicheFilmImport& fiche, const ParametresImport& parametres,
                        mrtDBRecord& record) {
    const auto valeur = [&](const char* cle, const QString& defaut) {
        const QString k = QLatin1String(cle);
        return fiche.A(k) ? fiche.Valeur(k) : defaut;
    };
    const auto copier = [&](const char* cle, const QString& defaut = QString()) {
        record.SetValue(QLatin1String(cle), valeur(cle, defaut));
    };

    copier("TitreVF", kSansTitre);
    for (const char* cle : {"TitreVO", "Genre", "Pays", "Synopsis"})
        copier(cle);
    for (const char* cle : {"Acteurs", "Realisateurs"})
        record.SetValue(QLatin1String(cle), valeur(cle, QString()).replace(u'\n', u'\r'));
    for (const char* cle :
         {"Commentaires", "Langues", "SousTitres", "Audio", "Bonus", "Support", "Edition", "Reference"})
        copier(cle);
    copier("Zone", parametres.zoneDefaut);
    for (const char* cle : {"BAChemin", "BAType", "MediaChemin", "MediaType", "EntreeType", "EntreeSource"})
        copier(cle);
    copier("EntreeDate", QStringLiteral("0000-00-00"));
    copier("EntreePrix", QStringLiteral("0"));
    const QString sortie = valeur("Sortie", QStringLiteral("NON"));
    record.SetValue(QStringLiteral("Sortie"), sortie.compare(QLatin1String("SORTI"), Qt::CaseInsensitive) == 0
                                                  ? QStringLiteral("OUI")
                                                  : sortie);
    copier("SortieType");
    copier("SortieDestinataire");
    copier("SortieDate", QStringLiteral("0000-00-00"));
    copier("SortiePrix", QStringLiteral("0"));
    record.SetValue(QStringLiteral("FilmVu"), valeur("FilmVu", QStringLiteral("OUI")).toUpper());

    if (!fiche.A(QStringLiteral("NombreSupport"))) {
        record.SetValue(QStringLiteral("NombreSupport"), qint64(1));
    } else {
        const double v = Commun::LectureNombre(fiche.Valeur(QStringLiteral("NombreSupport")));
        record.SetValue(QStringLiteral("NombreSupport"), v < 999 ? TexteNombre(v) : QStringLiteral("1"));
    }
    const double annee = Commun::LectureNombre(valeur("Annee", QString()));
    if (annee > 1800 && annee < 2100)
        record.SetValue(QStringLiteral("Annee"), TexteNombre(annee));
    const double duree = Commun::LectureNombre(valeur("Duree", QString()));
    if (duree < 9999)
        record.SetValue(QStringLiteral("Duree"), TexteNombre(duree));
    const QString note = TexteNombre(Commun::LectureNombre(valeur("Note", parametres.noteDefaut)));
    const double n = Commun::LectureNombre(note);
    record.SetValue(QStringLiteral("Note"), n > 0 && n <= 10 ? note : parametres.noteDefaut);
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

    // The chunk in hand: its films count once it is committed.
    ResultatEcritureImport tranche;
    qint64 filmsTranche = 0;
    bool ouverte = false;
    QElapsedTimer duree;
    const auto signaler = [&](const QString& texte) {
        SystemLog::Erreur(QStringLiteral("Import de ") + texte);
        rapport.Message(texte, Process::Error);
    };
    const auto valider = [&] {
        if (!ouverte)
            return;
        ouverte = false;
        if (!base->EndBatch()) {
            signaler(ErreurSQL(*base));
            return;
        }
        resultat.films += tranche.films;
        resultat.emprunts += tranche.emprunts;
        resultat.affiches += tranche.affiches;
    };

    mrtDBRecord record;
    for (qsizetype k = 0; k < n; ++k) {
        if (rapport.ArretDemande()) {
            valider();
            resultat.arrete = true;
            rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
            return fin();
        }
        rapport.Progression(k + 1, n,
                            Commun::LibelleDynamique(lsImportExport::kImportationEnCours(),
                                                     QString::number(k + 1), QString::number(n)));
        const FicheFilmImport& fiche = donnees.FilmsImport[k];
        if (!fiche.Importer.Lire())
            continue;
        rapport.Message(fiche.A(QStringLiteral("TitreVF")) ? fiche.Valeur(QStringLiteral("TitreVF"))
                                                           : kSansTitre,
                        Process::Plain);

        if (!ouverte) {
            if (!base->BeginBatch()) {
                signaler(ErreurSQL(*base));
                continue;
            }
            ouverte = true;
            tranche = {};
            filmsTranche = 0;
            duree.start();
        }

        record.Clear();
        CopierChampsImport(fiche, parametres, record);
        bool affiche = false;
        if (fiche.affiche == FicheFilmImport::Affiche::Image) {
            const QImage pleine = AffichePleine(fiche, parametres);
            affiche = !pleine.isNull();
            record.SetValue(QStringLiteral("Affiche"), affiche ? QVariant(pleine) : QVariant());
        }
        mrtDBBorrowerList prets;
        const auto filed = donnees.EmpruntsImport.constFind(fiche.Valeur(QStringLiteral("ID")));
        if (fiche.A(QStringLiteral("ID")) && filed != donnees.EmpruntsImport.cend()) {
            for (const FicheEmpruntImport& p : *filed) {
                auto pret = std::make_shared<mrtDBBorrower>();
                pret->Emprunteur = p.Valeur(QStringLiteral("Emprunteur"));
                pret->DateEmprunt = p.Valeur(QStringLiteral("DateEmprunt"));
                pret->DateRetour = p.Valeur(QStringLiteral("DateRetour"));
                prets.insert(prets.size(), pret);
            }
        }

        const qint64 id = base->AddRecord(record, prets.isEmpty() ? nullptr : &prets);
        if (id < 0) {
            signaler(ErreurSQL(*base));
        } else if (base->errorCode() != 0) {
            // The loans failed after the film was written: the film goes too, so it is all or nothing.
            const QString erreur = ErreurSQL(*base);
            base->DeleteID(QString::number(id));
            signaler(erreur);
        } else {
            ++tranche.films;
            tranche.emprunts += prets.size();
            tranche.affiches += affiche ? 1 : 0;
        }
        if (++filmsTranche >= kFilmsParTranche || duree.elapsed() >= kDureeTrancheMs)
            valider();
    }
    valider();
    return fin();
}

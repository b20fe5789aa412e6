#include "export/ExportFilms.h"

#include "core/Commun.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsRechercheInternet.h"
#include "db/mrtDatabase.h"
#include "db/mrtThreadConnection.h"
#include "export/EcrivainXML.h"
#include "export/FichiersExport.h"
#include "export/lsExport.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

namespace {

// One output file of the run, written through a temporary file that takes its name only once whole.
class Sortie {
public:
    explicit Sortie(const QString& chemin) : chemin_(chemin), fichier_(chemin) {
        const QFileInfo info(chemin);
        if (info.isSymLink() || (info.exists() && !info.isFile()))
            erreur_ = QStringLiteral("not a regular file");
        else if (!fichier_.open(QIODevice::WriteOnly))
            erreur_ = fichier_.errorString();
    }
    bool Ok() const { return erreur_.isEmpty(); }
    QIODevice* Device() { return &fichier_; }
    bool Ecrire(const QByteArray& octets) {
        if (!Ok())
            return false;
        if (!EcritureAtomique::Ecrire(fichier_, octets))
            erreur_ = fichier_.errorString();
        return Ok();
    }
    void Echec(const QString& cause) {
        if (Ok())
            erreur_ = cause;
    }
    // Commits the file; its error, empty once it replaced the old one.
    QString Terminer() {
        if (!Ok()) {
            fichier_.cancelWriting();
            return erreur_;
        }
        const EcritureAtomique::Resultat r = EcritureAtomique::Terminer(fichier_);
        if (!r)
            erreur_ = r.cause.isEmpty() ? QStringLiteral("write failed") : r.cause;
        return erreur_;
    }
    const QString& Chemin() const { return chemin_; }
    int Code() const { return int(fichier_.error()); }

private:
    QString chemin_;
    QSaveFile fichier_;
    QString erreur_;
};

QString ErreurSQL(const mrtDatabase& base) {
    return lsCommuns::kErreurSQL() + u' ' + base.errorMessage() + QStringLiteral(" (") +
           QString::number(base.errorCode()) + u')';
}

} // namespace

ResultatExport ExporterFilms(const ParametresExport& p, mrtDatabase& base, RapportTravail& rapport) {
    ResultatExport r;
    if (p.etape == ParametresExport::Aucune)
        return r;
    const bool xml = p.etape == ParametresExport::XML;
    const bool csv = p.etape == ParametresExport::CSV;
    const bool mc = p.etape == ParametresExport::MediaCenter;

    QList<qint64> ids;
    if (p.films == ParametresExport::Films::Liste) {
        ids = p.ids;
    } else if (base.SelectID(p.recherche ? &*p.recherche : nullptr)) {
        ids = base.IDList();
    } else {
        rapport.Message(ErreurSQL(base), Process::Error);
    }

    const QDir dossier(p.dossier);
    QString dossierAffiches;
    if ((xml || csv) && !p.dossierAffiches.isEmpty()) {
        const QString chemin = dossier.filePath(p.dossierAffiches);
        if (QFileInfo(chemin).isDir() || QDir().mkdir(chemin))
            dossierAffiches = chemin;
        else
            rapport.Message(lsExport::kEcritureImpossible().arg(chemin, QStringLiteral("no folder")),
                            Process::Error);
    }
    std::unique_ptr<Sortie> films, emprunts;
    if ((xml || csv) && !p.fichierFilms.isEmpty())
        films = std::make_unique<Sortie>(dossier.filePath(p.fichierFilms));
    if ((xml || csv) && !p.fichierEmprunts.isEmpty())
        emprunts = std::make_unique<Sortie>(dossier.filePath(p.fichierEmprunts));
    std::unique_ptr<EcrivainXML> xmlFilms, xmlEmprunts;
    if (xml && films) {
        xmlFilms = std::make_unique<EcrivainXML>(films->Device());
        xmlFilms->Commencer(QStringLiteral("Marovinta_Films"));
    }
    if (xml && emprunts) {
        xmlEmprunts = std::make_unique<EcrivainXML>(emprunts->Device());
        xmlEmprunts->Commencer(QStringLiteral("Marovinta_Emprunts"));
    }
    if (csv && p.libellesCSV) {
        if (films)
            films->Ecrire(LigneEnteteFilmsCSV(p.csv));
        if (emprunts)
            emprunts->Ecrire(LigneEnteteEmpruntsCSV(p.csv));
    }

    const bool avecAffiches = !dossierAffiches.isEmpty() || (mc && p.mediaCenter.includePoster);
    const qint64 total = ids.size();
    qint64 fait = 0;
    QHash<qint64, mrtDBBorrowerList> prets;

    auto exporter = [&](qint64 id, const mrtDBRecord& film) {
        const QString titre = film.GetValue(QStringLiteral("TitreVF")).toString();
        if (xmlFilms) {
            xmlFilms->EcrireFilm(film, p.elementFilm);
            if (xmlFilms->Ok())
                ++r.films;
        } else if (csv && films) {
            if (films->Ecrire(LigneFilmCSV(film, p.csv)))
                ++r.films;
        }
        if (emprunts) {
            const mrtDBBorrowerList liste = prets.value(id);
            for (auto it = liste.cbegin(); it != liste.cend(); ++it) {
                if (xmlEmprunts) {
                    xmlEmprunts->EcrireEmprunt(it.key(), **it, p.inclureTitre, titre);
                    if (xmlEmprunts->Ok())
                        ++r.emprunts;
                } else if (emprunts->Ecrire(LigneEmpruntCSV(it.key(), **it, titre, p.csv))) {
                    ++r.emprunts;
                }
            }
        }
        if (!dossierAffiches.isEmpty()) {
            const QImage affiche = film.GetValue(QStringLiteral("Affiche")).value<QImage>();
            if (!affiche.isNull()) {
                const QString chemin = QDir(dossierAffiches).filePath(FichiersExport::NomAffiche(id));
                const FichiersExport::Erreur e = FichiersExport::EcrireAffiche(
                    FichiersExport::AfficheAExporter(affiche, p.reduireAffiches, p.largeurMax, p.hauteurMax),
                    chemin);
                if (e.isEmpty())
                    ++r.affiches;
                else
                    rapport.Message(lsExport::kEcritureImpossible().arg(chemin, e), Process::Error);
            }
        }
        if (mc) {
            const ResultatMediaCenter m = ExporterFilmMediaCenter(film, p.dossier, p.mediaCenter);
            for (const QString& e : m.erreurs)
                rapport.Message(e, Process::Error);
            r.films += m.nfoEcrit ? 1 : 0;
            r.affiches += m.afficheEcrite ? 1 : 0;
        }
    };

    const int lot = qMax(1, p.tailleLot);
    for (qint64 debut = 0; debut < total && !r.arrete; debut += lot) {
        const QList<qint64> morceau = ids.mid(debut, lot);
        const bool lu = base.ReadFilmsChunk(
            morceau, avecAffiches,
            [&](qint64 id, const mrtDBRecord* film) {
                if (r.arrete)
                    return;
                if (film)
                    exporter(id, *film);
                else
                    rapport.Message(
                        lsExport::kFilmIllisible().arg(QString::number(id), lsCommuns::kErreurSQL()),
                        Process::Error);
                ++fait;
                rapport.Progression(fait, total, QString::number(fait) + u'/' + QString::number(total));
                if (rapport.ArretDemande()) {
                    rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
                    r.arrete = true;
                }
            },
            emprunts ? &prets : nullptr);
        if (!lu) {
            // The chunk could not be read: its films are reported, never written from another film.
            rapport.Message(ErreurSQL(base), Process::Error);
            for (qint64 id : morceau)
                rapport.Message(lsExport::kFilmIllisible().arg(QString::number(id), base.errorMessage()),
                                Process::Error);
            fait += morceau.size();
            rapport.Progression(fait, total, QString::number(fait) + u'/' + QString::number(total));
            if (rapport.ArretDemande()) {
                rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
                r.arrete = true;
            }
        }
    }

    // The files take their names now, also after a stop; a file not written does not count.
    auto terminer = [&rapport](Sortie* sortie, EcrivainXML* ecrivain, qint64& compteur) {
        if (!sortie)
            return;
        if (ecrivain) {
            ecrivain->Terminer();
            if (!ecrivain->Ok())
                sortie->Echec(QStringLiteral("write failed"));
        }
        const QString e = sortie->Terminer();
        if (e.isEmpty())
            return;
        SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") + QFileInfo(sortie->Chemin()).fileName() +
                          u'(' + QString::number(sortie->Code()) + u')');
        rapport.Message(lsExport::kEcritureImpossible().arg(sortie->Chemin(), e), Process::Error);
        compteur = 0;
    };
    terminer(films.get(), xmlFilms.get(), r.films);
    terminer(emprunts.get(), xmlEmprunts.get(), r.emprunts);
    return r;
}

void MessagesFinExport(const ResultatExport& r, ParametresExport::Etape etape, RapportTravail& rapport) {
    rapport.Message(lsExporter::kFinDExportation(), Process::Info);
    rapport.Message(Commun::LibelleDynamique(lsExporter::kCptFilmsExportes(), QString::number(r.films)),
                    Process::Plain);
    if (etape != ParametresExport::MediaCenter)
        rapport.Message(
            Commun::LibelleDynamique(lsExporter::kCptEmpruntsExportes(), QString::number(r.emprunts)),
            Process::Plain);
    rapport.Message(
        Commun::LibelleDynamique(lsExporter::kCptAffichesExportees(), QString::number(r.affiches)),
        Process::Plain);
}

void ExecuterExport(const ParametresExport& parametres, const ParametresConnexion& connexion,
                    RapportTravail& rapport) {
    ResultatExport r;
    if (parametres.etape != ParametresExport::Aucune) {
        mrtDatabase* base = mrtThreadConnection(connexion, [&rapport](const mrtDatabase& echec) {
            rapport.Message(ErreurSQL(echec), Process::Error);
        });
        if (base)
            r = ExporterFilms(parametres, *base, rapport);
    }
    MessagesFinExport(r, parametres.etape != ParametresExport::Aucune ? parametres.etape : parametres.page,
                      rapport);
}

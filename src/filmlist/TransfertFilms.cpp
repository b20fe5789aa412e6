#include "filmlist/TransfertFilms.h"

#include "core/Commun.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/ErreurEcriture.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"

#include <algorithm>
#include <utility>

namespace {

// How the errors name a profile's database: its file, or its MySQL base.
QString nomBase(const BaseProfilCible& c) {
    return c.type.compare(QLatin1String("LocalSQL"), Qt::CaseInsensitive) == 0 ? c.filename : c.base;
}

} // namespace

TransfertFilms::TransfertFilms(Services services) : services_(std::move(services)) {}

QString TransfertFilms::nom(qint64 film) const {
    return services_.Nom ? services_.Nom(film) : QString::number(film);
}

void TransfertFilms::erreur(const mrtDatabase& base, qint64 film, const QString& quoi) {
    erreur(base.errorCode(), base.errorMessage(), film, quoi);
}

void TransfertFilms::erreur(qint64 code, const QString& message, qint64 film, const QString& quoi) {
    // The film it concerns first, by the name the list gives it, then the database's words.
    const QString detail = lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + message;
    if (!quoi.isEmpty())
        echecs_ << EchecFilm{
            code, Commun::LibelleDynamique(quoi, nom(film)) + QStringLiteral("\r\r") + detail, film};
    else if (services_.Erreur)
        services_.Erreur(code, lsCommuns::kErreurSQL(), detail);
}

void TransfertFilms::rapportEchecs(const QString& entete) {
    const QList<EchecFilm> echecs = std::exchange(echecs_, {});
    if (echecs.isEmpty() || !services_.Erreur)
        return;
    QString detail = echecs.first().detail;
    if (echecs.size() > 1) {
        QStringList noms;
        for (const EchecFilm& e : echecs.mid(0, kNomsMontres))
            noms << nom(e.film);
        if (echecs.size() > kNomsMontres)
            noms << QStringLiteral("…");
        detail += QStringLiteral("\r\r") + Commun::LibelleDynamique(entete, QString::number(echecs.size())) +
                  u'\r' + noms.join(u'\r');
    }
    services_.Erreur(echecs.first().code, lsCommuns::kErreurSQL(), detail);
}

void TransfertFilms::init(qint64 total, const QString& message, qint64 seuil) const {
    if (services_.Init)
        services_.Init(total, message, seuil);
}

void TransfertFilms::afficher(qint64 position, qint64 pas) const {
    if (services_.Afficher)
        services_.Afficher(position, pas);
}

void TransfertFilms::liberer() const {
    if (services_.Liberer)
        services_.Liberer();
}

std::unique_ptr<mrtDatabase> TransfertFilms::ouvrir(const BaseProfilCible& c) {
    std::unique_ptr<mrtDatabase> cible =
        services_.NouvelleBase ? services_.NouvelleBase() : std::make_unique<mrtDatabase>();
    cible->SetTempFolder(services_.dossierTemporaire);
    const mrtDatabase::ErrorCodes r =
        cible->ConnectDatabase(c.type, c.filename, c.host, c.port, c.base, c.user, c.password, c.prefix);
    const QString nom = nomBase(c);
    if (cible->errorCode() != 0) {
        // Which database and profile, then why (a file not found, no tables in it, a server refusing).
        if (services_.Erreur)
            services_.Erreur(cible->errorCode(), lsCommuns::kErreurSQL(),
                             Commun::LibelleDynamique(lsPrincipal::kCibleInutilisable(), nom, c.profil) +
                                 QStringLiteral("\r\r") + lsCommuns::kMessageSQL() + QStringLiteral(" : ") +
                                 QChar(13) + cible->errorMessage());
        return nullptr;
    }
    // A database whose schema is old or whose flags failed their check is not written to.
    if (r != mrtDatabase::NoError) {
        const QString detail =
            r == mrtDatabase::IntegrityError
                ? Commun::LibelleDynamique(lsPrincipal::kCibleAReparer(), nom, c.profil)
                : lsmrtDB::kLaBaseDoitEtreMiseAJour() + QStringLiteral("\r\r") +
                      Commun::LibelleDynamique(lsPrincipal::kCibleAMettreAJour(), nom, c.profil);
        if (services_.Erreur)
            services_.Erreur(r, lsCommuns::kErreurSQL(), detail);
        return nullptr;
    }
    return cible;
}

TransfertFilms::Resultat TransfertFilms::Copier(mrtDatabase& source, const QList<qint64>& ids,
                                                const BaseProfilCible& c, const QDate& jour) {
    Resultat res;
    std::unique_ptr<mrtDatabase> cible = ouvrir(c);
    if (!cible)
        return res;
    res.ouverte = true;
    const QString date = jour.toString(QStringLiteral("yyyy-MM-dd"));
    const QString refus = Commun::LibelleDynamique(lsPrincipal::kCibleRefusee(), nomBase(c), c.profil);
    std::optional<Perte> perte;
    init(ids.size() - 1, lsPrincipal::kCopieEnCours(), 0);
    for (qsizetype k = 0; k < ids.size(); ++k) {
        const std::shared_ptr<mrtDBRecord> lu = source.ReadID(QString::number(ids[k]), true);
        if (source.errorCode() != 0) {
            if (echecDeLaBase(source, perte)) {
                res.laisses = ids.mid(k);
                break;
            }
            erreur(source, ids[k], lsPrincipal::kFilmNonCopie());
        } else {
            mrtDBRecord copie = *lu;
            const struct {
                const char* champ;
                QVariant valeur;
            } champs[] = {{"IDEmprunt", -1},
                          {"Emprunteur", QString()},
                          {"DateEmprunt", "0000-00-00"},
                          {"DateRetour", "0000-00-00"},
                          {"EntreeType", QString()},
                          {"EntreeSource", QString()},
                          {"EntreeDate", date},
                          {"EntreePrix", "0"},
                          {"Sortie", "NON"},
                          {"SortieType", QString()},
                          {"SortieDestinataire", QString()},
                          {"SortieDate", "0000-00-00"},
                          {"SortiePrix", "0"}};
            for (const auto& f : champs)
                copie.SetValue(QString::fromLatin1(f.champ), f.valeur);
            cible->AddRecord(copie, nullptr);
            if (cible->errorCode() != 0) {
                if (echecDeLaBase(*cible, perte, refus)) {
                    res.laisses = ids.mid(k);
                    break;
                }
                erreur(*cible, ids[k], lsPrincipal::kFilmNonCopie());
            } else {
                ++res.compte;
            }
        }
        afficher(k, 10);
    }
    liberer();
    rapportEchecs(lsPrincipal::kFilmsNonCopies());
    if (perte)
        rapportPerte(*perte, res.laisses, lsPrincipal::kFilmsNonCopies());
    return res;
}

TransfertFilms::Resultat TransfertFilms::Deplacer(mrtDatabase& source, const QList<qint64>& ids,
                                                  const BaseProfilCible& c) {
    Resultat res;
    std::unique_ptr<mrtDatabase> cible = ouvrir(c);
    if (!cible)
        return res;
    // A film without an 'In' date stays without one.
    cible->SetFillEntryDate(false);
    res.ouverte = true;
    init(ids.size() - 1, lsPrincipal::kDeplacementEnCours(), 0);
    qint64 position = 0;
    const QString refus = Commun::LibelleDynamique(lsPrincipal::kCibleRefusee(), nomBase(c), c.profil);
    std::optional<Perte> perte;
    // Films go by chunks, one transaction on each side: the chunk's films are written into the target
    // and committed there first, then deleted from the source. A cut between the two leaves films in
    // both databases, never in neither.
    for (qsizetype debut = 0; debut < ids.size(); debut += kLot) {
        const QList<qint64> lot = ids.mid(debut, kLot);
        QList<qint64> ecrits;
        // Without a batch (it could not open) each film is its own transaction. The source's batch
        // reads the chunk's films (each statement prepared once), then deletes those the target kept.
        const bool lotSource = source.BeginBatch();
        if (!lotSource && echecDeLaBase(source, perte)) {
            res.laisses = ids.mid(debut);
            break;
        }
        const bool lotCible = cible->BeginBatch();
        if (!lotCible && echecDeLaBase(*cible, perte, refus)) {
            if (lotSource)
                source.EndBatch(); // nothing written there yet
            res.laisses = ids.mid(debut);
            break;
        }
        // Where a database's failure stopped the chunk: the films from there on were not tried.
        qsizetype arret = lot.size();
        bool sourceEnEchec = false;
        for (qsizetype i = 0; i < lot.size(); ++i) {
            const qint64 id = lot[i];
            const QString texte = QString::number(id);
            const std::shared_ptr<mrtDBRecord> lu = source.ReadID(texte, true);
            if (source.errorCode() != 0) {
                if ((sourceEnEchec = echecDeLaBase(source, perte))) {
                    arret = i;
                    break;
                }
                erreur(source, id, lsPrincipal::kFilmNonDeplace());
                afficher(position++, 10);
                continue;
            }
            mrtDBRecord film = *lu;
            // A film whose loans cannot be read is not moved: its history would be lost.
            const mrtDBBorrowerList prets = source.ReadAllBorrowID(texte);
            if (source.errorCode() != 0) {
                if ((sourceEnEchec = echecDeLaBase(source, perte))) {
                    arret = i;
                    break;
                }
                erreur(source, id, lsPrincipal::kFilmNonDeplace());
                afficher(position++, 10);
                continue;
            }
            const qint64 nouveau = cible->AddRecord(film, &prets);
            if (cible->errorCode() != 0) {
                const bool stop = echecDeLaBase(*cible, perte, refus);
                if (!stop)
                    erreur(*cible, id, lsPrincipal::kFilmNonDeplace());
                // Loans refused after the film was written: the film goes too, and stays whole in the
                // source. A database gone is not asked again.
                if (nouveau >= 0 && !cible->BasePerdue())
                    cible->DeleteID(QString::number(nouveau));
                if (stop) {
                    arret = i;
                    break;
                }
            } else {
                ecrits << id;
            }
            afficher(position++, 10);
        }
        QList<qint64> supprimes;
        if (lotCible && !cible->EndBatch()) {
            // Nothing of the chunk was kept in the target: its films stay in the source. After a stop,
            // its cause is the one told.
            if (!perte && !echecDeLaBase(*cible, perte, refus))
                erreur(*cible, -1, QString());
            if (lotSource)
                source.EndBatch(); // nothing written there yet
        } else {
            res.compte += int(ecrits.size());
            // A source that failed itself is not asked again: the films written stay in both databases.
            if (!sourceEnEchec) {
                const QStringList echecs = source.DeleteIDs(ecrits);
                const bool echecDeLaSource = std::any_of(echecs.cbegin(), echecs.cend(),
                                                         [](const QString& e) { return !e.isEmpty(); }) &&
                                             echecDeLaBase(source, perte, QString());
                for (qsizetype i = 0; i < ecrits.size(); ++i) {
                    if (echecs.value(i).isEmpty())
                        supprimes << ecrits[i];
                    else if (!echecDeLaSource)
                        erreur(-1, echecs[i], ecrits[i], lsPrincipal::kFilmDansLesDeuxBases());
                }
            }
            if (lotSource && !source.EndBatch()) {
                // The deletions were undone: the chunk's films stay in both databases.
                supprimes.clear();
                if (!perte && !echecDeLaBase(source, perte, QString()))
                    erreur(source, -1, QString());
            }
            res.deplaces << supprimes;
        }
        if (perte) {
            // The chunk's films that stayed in the source, then those not tried.
            for (const qint64 id : std::as_const(ecrits))
                if (!supprimes.contains(id))
                    res.laisses << id;
            res.laisses << lot.mid(arret) << ids.mid(debut + lot.size());
            break;
        }
    }
    liberer();
    rapportEchecs(lsPrincipal::kFilmsNonDeplaces());
    if (perte)
        rapportPerte(*perte, res.laisses, lsPrincipal::kFilmsNonDeplaces());
    return res;
}

bool TransfertFilms::echecDeLaBase(const mrtDatabase& base, std::optional<Perte>& perte,
                                   const std::optional<QString>& ecriture) {
    const bool perdue = base.BasePerdue();
    if (!perdue && !base.BaseRefuse())
        return false;
    if (perte)
        return true;
    // A lock is told as a refused write is, a read's too: the file another program holds.
    if (perdue || (!ecriture && !base.BaseVerrouillee())) {
        perte = Perte{base.errorCode(), lsCommuns::kErreurSQL(),
                      lsCommuns::kMessageSQL() + QStringLiteral(" : ") + QChar(13) + base.errorMessage()};
    } else {
        const ErreurEcriture e = ErreurEcritureBase(base);
        perte = Perte{e.code, e.titre,
                      !ecriture || ecriture->isEmpty() ? e.detail
                                                       : *ecriture + QStringLiteral("\r\r") + e.detail};
    }
    return true;
}

void TransfertFilms::rapportPerte(const Perte& perte, const QList<qint64>& laisses,
                                  const QString& entete) const {
    if (!services_.Erreur)
        return;
    QStringList noms;
    for (const qint64 id : laisses.mid(0, kNomsMontres))
        noms << nom(id);
    if (laisses.size() > kNomsMontres)
        noms << QStringLiteral("…");
    services_.Erreur(perte.code, perte.titre,
                     perte.detail + QStringLiteral("\r\r") +
                         Commun::LibelleDynamique(entete, QString::number(laisses.size())) + u'\r' +
                         noms.join(u'\r'));
}

#include "export/ExportFilms.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsRechercheInternet.h"
#include "db/FilmRow.h"
#include "db/SQLiteNatif.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "db/mrtThreadConnection.h"
#include "export/EcrivainXML.h"
#include "export/FichiersExport.h"
#include "export/FilmExport.h"
#include "export/lsExport.h"
#include "process/ProcessIcons.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#ifdef Q_OS_LINUX
#include <future>
#include <unistd.h>
#endif

namespace {

// Why `chemin` could not be opened for writing, in the interface's words where the program has them:
// the system's error of the open (`systeme`), else what its folder says; the device's text otherwise.
QString causeOuverture(const QString& chemin, int systeme, const QString& texte) {
    if (const QString cause = SQLiteNatif::CauseDossier(systeme); !cause.isEmpty())
        return cause;
#ifdef Q_OS_LINUX
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath());
    if (::access(dossier.constData(), W_OK) != 0)
        if (const QString cause = SQLiteNatif::CauseDossier(errno); !cause.isEmpty())
            return cause;
#endif
    return texte;
}

// One output file of the run, written through a temporary file that takes its name only once whole.
class Sortie {
public:
    explicit Sortie(const QString& chemin) : chemin_(chemin), fichier_(chemin) {
        const QFileInfo info(chemin);
        existait_ = info.exists() || info.isSymLink();
        if (info.isSymLink() || (info.exists() && !info.isFile())) {
            erreur_ = lsExport::kCausePasUnFichier();
        } else {
            errno = 0;
            if (!fichier_.open(QIODevice::WriteOnly))
                erreur_ = causeOuverture(chemin, errno, fichier_.errorString());
        }
    }
    bool Ok() const { return erreur_.isEmpty(); }
    QIODevice* Device() { return &fichier_; }
    bool Ecrire(const QByteArray& octets) {
        if (!Ok())
            return false;
        if (!EcritureAtomique::Ecrire(fichier_, octets))
            EchecEcriture();
        return Ok();
    }
    // A write to the file that failed, whoever wrote: why, as the file tells it.
    void EchecEcriture() {
        Echec(fichier_.Court() || fichier_.error() != QFileDevice::NoError
                  ? fichier_.Cause()
                  : EcritureAtomique::CauseEcritureIncomplete());
    }
    void Echec(const QString& cause) {
        if (!Ok())
            return;
        erreur_ = cause;
        Rendre();
    }
    // Commits the file; its error, empty once it replaced the old one.
    QString Terminer() {
        AttendreEcoulement();
        if (!Ok()) {
            fichier_.cancelWriting();
            return erreur_;
        }
        const EcritureAtomique::Resultat r = EcritureAtomique::Terminer(fichier_);
        if (!r)
            erreur_ = r.cause.isEmpty() ? EcritureAtomique::CauseEcritureIncomplete() : r.cause;
        return erreur_;
    }
    const QString& Chemin() const { return chemin_; }
    // The file was there before the run.
    bool Existait() const { return existait_; }
    int Code() const { return code_ != QFileDevice::NoError ? int(code_) : int(fichier_.error()); }
    // Has the system put what it holds of the file on the disk every megabyte, on a thread of
    // its own while the run goes on, so that the commit's sync finds little left to wait for. A
    // failed sync fails the file.
    void Ecouler() {
#ifdef Q_OS_LINUX
        constexpr qint64 kPas = 1 << 20;
        const qint64 fin = fichier_.pos() - fichier_.bytesToWrite();
        if (!Ok() || fin - ecoule_ < kPas || fichier_.handle() < 0)
            return;
        if (ecoulement_.valid()) {
            if (ecoulement_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return;
            AttendreEcoulement();
            if (!Ok())
                return;
        }
        try {
            ecoulement_ = std::async(std::launch::async,
                                     [fd = fichier_.handle()] { return fdatasync(fd) == 0 ? 0 : errno; });
        } catch (const std::system_error&) {
            return; // no thread to spare: the commit syncs it all
        }
        ecoule_ = fin;
#endif
    }

private:
    // A file that failed gives its temporary file back at once: its room on the disk is not held,
    // nor its descriptor, until the run ends.
    void Rendre() {
#ifdef Q_OS_LINUX
        if (ecoulement_.valid())
            ecoulement_.get(); // the sync under way ends before the file closes
#endif
        if (!fichier_.isOpen())
            return;
        code_ = fichier_.error();
        fichier_.cancelWriting();
        fichier_.commit(); // cancelled: closes and removes the temporary file
    }

    void AttendreEcoulement() {
#ifdef Q_OS_LINUX
        if (!ecoulement_.valid())
            return;
        if (const int code = ecoulement_.get())
            Echec(SQLiteNatif::CauseSysteme(code));
#endif
    }

    QString chemin_;
    EcritureAtomique::Fichier fichier_;
    QString erreur_;
    bool existait_ = false;
    QFileDevice::FileError code_ = QFileDevice::NoError; // the file's error when it was given back
    qint64 ecoule_ = 0;
#ifdef Q_OS_LINUX
    // The sync under way, declared after the file so that it ends before the file closes.
    std::future<int> ecoulement_;
#endif
};

// The run's reporter, counting the errors it tells.
class RapportCompte : public RapportTravail {
public:
    explicit RapportCompte(RapportTravail& rapport) : rapport_(rapport) {}
    void Message(const QString& texte, int icone) override {
        if (icone == Process::Error)
            ++erreurs;
        rapport_.Message(texte, icone);
    }
    void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
        rapport_.Progression(valeur, maximum, texte);
    }
    bool ArretDemande() const override { return rapport_.ArretDemande(); }
    int erreurs = 0;

private:
    RapportTravail& rapport_;
};

QString ErreurSQL(const mrtDatabase& base) {
    return lsCommuns::kErreurSQL() + u' ' + base.errorMessage() + QStringLiteral(" (") +
           QString::number(base.errorCode()) + u')';
}

} // namespace

struct ExportEnCours::Etat {
    Etat(ParametresExport p, mrtDatabase& b, RapportTravail& r) : p(std::move(p)), base(b), rapport(r) {}

    ParametresExport p;
    mrtDatabase& base;
    RapportTravail& rapport;
    ResultatExport r;
    bool xml = false, csv = false, mc = false;
    QList<qint64> ids;
    qint64 suivant = 0; // position in `ids` of the next chunk to read
    qint64 fait = 0;
    QString dossierAffiches;
    bool avecAffiches = false;
    // The posters this run wrote where nothing was before: a failed backup takes them away again.
    QStringList affichesCreees;
    std::unique_ptr<Sortie> films, emprunts;
    std::unique_ptr<EcrivainXML> xmlFilms, xmlEmprunts;
    std::unique_ptr<LignesFilmsCSV> lignesCSV;
    // A film waiting in its chunk: as the XML and CSV writers take it, or its record (media centre);
    // neither when it could not be read.
    struct Attente {
        qint64 id = 0;
        std::optional<FilmExport> film;
        std::optional<mrtDBRecord> fiche;
        // The record's poster file (a film holds its own).
        QByteArray afficheFiche;
    };
    // The films of the chunk read last, not exported yet, and their loans.
    QList<Attente> enAttente;
    // The films of that chunk written as they were read, at its start.
    qsizetype ecritsALaLecture = 0;
    // The slice under way: at least one film, then films while its time lasts (no end when negative).
    QElapsedTimer montre;
    qint64 budgetMs = -1;
    bool unFait = false;
    bool encoreUnFilm() const { return !unFait || budgetMs < 0 || montre.elapsed() < budgetMs; }
    QHash<qint64, mrtDBBorrowerList> prets;
    // Media centre: the other program's files kept so far.
    QSet<QString> autresGardes;
    // The film exported last; as the writers take it, made a record only when asked.
    std::optional<FilmExport> dernierFilm;
    mutable std::optional<mrtDBRecord> dernier;
    // The poster file of `dernier`, decoded into it only when asked.
    mutable QByteArray afficheDerniere;
    bool termine = false;
    // The film list or a chunk could not be read: the files are not the films asked for, and are
    // never put in the place of the old ones.
    bool lectureRatee = false;

    void erreurFilm(const QString& titre, const QString& detail) {
        rapport.Message(lsExport::kErreurFilm().arg(titre, detail), Process::Error);
    }
    bool lireMorceau();
    bool lire(const QList<qint64>& morceau);
    void exporter(qint64 id, const FilmExport* film, const mrtDBRecord* fiche,
                  const QByteArray& afficheFiche);
    // One film more done (the films file given its chance to reach the disk); a stop asked is taken.
    void avancer();
};

bool ExportEnCours::Etat::lireMorceau() {
    const QList<qint64> morceau = ids.mid(suivant, qMax(1, p.tailleLot));
    suivant += morceau.size();
    enAttente.clear();
    ecritsALaLecture = 0;
    if (lire(morceau))
        return true;
    // The database failed the chunk: the files can no longer be the films asked for, so the run stops
    // here with its error, instead of reading every later chunk (each one waiting on a dead server).
    enAttente.clear();
    lectureRatee = true;
    rapport.Message(ErreurSQL(base), Process::Error);
    return false;
}

bool ExportEnCours::Etat::lire(const QList<qint64>& morceau) {
    if (mc)
        return base.ReadFilmsChunk(
            morceau, avecAffiches,
            [this](qint64 id, const mrtDBRecord* film, const QByteArray& affiche) {
                enAttente.append(
                    {id, std::nullopt, film ? std::optional<mrtDBRecord>(*film) : std::nullopt, affiche});
            },
            emprunts ? &prets : nullptr);

    // Each column of the writers by its place in the rows read.
    static const std::array<qsizetype, kColonnesFilm> places = [] {
        std::array<qsizetype, kColonnesFilm> p{};
        for (int i = 0; i < kColonnesFilm; ++i)
            p[size_t(i)] = FilmRow::Columns().indexOf(QLatin1String(NomColonneFilm(ColonneFilm(i))));
        return p;
    }();
    // Each column's record slot, for the record's rule on its text.
    static const std::array<int, kColonnesFilm> champs = [] {
        std::array<int, kColonnesFilm> c{};
        for (int i = 0; i < kColonnesFilm; ++i)
            c[size_t(i)] = mrtDBRecord::Slot(QLatin1String(NomColonneFilm(ColonneFilm(i))));
        return c;
    }();
    // The films are written as their rows come while these follow the chunk's order; from the first
    // that does not, they wait in the order read, then in the chunk's.
    FilmExport courant;
    QList<Attente> lus;
    // The texts of a row that the record's rule changes, held while the film takes them.
    std::array<QByteArray, kColonnesFilm> changes;
    const bool lu = base.ReadFilmTextsChunk(
        morceau, avecAffiches,
        [&](const mrtDatabase::FilmTexts& ligne, const QByteArray& affiche) {
            if (r.arrete)
                return;
            const qint64 id = ligne.ID();
            const bool direct = lus.isEmpty() && ecritsALaLecture < morceau.size() &&
                                morceau[ecritsALaLecture] == id && encoreUnFilm();
            FilmExport& f =
                direct ? courant : lus.emplaceBack(Attente{id, FilmExport(), std::nullopt, {}}).film.value();
            f.id = id;
            char chiffres[24];
            const QByteArrayView texteId(chiffres,
                                         std::to_chars(chiffres, chiffres + sizeof chiffres, id).ptr);
            f.Remplir([&](ColonneFilm c) {
                const qsizetype place = places[size_t(c)];
                if (c == ColonneFilm::ID)
                    return texteId;
                const QByteArrayView texte = place < 0 ? QByteArrayView() : ligne.Text(place);
                // The text as the film's record gives it: the rule changes only line feeds.
                if (!texte.contains('\n'))
                    return texte;
                QByteArray& change = changes[size_t(c)];
                change = mrtDBRecord::GivenText(champs[size_t(c)], texte.toByteArray());
                return QByteArrayView(change);
            });
            f.prixEntree = ligne.Price(places[size_t(ColonneFilm::EntreePrix)]);
            f.prixSortie = ligne.Price(places[size_t(ColonneFilm::SortiePrix)]);
            f.affiche = affiche;
            if (!direct)
                return;
            unFait = true;
            exporter(id, &f, nullptr, {});
            ++ecritsALaLecture;
            avancer();
        },
        emprunts ? &prets : nullptr);
    if (ecritsALaLecture > 0) {
        dernier.reset();
        afficheDerniere.clear();
        dernierFilm = std::move(courant);
    }
    if (!lu || r.arrete)
        return lu;
    const QList<qint64> reste = morceau.sliced(ecritsALaLecture);
    const bool dansLOrdre =
        lus.size() == reste.size() && std::equal(reste.cbegin(), reste.cend(), lus.cbegin(),
                                                 [](qint64 id, const Attente& a) { return a.id == id; });
    if (dansLOrdre) {
        enAttente = std::move(lus);
        return true;
    }
    // A film not found is told when its turn comes.
    QHash<qint64, qsizetype> rangs;
    for (qsizetype i = 0; i < lus.size(); ++i)
        rangs.insert(lus[i].id, i);
    for (qint64 id : reste) {
        const auto trouve = rangs.constFind(id);
        enAttente.append({id, trouve == rangs.cend() ? std::nullopt : lus[*trouve].film, std::nullopt, {}});
    }
    return true;
}

void ExportEnCours::Etat::avancer() {
    ++fait;
    // "7/10", made in one go: it is told after each film.
    char texte[48];
    char* fin = std::to_chars(texte, texte + 20, fait).ptr;
    *fin++ = '/';
    fin = std::to_chars(fin, fin + 20, qint64(ids.size())).ptr;
    rapport.Progression(fait, ids.size(), QString::fromLatin1(texte, fin - texte));
    if (films)
        films->Ecouler();
    if (rapport.ArretDemande()) {
        if (p.messageArret)
            rapport.Message(lsRechercheInternet::kTraitementInterrompu(), Process::Error);
        r.arrete = true;
    }
}

void ExportEnCours::Etat::exporter(qint64 id, const FilmExport* film, const mrtDBRecord* fiche,
                                   const QByteArray& afficheFiche) {
    // The title, made only for a loan or a message.
    std::optional<QString> titreLu;
    auto titre = [&]() -> const QString& {
        if (!titreLu)
            titreLu = film ? QString::fromUtf8(film->Texte(ColonneFilm::TitreVF))
                           : fiche->GetValue(QStringLiteral("TitreVF")).toString();
        return *titreLu;
    };
    if (xmlFilms && film) {
        if (films->Ok()) {
            xmlFilms->EcrireFilm(*film, p.elementFilm);
            if (xmlFilms->Ok())
                ++r.films;
            else
                films->EchecEcriture();
        }
    }
    // A character the CSV's encoding lacks is written as "?": the film's line says so once.
    bool remplace = false;
    if (lignesCSV && films && film && !xmlFilms) {
        const QByteArrayView ligne = lignesCSV->Ligne(*film);
        if (films->Ecrire(QByteArray::fromRawData(ligne.data(), ligne.size()))) {
            ++r.films;
            remplace = lignesCSV->Remplace();
        }
    }
    if (emprunts) {
        const mrtDBBorrowerList liste = prets.value(id);
        for (auto it = liste.cbegin(); it != liste.cend(); ++it) {
            if (xmlEmprunts) {
                if (!emprunts->Ok())
                    break;
                xmlEmprunts->EcrireEmprunt(it.key(), **it, p.inclureTitre, titre());
                if (xmlEmprunts->Ok())
                    ++r.emprunts;
                else
                    emprunts->EchecEcriture();
            } else {
                bool pretRemplace = false;
                if (emprunts->Ecrire(LigneEmpruntCSV(it.key(), **it, titre(), p.csv, &pretRemplace))) {
                    ++r.emprunts;
                    remplace |= pretRemplace;
                }
            }
        }
    }
    if (remplace)
        rapport.Message(lsExport::kCaracteresRemplaces().arg(titre()), Process::Alert);
    if ((xmlFilms && xmlFilms->PrendreOmis()) | (xmlEmprunts && xmlEmprunts->PrendreOmis()))
        rapport.Message(lsExport::kCaracteresOmisXML().arg(titre()), Process::Alert);
    // The poster is decoded, when it must be, for this film alone.
    const QByteArray& fichierAffiche = film ? film->affiche : afficheFiche;
    if (!dossierAffiches.isEmpty() && !fichierAffiche.isEmpty()) {
        const FichiersExport::AfficheExport affiche =
            FichiersExport::AfficheExport::DuFichier(fichierAffiche);
        const QString chemin = QDir(dossierAffiches).filePath(FichiersExport::NomAffiche(id));
        const QFileInfo avant(chemin);
        const bool nouvelle = !avant.exists() && !avant.isSymLink();
        // None for a file that does not decode: as a row no image reader takes, it is no poster.
        const std::optional<FichiersExport::Erreur> e =
            affiche.Ecrire(chemin, p.reduireAffiches, p.largeurMax, p.hauteurMax);
        if (!e) {
            rapport.Message(lsExport::kAfficheIllisible().arg(titre()), Process::Alert);
        } else if (e->isEmpty()) {
            ++r.affiches;
            if (nouvelle)
                affichesCreees << chemin;
        } else if (!QFileInfo(dossierAffiches).isDir()) {
            // The poster folder went away: told once, and the other outputs go on.
            rapport.Message(
                lsExport::kEcritureImpossible().arg(dossierAffiches, lsExport::kCauseDossierAbsent()),
                Process::Error);
            dossierAffiches.clear();
        } else {
            erreurFilm(titre(), lsExport::kEcritureImpossible().arg(chemin, *e));
        }
    }
    if (mc && fiche) {
        const FichiersExport::AfficheExport affiche =
            p.mediaCenter.includePoster ? FichiersExport::AfficheExport::DuFichier(fichierAffiche)
                                        : FichiersExport::AfficheExport();
        if (p.mediaCenter.includePoster && !fichierAffiche.isEmpty() && !affiche.Presente())
            rapport.Message(lsExport::kAfficheIllisible().arg(titre()), Process::Alert);
        const ResultatMediaCenter m = ExporterFilmMediaCenter(*fiche, p.dossier, p.mediaCenter, &affiche);
        for (const QString& e : m.erreurs)
            erreurFilm(titre(), e);
        r.films += m.nfoEcrit ? 1 : 0;
        r.affiches += m.afficheEcrite ? 1 : 0;
        r.autresRemplaces += m.autresRemplaces;
        // A file kept counts once, however many films meet it.
        for (const QString& chemin : m.autresGardes) {
            const qsizetype avant = autresGardes.size();
            autresGardes.insert(chemin);
            r.autresGardes += autresGardes.size() - avant;
        }
    }
}

ExportEnCours::ExportEnCours(ParametresExport parametres, mrtDatabase& base, RapportTravail& rapport)
    : e_(std::make_unique<Etat>(std::move(parametres), base, rapport)) {}

ExportEnCours::~ExportEnCours() = default;

qint64 ExportEnCours::Total() const {
    return e_->ids.size();
}

qint64 ExportEnCours::Faits() const {
    return e_->fait;
}

const mrtDBRecord* ExportEnCours::DernierFilm() const {
    if (!e_->dernier && e_->dernierFilm) {
        mrtDBRecord& r = e_->dernier.emplace();
        r.SetValue(QStringLiteral("ID"), e_->dernierFilm->id);
        r.SetValue(QStringLiteral("TitreVF"),
                   QString::fromUtf8(e_->dernierFilm->Texte(ColonneFilm::TitreVF)));
        e_->afficheDerniere = e_->dernierFilm->affiche;
    }
    if (e_->dernier && !e_->afficheDerniere.isEmpty()) {
        const QImage affiche = FichiersExport::AfficheExport::DuFichier(e_->afficheDerniere).Image();
        if (!affiche.isNull())
            e_->dernier->SetValue(QStringLiteral("Affiche"), affiche);
        e_->afficheDerniere.clear();
    }
    return e_->dernier ? &*e_->dernier : nullptr;
}

const ResultatExport& ExportEnCours::Resultat() const {
    return e_->r;
}

bool ExportEnCours::Fini() const {
    return e_->r.arrete || e_->lectureRatee || e_->fait >= e_->ids.size();
}

bool ExportEnCours::LectureRatee() const {
    return e_->lectureRatee;
}

void ExportEnCours::Preparer() {
    Etat& e = *e_;
    const ParametresExport& p = e.p;
    if (p.etape == ParametresExport::Aucune)
        return;
    e.xml = p.etape == ParametresExport::XML;
    e.csv = p.etape == ParametresExport::CSV;
    e.mc = p.etape == ParametresExport::MediaCenter;

    if (p.films == ParametresExport::Films::Liste)
        e.ids = p.ids;
    else if (e.base.SelectID(p.recherche ? &*p.recherche : nullptr))
        e.ids = e.base.IDList();
    else {
        e.lectureRatee = true;
        e.rapport.Message(ErreurSQL(e.base), Process::Error);
    }

    const QDir dossier(p.dossier);
    if ((e.xml || e.csv) && !p.dossierAffiches.isEmpty()) {
        const QString chemin = dossier.filePath(p.dossierAffiches);
        errno = 0;
        if (QFileInfo(chemin).isDir() || ::mkdir(QFile::encodeName(chemin).constData(), 0777) == 0) {
            e.dossierAffiches = chemin;
        } else {
            // Why it could not be made: its folder refuses, a file has its name...
            const int systeme = errno;
            const QString cause =
                systeme == EEXIST
                    ? lsExport::kCausePasUnDossier()
                    : causeOuverture(chemin, systeme, QString::fromLocal8Bit(std::strerror(systeme)));
            e.rapport.Message(lsExport::kEcritureImpossible().arg(chemin, cause), Process::Error);
        }
    }
    if ((e.xml || e.csv) && !p.fichierFilms.isEmpty())
        e.films = std::make_unique<Sortie>(dossier.filePath(p.fichierFilms));
    if ((e.xml || e.csv) && !p.fichierEmprunts.isEmpty())
        e.emprunts = std::make_unique<Sortie>(dossier.filePath(p.fichierEmprunts));
    if (e.xml && e.films) {
        e.xmlFilms = std::make_unique<EcrivainXML>(e.films->Device());
        e.xmlFilms->Commencer(QStringLiteral("Marovinta_Films"));
    }
    if (e.xml && e.emprunts) {
        e.xmlEmprunts = std::make_unique<EcrivainXML>(e.emprunts->Device());
        e.xmlEmprunts->Commencer(QStringLiteral("Marovinta_Emprunts"));
    }
    if (e.csv && e.films)
        e.lignesCSV = std::make_unique<LignesFilmsCSV>(p.csv);
    if (e.csv && p.libellesCSV) {
        if (e.films)
            e.films->Ecrire(LigneEnteteFilmsCSV(p.csv));
        if (e.emprunts)
            e.emprunts->Ecrire(LigneEnteteEmpruntsCSV(p.csv));
    }
    e.avecAffiches = p.lireAffiches || !e.dossierAffiches.isEmpty() || (e.mc && p.mediaCenter.includePoster);
}

void ExportEnCours::Tranche(qint64 budgetMs) {
    Etat& e = *e_;
    e.montre.start();
    e.budgetMs = budgetMs;
    e.unFait = false;
    while (!Fini() && e.encoreUnFilm()) {
        if (e.enAttente.isEmpty()) {
            // Films go out as they are read while the slice lasts; the others wait.
            if (!e.lireMorceau())
                e.unFait = true;
            else if (e.enAttente.isEmpty() && e.suivant >= e.ids.size())
                break;
            continue;
        }
        e.unFait = true;
        Etat::Attente film = e.enAttente.takeFirst();
        const qint64 id = film.id;
        e.dernier.reset();
        e.dernierFilm.reset();
        e.afficheDerniere.clear();
        if (film.film || film.fiche) {
            e.exporter(id, film.film ? &*film.film : nullptr, film.fiche ? &*film.fiche : nullptr,
                       film.afficheFiche);
            e.dernierFilm = std::move(film.film);
            e.dernier = std::move(film.fiche);
            if (e.dernier)
                e.afficheDerniere = std::move(film.afficheFiche);
        } else {
            // The chunk was read: the film has no row (deleted meanwhile, by another user).
            e.rapport.Message(lsDBErreurs::kFilmAbsent().arg(QString::number(id)), Process::Error);
        }
        e.avancer();
    }
}

ResultatExport ExportEnCours::Terminer() {
    Etat& e = *e_;
    if (e.termine)
        return e.r;
    e.termine = true;
    // The files take their names now, also after a stop; a file not written does not count. Files of
    // films that could not all be read are given up.
    bool echec = false;
    auto terminer = [&e, &echec](Sortie* sortie, EcrivainXML* ecrivain, qint64& compteur) {
        if (!sortie)
            return;
        const bool ecrite = sortie->Ok();
        if (e.lectureRatee)
            sortie->Echec(lsExport::kCauseLectureRatee());
        if (ecrivain && sortie->Ok()) {
            ecrivain->Terminer();
            if (!ecrivain->Ok())
                sortie->EchecEcriture();
        }
        const QString erreur = sortie->Terminer();
        if (erreur.isEmpty())
            return;
        echec = true;
        if (!e.lectureRatee || !ecrite)
            SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") +
                              QFileInfo(sortie->Chemin()).fileName() + u'(' +
                              QString::number(sortie->Code()) + u')');
        e.rapport.Message(lsExport::kEcritureImpossible().arg(sortie->Chemin(), erreur), Process::Error);
        compteur = 0;
    };
    terminer(e.films.get(), e.xmlFilms.get(), e.r.films);
    terminer(e.emprunts.get(), e.xmlEmprunts.get(), e.r.emprunts);
    // A backup whose file failed, or whose films could not all be read, is no backup: what the run wrote
    // in the folder made for it goes, never what was there before; EnleverDossierVide then takes the
    // folders once empty.
    if ((echec || e.lectureRatee) && e.p.dossierCree) {
        for (const QString& affiche : std::as_const(e.affichesCreees))
            if (QFile::remove(affiche))
                --e.r.affiches;
        for (Sortie* sortie : {e.films.get(), e.emprunts.get()})
            if (sortie && sortie->Ok() && !sortie->Existait() && QFile::remove(sortie->Chemin())) {
                if (sortie == e.films.get())
                    e.r.films = 0;
                else
                    e.r.emprunts = 0;
            }
    }
    e.affichesCreees.clear();
    return e.r;
}

void ExportEnCours::Abandonner() {
    Etat& e = *e_;
    if (e.termine)
        return;
    e.termine = true;
    // The writers go before their devices; the files, given up, before their folder may go.
    e.xmlFilms.reset();
    e.xmlEmprunts.reset();
    e.films.reset();
    e.emprunts.reset();
    if (e.p.dossierCree)
        for (const QString& affiche : std::as_const(e.affichesCreees))
            QFile::remove(affiche);
    e.affichesCreees.clear();
}

ResultatExport ExporterFilms(const ParametresExport& parametres, mrtDatabase& base, RapportTravail& rapport) {
    ExportEnCours run(parametres, base, rapport);
    run.Preparer();
    while (!run.Fini())
        run.Tranche(-1);
    return run.Terminer();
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
    for (const QString& ligne : LignesFichiersDAutrui(r))
        rapport.Message(ligne, Process::Plain);
}

QStringList LignesFichiersDAutrui(const ResultatExport& r) {
    QStringList lignes;
    if (r.autresRemplaces > 0)
        lignes << Commun::LibelleDynamique(lsExport::kAutresRemplaces(), QString::number(r.autresRemplaces));
    if (r.autresGardes > 0)
        lignes << Commun::LibelleDynamique(lsExport::kAutresGardes(), QString::number(r.autresGardes));
    return lignes;
}

FichiersAutruiExport ChercherFichiersDAutrui(const ParametresExport& p, mrtDatabase& base) {
    FichiersAutruiExport r;
    if (p.etape != ParametresExport::MediaCenter)
        return r;
    const auto echec = [&r, &base] {
        r.lu = false;
        r.erreur = ErreurSQL(base);
        r.fichiers.clear();
        return r;
    };
    QList<qint64> ids = p.ids;
    if (p.films == ParametresExport::Films::Recherche) {
        if (!base.SelectID(p.recherche ? &*p.recherche : nullptr))
            return echec();
        ids = base.IDList();
    }
    // Each file once, however many films meet it (films linked to the same media).
    QSet<QString> vus;
    const auto ajouter = [&r, &vus](const QString& chemin) {
        const qsizetype avant = vus.size();
        vus.insert(chemin);
        if (vus.size() > avant)
            r.fichiers << chemin;
    };
    // The posters are read only for the films beside whose media a poster copy of another stands.
    QList<qint64> avecCopie;
    for (qsizetype i = 0; i < ids.size(); i += qMax(1, p.tailleLot)) {
        const bool lu = base.ReadFilmsChunk(
            ids.mid(i, qMax(1, p.tailleLot)), false,
            [&](qint64 id, const mrtDBRecord* film, const QByteArray&) {
                if (!film)
                    return;
                const QStringList sans = FichiersDAutrui(*film, p.dossier, p.mediaCenter, false);
                for (const QString& chemin : sans)
                    ajouter(chemin);
                if (FichiersDAutrui(*film, p.dossier, p.mediaCenter, true).size() > sans.size())
                    avecCopie << id;
            });
        if (!lu)
            return echec();
    }
    for (qsizetype i = 0; i < avecCopie.size(); i += qMax(1, p.tailleLot)) {
        const bool lu = base.ReadFilmsChunk(
            avecCopie.mid(i, qMax(1, p.tailleLot)), true,
            [&](qint64, const mrtDBRecord* film, const QByteArray& affiche) {
                // A film whose poster the run writes, told as the run tells it.
                if (!film || !FichiersExport::AfficheExport::DuFichier(affiche).Presente())
                    return;
                const QStringList avec = FichiersDAutrui(*film, p.dossier, p.mediaCenter, true);
                if (!avec.isEmpty())
                    ajouter(avec.last());
            });
        if (!lu)
            return echec();
    }
    return r;
}

FichiersAutruiExport ChercherFichiersDAutrui(const ParametresExport& p,
                                             const ParametresConnexion& connexion) {
    if (p.etape != ParametresExport::MediaCenter)
        return {};
    mrtDatabase base;
    base.SetWorkerConnection(true);
    if (!connexion.Connecter(base)) {
        FichiersAutruiExport r;
        r.lu = false;
        r.erreur = ErreurSQL(base);
        return r;
    }
    return ChercherFichiersDAutrui(p, base);
}

void EnleverDossierVide(const ParametresExport& p, RapportTravail& rapport) {
    // Each only while empty: rmdir never removes a folder that holds anything.
    if (!p.dossierCree || p.dossier.isEmpty() || !QFileInfo(p.dossier).isDir())
        return;
    const QDir dossier(p.dossier);
    if (!p.dossierAffiches.isEmpty() && Commun::NomFichierAutorise(p.dossierAffiches))
        dossier.rmdir(p.dossierAffiches);
    if (QDir().rmdir(p.dossier))
        rapport.Message(
            Commun::LibelleDynamique(lsExport::kDossierVideEnleve(), QDir::toNativeSeparators(p.dossier)),
            Process::Info);
}

void ExecuterExport(const ParametresExport& parametres, const ParametresConnexion& connexion,
                    RapportTravail& rapport) {
    ResultatExport r;
    if (parametres.etape != ParametresExport::Aucune) {
        RapportCompte compte(rapport);
        mrtDatabase* base = mrtThreadConnection(connexion, [&compte](const mrtDatabase& echec) {
            compte.Message(ErreurSQL(echec), Process::Error);
        });
        if (base)
            r = ExporterFilms(parametres, *base, compte);
        if (compte.erreurs > 0)
            EnleverDossierVide(parametres, rapport);
    }
    MessagesFinExport(r, parametres.etape != ParametresExport::Aucune ? parametres.etape : parametres.page,
                      rapport);
}

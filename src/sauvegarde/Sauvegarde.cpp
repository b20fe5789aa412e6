#include "sauvegarde/Sauvegarde.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsPrincipal.h"
#include "core/lsRechercheInternet.h"
#include "db/FilmRow.h"
#include "db/SqlOutils.h"
#include "db/mrtDatabase.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <vector>

QList<LigneSauvegarde> LignesSauvegarde::Copie() const {
    QMutexLocker l(&mutex_);
    return lignes_;
}

void LignesSauvegarde::Definir(QList<LigneSauvegarde> lignes) {
    QMutexLocker l(&mutex_);
    lignes_ = std::move(lignes);
}

qsizetype LignesSauvegarde::Nombre() const {
    QMutexLocker l(&mutex_);
    return lignes_.size();
}

void LignesSauvegarde::Modifier(qsizetype i, const std::function<void(LigneSauvegarde&)>& changement) {
    QMutexLocker l(&mutex_);
    if (i >= 0 && i < lignes_.size())
        changement(lignes_[i]);
}

QString RacineSauvegarde(const QString& profil, const QDateTime& moment) {
    return QStringLiteral("backup_") + Commun::CreerNomFichierAutorise(profil) + u'_' +
           SqlOutils::Horodatage(moment);
}

namespace {

// Films written per transaction, and read per statement (an engine walks a long list of parameters
// once per parameter).
constexpr qsizetype kLot = 2000;
constexpr qsizetype kLecture = 100;

// "SQL error(1045) <message>".
QString echecSQL(qint64 code, const QString& message) {
    return lsCommuns::kErreurSQL() + u'(' + QString::number(code) + QStringLiteral(") ") + message;
}

QString echecDetail(const QString& detail) {
    return lsPrincipal::kErreurLorsDeLaSauvegarde() + QStringLiteral(" - ") + detail;
}

// The stored text of a date read from the source, as the program writes dates.
QVariant valeurStockee(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0000-00-00");
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : QStringLiteral("0000-00-00 00:00:00");
    }
    default:
        return v;
    }
}

// A value ready to bind: texts already in UTF-8, so that the writer only hands bytes to the engine.
struct Valeur {
    enum class Type : char { Nul, Entier, Reel, Texte, Octets };
    Type type = Type::Nul;
    qint64 entier = 0;
    double reel = 0;
    QByteArray octets;

    static Valeur De(const QVariant& v) {
        Valeur r;
        if (v.isNull())
            return r;
        switch (v.typeId()) {
        case QMetaType::QString:
            r.type = Type::Texte;
            r.octets = static_cast<const QString*>(v.constData())->toUtf8();
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            r.type = Type::Texte;
            r.octets = valeurStockee(v).toString().toUtf8();
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            r.type = Type::Entier;
            r.entier = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            r.type = Type::Reel;
            r.reel = v.toDouble();
            break;
        case QMetaType::QByteArray:
            r.type = Type::Octets;
            r.octets = v.toByteArray();
            break;
        default:
            r.type = Type::Texte;
            r.octets = v.toString().toUtf8();
        }
        return r;
    }
    static Valeur Nombre(qint64 n) {
        Valeur r;
        r.type = Type::Entier;
        r.entier = n;
        return r;
    }
    static Valeur Texte(const QString& t) {
        Valeur r;
        r.type = Type::Texte;
        r.octets = t.toUtf8();
        return r;
    }
};
using Ligne = std::vector<Valeur>;

// The target: a bare handle on the new file, its statements prepared once.
class Cible {
public:
    explicit Cible(const QString& fichier) {
        if (sqlite3_open_v2(QFile::encodeName(fichier).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            echec();
    }
    ~Cible() {
        for (sqlite3_stmt* s : {film_, affiche_, pret_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Cible(const Cible&) = delete;
    Cible& operator=(const Cible&) = delete;

    bool Preparer(const QStringList& colonnesFilm) {
        QStringList marques(colonnesFilm.size(), QStringLiteral("?"));
        QStringList noms;
        for (const QString& c : colonnesFilm)
            noms << u'"' + c + u'"';
        return ok() &&
               preparer(QStringLiteral("INSERT INTO films (") + noms.join(u',') +
                            QStringLiteral(") VALUES (") + marques.join(u',') + u')',
                        &film_) &&
               preparer(QStringLiteral("INSERT INTO affiches (IDFilm, DateHeureMAJ, Type, Taille, Affiche) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        &affiche_) &&
               preparer(
                   QStringLiteral("INSERT INTO emprunteurs (IDFilm, DateHeureMAJ, Emprunteur, DateEmprunt, "
                                  "DateRetour) VALUES (?, ?, ?, ?, ?)"),
                   &pret_);
    }
    bool Executer(const char* sql) {
        return ok() && (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || echec());
    }
    // Inserts `tete` then `ligne`, the value at `remplace` (when not -1) of `ligne` being `par`; the new
    // row's ID, or -1.
    qint64 Inserer(sqlite3_stmt* s, std::initializer_list<const Valeur*> tete, const Ligne& ligne,
                   qsizetype remplace = -1, const Valeur* par = nullptr) {
        sqlite3_reset(s);
        int i = 1;
        for (const Valeur* v : tete)
            lier(s, i++, *v);
        for (qsizetype c = 0; c < qsizetype(ligne.size()); ++c)
            lier(s, i++, c == remplace ? *par : ligne[c]);
        if (sqlite3_step(s) != SQLITE_DONE) {
            echec();
            sqlite3_reset(s);
            return -1;
        }
        return sqlite3_last_insert_rowid(db_);
    }
    sqlite3_stmt* Film() const { return film_; }
    sqlite3_stmt* Affiche() const { return affiche_; }
    sqlite3_stmt* Pret() const { return pret_; }
    bool ok() const { return code_ == 0; }
    qint64 Code() const { return code_; }
    QString Message() const { return message_; }

private:
    bool preparer(const QString& sql, sqlite3_stmt** s) {
        return sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, s, nullptr) == SQLITE_OK || echec();
    }
    bool echec() {
        code_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        if (code_ == 0)
            code_ = SQLITE_ERROR;
        message_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        return false;
    }
    // Binds without copying: the values outlive the step.
    static void lier(sqlite3_stmt* s, int i, const Valeur& v) {
        switch (v.type) {
        case Valeur::Type::Nul:
            sqlite3_bind_null(s, i);
            return;
        case Valeur::Type::Entier:
            sqlite3_bind_int64(s, i, v.entier);
            return;
        case Valeur::Type::Reel:
            sqlite3_bind_double(s, i, v.reel);
            return;
        case Valeur::Type::Octets:
            sqlite3_bind_blob64(s, i, v.octets.constData(), sqlite3_uint64(v.octets.size()), SQLITE_STATIC);
            return;
        case Valeur::Type::Texte:
            sqlite3_bind_text64(s, i, v.octets.constData(), sqlite3_uint64(v.octets.size()), SQLITE_STATIC,
                                SQLITE_UTF8);
            return;
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* film_ = nullptr;
    sqlite3_stmt* affiche_ = nullptr;
    sqlite3_stmt* pret_ = nullptr;
    qint64 code_ = 0;
    QString message_;
};

// The rows of one chunk of films read from the source.
struct Lot {
    QList<qint64> ids;
    QHash<qint64, Ligne> films;
    QHash<qint64, QList<Ligne>> affiches; // Type, Taille, Affiche
    QHash<qint64, QList<Ligne>> prets;    // Emprunteur, DateEmprunt, DateRetour
};

// The chunks read and not yet written, at most a few; the reader waits while it is full.
class File {
public:
    void Deposer(Lot lot) {
        std::unique_lock l(mutex_);
        place_.wait(l, [this] { return lots_.size() < kEnAttente || arret_; });
        if (arret_)
            return;
        lots_.push_back(std::move(lot));
        pret_.notify_one();
    }
    // The next chunk; none once the reader has finished (or given up) and every chunk is taken.
    std::optional<Lot> Prendre() {
        std::unique_lock l(mutex_);
        pret_.wait(l, [this] { return !lots_.empty() || fin_ || abandon_; });
        if (abandon_ || lots_.empty())
            return std::nullopt;
        Lot lot = std::move(lots_.front());
        lots_.pop_front();
        place_.notify_one();
        return lot;
    }
    void Terminer() { fixer(fin_); }
    // The reader failed: what was read is not written.
    void Abandonner() { fixer(abandon_); }
    bool Abandonnee() const {
        std::lock_guard l(mutex_);
        return abandon_;
    }
    // The writer stopped (a stop asked, a failed write): the reader stops too.
    void Arreter() { fixer(arret_); }
    bool Arretee() const {
        std::lock_guard l(mutex_);
        return arret_;
    }

private:
    static constexpr size_t kEnAttente = 4;
    void fixer(bool& drapeau) {
        std::lock_guard l(mutex_);
        drapeau = true;
        pret_.notify_all();
        place_.notify_all();
    }
    mutable std::mutex mutex_;
    std::condition_variable pret_;
    std::condition_variable place_;
    std::deque<Lot> lots_;
    bool fin_ = false;
    bool abandon_ = false;
    bool arret_ = false;
};

class Source {
public:
    explicit Source(mrtDatabase& base)
        : base_(base), db_(QSqlDatabase::database(base.ConnectionName(), false)) {}

    // Reads the films `ids` with their posters and loans; false (code and message set) on failure.
    bool Lire(const QList<qint64>& ids, Lot& lot) {
        QStringList marques(ids.size(), QStringLiteral("?"));
        const QString dans = QStringLiteral(" IN (") + marques.join(u',') + u')';
        const QString idFilm = base_.ColonneSQL(QStringLiteral("IDFilm"));
        QStringList colonnes{base_.ColonneSQL(QStringLiteral("ID"))};
        for (const QString& c : FilmRow::Columns())
            colonnes << base_.ColonneSQL(c);
        const auto lire = [&](const QString& sql, const std::function<void(QSqlQuery&)>& ligne) {
            // The chunks but the last have the same size: each statement is prepared once.
            auto trouvee = requetes_.find(sql);
            if (trouvee == requetes_.end()) {
                QSqlQuery nouvelle(db_);
                nouvelle.setForwardOnly(true);
                if (!nouvelle.prepare(sql))
                    return echec(nouvelle.lastError());
                trouvee = requetes_.insert(sql, nouvelle);
            }
            QSqlQuery& q = *trouvee;
            for (int i = 0; i < ids.size(); ++i)
                q.bindValue(i, ids[i]);
            if (!q.exec())
                return echec(q.lastError());
            while (q.next())
                ligne(q);
            const bool ok = q.lastError().type() == QSqlError::NoError || echec(q.lastError());
            q.finish();
            return ok;
        };
        const int n = int(colonnes.size());
        return lire(QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + base_.TableSQL(QStringLiteral("films")) +
                        QStringLiteral(" WHERE ") + base_.ColonneSQL(QStringLiteral("ID")) + dans,
                    [&](QSqlQuery& q) {
                        Ligne valeurs;
                        valeurs.reserve(size_t(n - 1));
                        for (int i = 1; i < n; ++i)
                            valeurs.push_back(Valeur::De(q.value(i)));
                        lot.films.insert(q.value(0).toLongLong(), std::move(valeurs));
                    }) &&
               lire(QStringLiteral("SELECT ") + idFilm + QStringLiteral(", ") +
                        base_.ColonneSQL(QStringLiteral("Type")) + QStringLiteral(", ") +
                        base_.ColonneSQL(QStringLiteral("Taille")) + QStringLiteral(", ") +
                        base_.ColonneSQL(QStringLiteral("Affiche")) + QStringLiteral(" FROM ") +
                        base_.TableSQL(QStringLiteral("affiches")) + QStringLiteral(" WHERE ") + idFilm +
                        dans + QStringLiteral(" ORDER BY ") + base_.ColonneSQL(QStringLiteral("ID")),
                    [&](QSqlQuery& q) {
                        lot.affiches[q.value(0).toLongLong()]
                            << Ligne{Valeur::De(q.value(1)), Valeur::De(q.value(2)), Valeur::De(q.value(3))};
                    }) &&
               lire(QStringLiteral("SELECT ") + idFilm + QStringLiteral(", ") +
                        base_.ColonneSQL(QStringLiteral("Emprunteur")) + QStringLiteral(", ") +
                        base_.ColonneSQL(QStringLiteral("DateEmprunt")) + QStringLiteral(", ") +
                        base_.ColonneSQL(QStringLiteral("DateRetour")) + QStringLiteral(" FROM ") +
                        base_.TableSQL(QStringLiteral("emprunteurs")) + QStringLiteral(" WHERE ") + idFilm +
                        dans + QStringLiteral(" ORDER BY ") + base_.ColonneSQL(QStringLiteral("ID")),
                    [&](QSqlQuery& q) {
                        lot.prets[q.value(0).toLongLong()]
                            << Ligne{Valeur::De(q.value(1)), Valeur::De(q.value(2)), Valeur::De(q.value(3))};
                    });
    }
    qint64 Code() const { return code_; }
    QString Message() const { return message_; }

private:
    bool echec(const QSqlError& e) {
        code_ = SqlOutils::Code(e);
        if (code_ == 0)
            code_ = -1;
        message_ = SqlOutils::Message(e);
        return false;
    }

    mrtDatabase& base_;
    QSqlDatabase db_;
    QHash<QString, QSqlQuery> requetes_;
    qint64 code_ = 0;
    QString message_;
};

} // namespace

namespace {

// The writer's side: the chunks of `file` into the new file, kLot films per transaction.
ResultatCopie Ecrire(const QString& fichierCible, qint64 total, File& file,
                     const std::function<bool(qint64, qint64)>& avancer) {
    ResultatCopie r;
    Cible cible(fichierCible);
    const QStringList& colonnes = FilmRow::Columns();
    const qsizetype miseAJour = colonnes.indexOf(QLatin1String("DateHeureMAJ"));
    const auto echec = [&](ResultatCopie::Etat etat) {
        file.Arreter();
        r.etat = etat;
        if (etat == ResultatCopie::Etat::EchecCible) {
            r.code = cible.Code();
            r.message = cible.Message();
        }
        return r;
    };
    if (!cible.Preparer(colonnes) || !cible.Executer("BEGIN"))
        return echec(ResultatCopie::Etat::EchecCible);
    qint64 n = 0;
    qint64 dansTransaction = 0;
    while (std::optional<Lot> lot = file.Prendre()) {
        const Valeur stamp = Valeur::Texte(FilmRow::Stamp());
        for (const qint64 id : std::as_const(lot->ids)) {
            const auto film = lot->films.constFind(id);
            if (film == lot->films.constEnd()) {
                ++n; // deleted since the selection
                continue;
            }
            const qint64 nouveau = cible.Inserer(cible.Film(), {}, *film, miseAJour, &stamp);
            if (nouveau < 0)
                return echec(ResultatCopie::Etat::EchecCible);
            const Valeur idFilm = Valeur::Nombre(nouveau);
            for (const Ligne& a : lot->affiches.value(id))
                if (cible.Inserer(cible.Affiche(), {&idFilm, &stamp}, a) < 0)
                    return echec(ResultatCopie::Etat::EchecCible);
            for (const Ligne& p : lot->prets.value(id))
                if (cible.Inserer(cible.Pret(), {&idFilm, &stamp}, p) < 0)
                    return echec(ResultatCopie::Etat::EchecCible);
            ++dansTransaction;
            if (avancer && !avancer(++n, total))
                return echec(ResultatCopie::Etat::Arretee);
        }
        if (dansTransaction >= kLot) {
            if (!cible.Executer("COMMIT") || !cible.Executer("BEGIN"))
                return echec(ResultatCopie::Etat::EchecCible);
            dansTransaction = 0;
        }
    }
    // A reader that gave up leaves the file to be removed; nothing more is committed.
    if (file.Abandonnee())
        return r;
    if (!cible.Executer("COMMIT"))
        return echec(ResultatCopie::Etat::EchecCible);
    return r;
}

} // namespace

ResultatCopie CopierFilms(mrtDatabase& source, const QList<qint64>& ids, const QString& fichierCible,
                          const std::function<bool(qint64, qint64)>& avancer) {
    // This thread reads the source by chunks while a writer thread fills the target, a few chunks
    // apart: the reads (a server's replies) and the writes overlap.
    File file;
    ResultatCopie ecriture;
    std::thread ecrivain([&] { ecriture = Ecrire(fichierCible, ids.size(), file, avancer); });
    ResultatCopie r;
    Source lecteur(source);
    for (qsizetype debut = 0; debut < ids.size() && !file.Arretee(); debut += kLecture) {
        Lot lot;
        lot.ids = ids.mid(debut, kLecture);
        if (!lecteur.Lire(lot.ids, lot)) {
            r.etat = ResultatCopie::Etat::EchecSource;
            r.code = lecteur.Code();
            r.message = lecteur.Message();
            file.Abandonner();
            break;
        }
        file.Deposer(std::move(lot));
    }
    file.Terminer();
    ecrivain.join();
    return r.etat == ResultatCopie::Etat::Copie ? ecriture : r;
}

namespace {

// What happened to one profile.
struct Issue {
    bool ok = false;
    bool arret = false;
    QString comment;
};

Issue sauvegarderSQLite(const ProfilASauvegarder& p, const QString& dossier) {
    const QString fichier = p.connexion.fichier;
    if (fichier.trimmed().isEmpty() || !QFileInfo(fichier).isFile())
        return {false, false, lsPrincipal::kErreurBackupBaseOriginaleIntrouvable()};
    const QString copie = mrtDatabase::BackupSQLiteDatabase(fichier, dossier, p.profil);
    if (copie.isEmpty())
        return {false, false, lsPrincipal::kErreurLorsDeLaSauvegarde()};
    return {true, false, lsExporter::kSauvegarde() + QStringLiteral(" -> ") + copie};
}

Issue sauvegarderMySQL(const ProfilASauvegarder& p, const QString& dossier, qsizetype ligne,
                       LignesSauvegarde& lignes, RapportTravail& rapport) {
    mrtDatabase source;
    if (!p.connexion.Connecter(source))
        return {false, false, echecSQL(source.errorCode(), source.errorMessage())};
    const QDir d(dossier);
    if (!d.exists())
        return {false, false, echecDetail(lsCommuns::kFichierIntrouvable())};
    const QString chemin =
        SqlOutils::CheminNumerote(d, RacineSauvegarde(p.profil, QDateTime::currentDateTime()));
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(chemin, code, message);
    if (code != 0) {
        if (QFileInfo(chemin).size() == 0)
            QFile::remove(chemin);
        return {false, false, echecDetail(message)};
    }
    // Whatever the copy left is removed unless it is complete.
    const auto echec = [&chemin](Issue issue) {
        QFile::remove(chemin);
        return issue;
    };
    if (!source.SelectID(nullptr))
        return echec({false, false, echecSQL(source.errorCode(), source.errorMessage())});
    const QList<qint64> ids = source.IDList();
    const qint64 total = ids.size();
    const QString etat = p.profil + QStringLiteral(" - ");
    rapport.Progression(0, total, etat + QStringLiteral("0/") + QString::number(total));
    const ResultatCopie r = CopierFilms(source, ids, chemin, [&](qint64 n, qint64 N) {
        const QString compte = QString::number(n) + u'/' + QString::number(N);
        rapport.Progression(n, N, etat + compte);
        lignes.Modifier(ligne, [&compte](LigneSauvegarde& l) { l.comment = compte; });
        return !rapport.ArretDemande();
    });
    switch (r.etat) {
    case ResultatCopie::Etat::Copie:
        return {true, false,
                lsExporter::kSauvegarde() + QStringLiteral(" -> ") + QFileInfo(chemin).fileName()};
    case ResultatCopie::Etat::Arretee:
        return echec({false, true, lsRechercheInternet::kTraitementInterrompu()});
    case ResultatCopie::Etat::EchecSource:
    case ResultatCopie::Etat::EchecCible:
        break;
    }
    return echec({false, false, echecSQL(r.code, r.message)});
}

} // namespace

void SauvegarderProfils(const OptionsSauvegarde& options, const QList<ProfilASauvegarder>& profils,
                        LignesSauvegarde& lignes, RapportTravail& rapport) {
    if (options.dossier.isEmpty()) {
        for (qsizetype i = 0; i < lignes.Nombre(); ++i)
            lignes.Modifier(
                i, [](LigneSauvegarde& l) { l.comment = lsRechercheInternet::kTraitementInterrompu(); });
        return;
    }
    const QString stocke = options.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString affiche =
        Commun::ConversionDateHeure(stocke, QStringLiteral("SQL2UI"), options.formatDates);
    rapport.Progression(0, std::max<qsizetype>(profils.size() - 1, 0), QString());
    for (qsizetype i = 0; i < profils.size(); ++i) {
        if (rapport.ArretDemande())
            return;
        const ProfilASauvegarder& p = profils[i];
        const bool sqlite = p.connexion.type.compare(QLatin1String("LocalSQL"), Qt::CaseInsensitive) == 0;
        const Issue issue = sqlite ? sauvegarderSQLite(p, options.dossier)
                                   : sauvegarderMySQL(p, options.dossier, i, lignes, rapport);
        lignes.Modifier(i, [&](LigneSauvegarde& l) {
            l.comment = issue.comment;
            l.error = !issue.ok;
            l.sauvegarde = issue.ok;
            if (issue.ok)
                l.date = affiche;
        });
        if (issue.arret)
            return;
    }
}

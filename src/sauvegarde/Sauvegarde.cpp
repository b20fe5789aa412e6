#include "sauvegarde/Sauvegarde.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsPrincipal.h"
#include "core/lsRechercheInternet.h"
#include "db/ErreurEcriture.h"
#include "db/FilmRow.h"
#include "db/SQLiteNatif.h"
#include "db/SchemaSQL.h"
#include "db/SqlOutils.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDatabase.h"
#include "process/RapportTravail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

bool LignesSauvegarde::ToutesSauvegardees() const {
    QMutexLocker l(&mutex_);
    return std::all_of(lignes_.cbegin(), lignes_.cend(),
                       [](const LigneSauvegarde& ligne) { return ligne.sauvegarde; });
}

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
    return SqlOutils::RacineSauvegarde(profil, moment);
}

namespace {

// Films written per transaction, and read per statement (an engine walks a long list of parameters
// once per parameter).
constexpr qsizetype kLot = 2000;
constexpr qsizetype kLecture = 100;
// The room a chunk's bytes keep from one chunk to the next.
constexpr size_t kGardeOctets = size_t(32) << 20;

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
    case QMetaType::QDateTime:
        return SqlOutils::TexteMoment(v.toDateTime());
    default:
        return v;
    }
}

// A value ready to bind; texts and bytes lie in their chunk's buffer, already in UTF-8.
struct Valeur {
    enum class Type : char { Nul, Entier, Reel, Texte, Octets };
    Type type = Type::Nul;
    union {
        qint64 entier = 0;
        double reel;
        qsizetype debut; // in the chunk's buffer
    };
    qsizetype taille = 0;
};

// A row of a chunk: its film's ID in the source and its first value.
struct Rang {
    qint64 id = 0;
    qsizetype premier = 0;
    bool operator<(const Rang& autre) const { return id < autre.id; }
};

// The rows of one chunk of films read from the source: their values, and the bytes of their texts
// side by side in one buffer, so that a chunk costs a few allocations however many values it holds.
// A chunk taken by the writer comes back emptied to the reader, its room kept.
struct Lot {
    QList<qint64> ids;
    std::string octets;
    std::vector<Valeur> valeurs;
    std::vector<Rang> films;    // by ID; every column but the ID and the update stamp
    std::vector<Rang> affiches; // by film, then poster ID: Type, Taille, Affiche
    std::vector<Rang> prets;    // by film, then loan ID: Emprunteur, DateEmprunt, DateRetour; every loan
                                // of the source lies in one chunk of its own

    void Vider() {
        ids.clear();
        // A chunk of large posters does not keep its room for the chunks after it.
        if (octets.capacity() > kGardeOctets)
            std::string().swap(octets);
        octets.clear();
        valeurs.clear();
        films.clear();
        affiches.clear();
        prets.clear();
    }
    // Adds `v` as read from a column; bytes are bound as text when `texte`.
    void Ajouter(const QVariant& v, bool texte) {
        Valeur& r = valeurs.emplace_back();
        if (v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            octets_(*static_cast<const QByteArray*>(v.constData()),
                    texte ? Valeur::Type::Texte : Valeur::Type::Octets);
            return;
        case QMetaType::QString:
            octets_(static_cast<const QString*>(v.constData())->toUtf8(), Valeur::Type::Texte);
            return;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            octets_(valeurStockee(v).toString().toUtf8(), Valeur::Type::Texte);
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            r.type = Valeur::Type::Entier;
            r.entier = v.toLongLong();
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            r.type = Valeur::Type::Reel;
            r.reel = v.toDouble();
            return;
        default:
            octets_(v.toString().toUtf8(), Valeur::Type::Texte);
        }
    }
    const Rang* Film(qint64 id) const {
        const auto f = std::lower_bound(films.begin(), films.end(), Rang{id});
        return f != films.end() && f->id == id ? &*f : nullptr;
    }

private:
    void octets_(const QByteArray& b, Valeur::Type type) {
        Valeur& r = valeurs.back();
        r.type = type;
        r.debut = qsizetype(octets.size());
        r.taille = b.size();
        octets.append(b.constData(), size_t(b.size()));
    }
};

// The target: a bare handle on the new file, its statements prepared once. The writer's thread alone
// uses it: it takes no lock.
class Cible {
public:
    explicit Cible(const QString& fichier) {
        if (sqlite3_open_v2(QFile::encodeName(fichier).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            echec();
            return;
        }
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            synchro_ = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    ~Cible() {
        for (sqlite3_stmt* s : {film_, affiche_, pret_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    Cible(const Cible&) = delete;
    Cible& operator=(const Cible&) = delete;

    // The film statement takes the update stamp, then `colonnesFilm`.
    bool Preparer(const QStringList& colonnesFilm) {
        QString noms = QStringLiteral("\"DateHeureMAJ\"");
        for (const QString& c : colonnesFilm)
            noms += QStringLiteral(",\"") + c + u'"';
        return ok() &&
               preparer(QStringLiteral("INSERT INTO films (") + noms + QStringLiteral(") VALUES (?") +
                            QStringLiteral(",?").repeated(colonnesFilm.size()) + u')',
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
    // Begins a transaction. Only the last one waits for the disk, whose sync then takes in the whole
    // file: a copy cut before its end is not a backup, whatever its earlier transactions hold.
    bool Commencer(bool derniere) {
        const QByteArray synchro = "PRAGMA synchronous = " + QByteArray::number(derniere ? synchro_ : 0);
        return Executer(synchro.constData()) && Executer("BEGIN");
    }
    // Inserts the row of `tete` then the `nombre` values of `lot` from `premier`; the new row's ID, or -1.
    qint64 Inserer(sqlite3_stmt* s, std::initializer_list<Valeur> tete, const QByteArray& texteTete,
                   const Lot& lot, qsizetype premier, qsizetype nombre) {
        sqlite3_reset(s);
        int i = 1;
        for (const Valeur& v : tete)
            lier(s, i++, v, texteTete.constData());
        const char* octets = lot.octets.data();
        for (qsizetype c = premier; c < premier + nombre; ++c)
            lier(s, i++, lot.valeurs[size_t(c)], octets);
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
        message_ = SQLiteNatif::MessageMoteur(db_);
        return false;
    }
    // Binds without copying: the bytes from `octets` outlive the step.
    static void lier(sqlite3_stmt* s, int i, const Valeur& v, const char* octets) {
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
            sqlite3_bind_blob64(s, i, octets + v.debut, sqlite3_uint64(v.taille), SQLITE_STATIC);
            return;
        case Valeur::Type::Texte:
            sqlite3_bind_text64(s, i, octets + v.debut, sqlite3_uint64(v.taille), SQLITE_STATIC, SQLITE_UTF8);
            return;
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* film_ = nullptr;
    sqlite3_stmt* affiche_ = nullptr;
    sqlite3_stmt* pret_ = nullptr;
    int synchro_ = 2; // the engine's level, FULL unless built otherwise
    qint64 code_ = 0;
    QString message_;
};

// The chunks read and not yet written, at most a few; the reader waits while it is full. The
// writer hands the chunks it is done with back to the reader.
class File {
public:
    void Deposer(std::unique_ptr<Lot> lot) {
        std::unique_lock l(mutex_);
        place_.wait(l, [this] { return lots_.size() < kEnAttente || arret_; });
        if (arret_)
            return;
        lots_.push_back(std::move(lot));
        pret_.notify_one();
    }
    // The next chunk; none once the reader has finished (or given up) and every chunk is taken.
    std::unique_ptr<Lot> Prendre() {
        std::unique_lock l(mutex_);
        pret_.wait(l, [this] { return !lots_.empty() || fin_ || abandon_; });
        if (abandon_ || lots_.empty())
            return nullptr;
        std::unique_ptr<Lot> lot = std::move(lots_.front());
        lots_.pop_front();
        place_.notify_one();
        return lot;
    }
    void Rendre(std::unique_ptr<Lot> lot) {
        lot->Vider();
        std::lock_guard l(mutex_);
        vides_.push_back(std::move(lot));
    }
    // An emptied chunk to fill.
    std::unique_ptr<Lot> Vide() {
        std::lock_guard l(mutex_);
        if (vides_.empty())
            return std::make_unique<Lot>();
        std::unique_ptr<Lot> lot = std::move(vides_.back());
        vides_.pop_back();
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
    std::deque<std::unique_ptr<Lot>> lots_;
    std::vector<std::unique_ptr<Lot>> vides_;
    bool fin_ = false;
    bool abandon_ = false;
    bool arret_ = false;
};

// A column to read: its expression, and whether its bytes are a text.
struct ColonneLue {
    QString sql;
    bool texte = false;
};

class Source {
public:
    explicit Source(mrtDatabase& base)
        : base_(base), db_(QSqlDatabase::database(base.ConnectionName(), false)) {
        const QList<SchemaSQL::Table>& tables = SchemaSQL::Tables();
        const auto colonnes = [&](const SchemaSQL::Table& table, const QStringList& noms) {
            QList<ColonneLue> l;
            for (const QString& nom : noms)
                for (const SchemaSQL::Colonne& c : table.colonnes)
                    if (c.nom == nom)
                        l << lue(c);
            return l;
        };
        film_ = colonnes(tables[0], ColonnesFilm());
        pret_ = colonnes(tables[1], {QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt"),
                                     QStringLiteral("DateRetour")});
        affiche_ = colonnes(tables[2],
                            {QStringLiteral("Type"), QStringLiteral("Taille"), QStringLiteral("Affiche")});
    }

    // The film columns read, in the order of their values: every one but the ID and the update stamp.
    static QStringList ColonnesFilm() {
        QStringList l;
        for (const QString& c : FilmRow::Columns())
            if (c != QLatin1String("DateHeureMAJ"))
                l << c;
        return l;
    }

    // Reads the films `lot.ids` with their posters; false (code and message set) on failure.
    bool Lire(Lot& lot) {
        const QString dans =
            QStringLiteral(" IN (?") + QStringLiteral(",?").repeated(lot.ids.size() - 1) + u')';
        const QString id = base_.ColonneSQL(QStringLiteral("ID"));
        const QString idFilm = base_.ColonneSQL(QStringLiteral("IDFilm"));
        return lire(lot, lot.ids, id, film_,
                    base_.TableSQL(QStringLiteral("films")) + QStringLiteral(" WHERE ") + id + dans,
                    lot.films) &&
               lire(lot, lot.ids, idFilm, affiche_,
                    base_.TableSQL(QStringLiteral("affiches")) + QStringLiteral(" WHERE ") + idFilm + dans +
                        QStringLiteral(" ORDER BY ") + id,
                    lot.affiches);
    }
    // Reads every loan, small rows, at once; false (code and message set) on failure.
    bool LirePrets(Lot& lot) {
        return lire(lot, {}, base_.ColonneSQL(QStringLiteral("IDFilm")), pret_,
                    base_.TableSQL(QStringLiteral("emprunteurs")) + QStringLiteral(" ORDER BY ") +
                        base_.ColonneSQL(QStringLiteral("ID")),
                    lot.prets);
    }
    qint64 Code() const { return code_; }
    QString Message() const { return message_; }

private:
    // Adds to `rangs` and `lot` the rows of "SELECT <tete>, <colonnes> FROM <suite>" with `parametres`,
    // by `tete`; the rows of the same `tete` keep their order.
    bool lire(Lot& lot, const QList<qint64>& parametres, const QString& tete,
              const QList<ColonneLue>& colonnes, const QString& suite, std::vector<Rang>& rangs) {
        QString sql = QStringLiteral("SELECT ") + tete;
        for (const ColonneLue& c : colonnes)
            sql += QStringLiteral(", ") + c.sql;
        sql += QStringLiteral(" FROM ") + suite;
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
        for (int i = 0; i < parametres.size(); ++i)
            q.bindValue(i, parametres[i]);
        if (!q.exec())
            return echec(q.lastError());
        const int n = int(colonnes.size());
        while (q.next()) {
            rangs.push_back({q.value(0).toLongLong(), qsizetype(lot.valeurs.size())});
            for (int i = 0; i < n; ++i)
                lot.Ajouter(q.value(i + 1), colonnes[i].texte);
        }
        const bool ok = q.lastError().type() == QSqlError::NoError || echec(q.lastError());
        q.finish();
        std::stable_sort(rangs.begin(), rangs.end());
        return ok;
    }
    // A text column is read as its UTF-8 bytes: the driver hands them over as they come, where a text
    // would be decoded, then encoded again for the target. SQLite stores dates as texts too, where
    // MySQL gives them as dates.
    ColonneLue lue(const SchemaSQL::Colonne& c) const {
        const QString nom = base_.ColonneSQL(c.nom);
        const auto type = [&c](const char* debut) {
            return c.sqlite.startsWith(QLatin1String(debut), Qt::CaseInsensitive);
        };
        if (base_.IsSQLite())
            return type("varchar") || type("text") || type("date")
                       ? ColonneLue{QStringLiteral("CAST(") + nom + QStringLiteral(" AS BLOB)"), true}
                       : ColonneLue{nom, false};
        return type("varchar") || type("text") ? ColonneLue{QStringLiteral("CAST(CONVERT(") + nom +
                                                                QStringLiteral(" USING utf8mb4) AS BINARY)"),
                                                            true}
                                               : ColonneLue{nom, false};
    }
    bool echec(const QSqlError& e) {
        code_ = SqlOutils::Code(e);
        if (code_ == 0)
            code_ = -1;
        message_ = SqlOutils::Message(e);
        return false;
    }

    mrtDatabase& base_;
    QSqlDatabase db_;
    QList<ColonneLue> film_;
    QList<ColonneLue> affiche_;
    QList<ColonneLue> pret_;
    QHash<QString, QSqlQuery> requetes_;
    qint64 code_ = 0;
    QString message_;
};

// The writer's side: the chunks of `file` into the new file, kLot films per transaction (or a chunk
// more).
ResultatCopie Ecrire(const QString& fichierCible, qint64 total, File& file, const Lot& prets,
                     const std::function<bool(qint64, qint64)>& avancer) {
    ResultatCopie r;
    Cible cible(fichierCible);
    const auto echec = [&](ResultatCopie::Etat etat) {
        file.Arreter();
        r.etat = etat;
        if (etat == ResultatCopie::Etat::EchecCible) {
            r.code = cible.Code();
            r.message = cible.Message();
        }
        return r;
    };
    const qsizetype nFilm = Source::ColonnesFilm().size();
    if (!cible.Preparer(Source::ColonnesFilm()) || !cible.Commencer(total <= kLot))
        return echec(ResultatCopie::Etat::EchecCible);
    qint64 n = 0;
    qint64 dansTransaction = 0;
    while (std::unique_ptr<Lot> lot = file.Prendre()) {
        const QByteArray stampTexte = FilmRow::Stamp().toUtf8();
        Valeur stamp;
        stamp.type = Valeur::Type::Texte;
        stamp.debut = 0;
        stamp.taille = stampTexte.size();
        // The rows of `rangs` that belong to the film `id`.
        const auto duFilm = [](const std::vector<Rang>& rangs, qint64 id) {
            return std::equal_range(rangs.begin(), rangs.end(), Rang{id});
        };
        for (const qint64 id : std::as_const(lot->ids)) {
            // Films passed over count too: a transaction begun with more than kLot films to go always
            // commits before the end, and the last one, which syncs, holds the last film.
            ++dansTransaction;
            const Rang* film = lot->Film(id);
            if (!film) {
                ++n; // deleted since the selection
                continue;
            }
            const qint64 nouveau =
                cible.Inserer(cible.Film(), {stamp}, stampTexte, *lot, film->premier, nFilm);
            if (nouveau < 0)
                return echec(ResultatCopie::Etat::EchecCible);
            Valeur idFilm;
            idFilm.type = Valeur::Type::Entier;
            idFilm.entier = nouveau;
            for (auto [a, fin] = duFilm(lot->affiches, id); a != fin; ++a)
                if (cible.Inserer(cible.Affiche(), {idFilm, stamp}, stampTexte, *lot, a->premier, 3) < 0)
                    return echec(ResultatCopie::Etat::EchecCible);
            for (auto [p, fin] = duFilm(prets.prets, id); p != fin; ++p)
                if (cible.Inserer(cible.Pret(), {idFilm, stamp}, stampTexte, prets, p->premier, 3) < 0)
                    return echec(ResultatCopie::Etat::EchecCible);
            if (avancer && !avancer(++n, total))
                return echec(ResultatCopie::Etat::Arretee);
        }
        file.Rendre(std::move(lot));
        if (dansTransaction >= kLot) {
            if (!cible.Executer("COMMIT") || !cible.Commencer(total - n <= kLot))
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
    ResultatCopie r;
    Source lecteur(source);
    Lot prets;
    if (!lecteur.LirePrets(prets)) {
        r.etat = ResultatCopie::Etat::EchecSource;
        r.code = lecteur.Code();
        r.message = lecteur.Message();
        return r;
    }
    File file;
    ResultatCopie ecriture;
    std::thread ecrivain([&] { ecriture = Ecrire(fichierCible, ids.size(), file, prets, avancer); });
    for (qsizetype debut = 0; debut < ids.size() && !file.Arretee(); debut += kLecture) {
        std::unique_ptr<Lot> lot = file.Vide();
        lot->ids = ids.mid(debut, kLecture);
        if (!lecteur.Lire(*lot)) {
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
    QString erreur;
    const QString copie =
        mrtDatabase::BackupSQLiteDatabase(fichier, dossier, p.profil, QDateTime::currentDateTime(), &erreur);
    if (copie.isEmpty())
        return {false, false, echecDetail(erreur)};
    return {true, false, lsExporter::kSauvegarde() + QStringLiteral(" -> ") + copie};
}

Issue sauvegarderMySQL(const ProfilASauvegarder& p, const QString& dossier, qsizetype ligne,
                       LignesSauvegarde& lignes, RapportTravail& rapport) {
    mrtDatabase source;
    if (!p.connexion.Connecter(source)) {
        if (const std::optional<ErreurEcriture> e = ErreurConnexionMySQL(source))
            return {false, false, echecDetail(e->detail)};
        return {false, false, echecDetail(echecSQL(source.errorCode(), source.errorMessage()))};
    }
    const QDir d(dossier);
    if (!d.exists())
        return {false, false,
                echecDetail(Commun::LibelleDynamique(lsDBErreurs::kDossierIntrouvable(),
                                                     QDir::toNativeSeparators(dossier)))};
    const QString chemin =
        SqlOutils::CheminNumerote(d, RacineSauvegarde(p.profil, QDateTime::currentDateTime()));
    // The file is built under a hidden name and named only once complete; otherwise it is removed.
    SQLiteNatif::FichierProvisoire provisoire(chemin);
    if (provisoire.Chemin().isEmpty())
        return {false, false, echecDetail(provisoire.Erreur())};
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(provisoire.Chemin(), code, message);
    if (code != 0)
        return {false, false, echecDetail(message)};
    // Every read of the copy sees the collection as it was when the copy began, whatever another session
    // writes meanwhile: a film returned then is copied still lent, with its loan still open. Tables without
    // transactions (MyISAM) are read as they come. The connection ends the read when it closes.
    {
        QSqlQuery q(QSqlDatabase::database(source.ConnectionName(), false));
        if (!q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")) ||
            !q.exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT")))
            return {false, false,
                    echecDetail(echecSQL(q.lastError().nativeErrorCode().toLongLong(),
                                         q.lastError().databaseText()))};
    }
    if (!source.SelectID(nullptr))
        return {false, false, echecDetail(echecSQL(source.errorCode(), source.errorMessage()))};
    const QList<qint64> ids = source.IDList();
    const qint64 total = ids.size();
    const QString etat = p.profil + QStringLiteral(" - ");
    rapport.Progression(0, total, etat + QStringLiteral("0/") + QString::number(total));
    const ResultatCopie r = CopierFilms(source, ids, provisoire.Chemin(), [&](qint64 n, qint64 N) {
        const QString compte = QString::number(n) + u'/' + QString::number(N);
        rapport.Progression(n, N, etat + compte);
        lignes.Modifier(ligne, [&compte](LigneSauvegarde& l) { l.comment = compte; });
        return !rapport.ArretDemande();
    });
    switch (r.etat) {
    case ResultatCopie::Etat::Copie:
        if (!provisoire.Publier())
            return {false, false, echecDetail(provisoire.Erreur())};
        return {true, false,
                lsExporter::kSauvegarde() + QStringLiteral(" -> ") + QFileInfo(chemin).fileName()};
    case ResultatCopie::Etat::Arretee:
        return {false, true, lsRechercheInternet::kTraitementInterrompu()};
    case ResultatCopie::Etat::EchecSource:
    case ResultatCopie::Etat::EchecCible:
        break;
    }
    return {false, false, echecDetail(echecSQL(r.code, r.message))};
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
    // Stopped: the profiles from `premier` on say they were not backed up.
    const auto nonSauvegardes = [&](qsizetype premier) {
        for (qsizetype j = premier; j < profils.size(); ++j)
            lignes.Modifier(j, [](LigneSauvegarde& l) {
                l.comment = lsRechercheInternet::kTraitementInterrompu();
                l.error = true;
            });
    };
    for (qsizetype i = 0; i < profils.size(); ++i) {
        if (rapport.ArretDemande())
            return nonSauvegardes(i);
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
            return nonSauvegardes(i + 1);
    }
}

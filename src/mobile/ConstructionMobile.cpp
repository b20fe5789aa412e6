#include "mobile/ConstructionMobile.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/lsCommuns.h"
#include "db/mrtDBBorrower.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"

#include "core/CommunNombres.h"
#include "core/SautsDeLigne.h"
#include "db/FilmRow.h"
#include "db/SQLiteNatif.h"
#include "db/lsmrtDB.h"
#include "mobile/TextesVoisinsMobile.h"
#include "mobile/lsMobile.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <sqlite3.h>

ConstructionMobile::ConstructionMobile() = default;
ConstructionMobile::~ConstructionMobile() {
    abandonner();
}

QString ConstructionMobile::FichierEnCours() const {
    return nouveau_ ? nouveau_->Chemin() : QString();
}

void ConstructionMobile::abandonner() {
    // The connection closes first: removing the hidden file closes its lock's descriptor, which would
    // drop the engine's own locks on the file.
    destDB.reset();
    nouveau_.reset();
}

bool ConstructionMobile::remplacer() {
    destDB.reset();
    const bool remplace = nouveau_ && nouveau_->Remplacer();
    if (!remplace)
        erreur_ = Erreur{-1, TextesVoisinsMobile::ErreurExportation(),
                         Commun::LibelleDynamique(lsMobile::kCopieImpossible(), fichier_,
                                                  nouveau_ ? nouveau_->Erreur() : QString())};
    nouveau_.reset();
    return remplace;
}

namespace {

// SQLite's primary result codes of a file that could not be made or written.
bool EchecDeFichier(qint64 code) {
    const qint64 primaire = code & 0xff;
    return primaire == SQLITE_FULL || primaire == SQLITE_IOERR || primaire == SQLITE_CANTOPEN ||
           primaire == SQLITE_READONLY;
}

} // namespace

std::optional<ConstructionMobile::Erreur> ConstructionMobile::echecFichier(qint64 code,
                                                                           const QString& message) const {
    if (!EchecDeFichier(code))
        return std::nullopt;
    return Erreur{code, TextesVoisinsMobile::ErreurExportation(),
                  Commun::LibelleDynamique(lsMobile::kCopieImpossible(), fichier_, message)};
}

ConstructionMobile::Erreur ConstructionMobile::echecDestination(qint64 code, const QString& message) const {
    if (const std::optional<Erreur> fichier = echecFichier(code, message))
        return *fichier;
    return Erreur{code, lsCommuns::kErreurSQL(),
                  lsCommuns::kMessageSQL() + QStringLiteral(" : \r") + message};
}

namespace {

// The films read by one statement per table, fewer when their posters would hold more memory.
constexpr qsizetype kFilmsParLecture = 64;
constexpr qint64 kOctetsAffichesParLecture = 64 * 1024 * 1024;

bool SansDate(const QString& date) {
    return date.isEmpty() || date.left(10) == QLatin1String("0000-00-00");
}

// What a films column's stored value becomes in the copy, as a record read then a record write make it
// (the texts, names included, as they are stored).
enum class Sorte { MiseAJour, Entier, Prix, Drapeau, Date, Texte };

Sorte SorteDe(const QString& c) {
    if (c == u"DateHeureMAJ")
        return Sorte::MiseAJour;
    if (c == u"Duree" || c == u"Note" || c == u"NombreSupport")
        return Sorte::Entier;
    if (c == u"EntreePrix" || c == u"SortiePrix")
        return Sorte::Prix;
    if (c == u"PretEnCours" || c == u"FilmVu" || c == u"Sortie")
        return Sorte::Drapeau;
    if (c == u"EntreeDate" || c == u"SortieDate")
        return Sorte::Date;
    return Sorte::Texte;
}

// A flag as the record writes store it: "OUI" (also for the old "Sorti" of the out flag) or "NON".
QString Drapeau(const QString& colonne, const QString& valeur) {
    const bool oui = valeur.compare(QLatin1String("OUI"), Qt::CaseInsensitive) == 0 ||
                     (colonne == QLatin1String("Sortie") &&
                      valeur.compare(QLatin1String("Sorti"), Qt::CaseInsensitive) == 0);
    return oui ? QStringLiteral("OUI") : QStringLiteral("NON");
}

// The file the poster is copied as: the stored file itself when it is a JPEG picture that keeps its
// size (only its header is read), otherwise the picture decoded (turned by its metadata, one too large
// for the reader read smaller), reduced and encoded as JPEG. Empty for no poster (none, or a file that is
// no picture); nullopt for a picture that cannot be encoded.
std::optional<QByteArray> FichierAffiche(const QByteArray& stocke, const OptionsMobile& options) {
    if (!options.affiches || stocke.isEmpty())
        return QByteArray();
    const bool reduire = options.reduire && options.largeur > 0;
    const bool jpeg = stocke.startsWith("\xFF\xD8");
    if (jpeg) {
        QBuffer tampon;
        tampon.setData(stocke);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon, "jpeg");
        const QSize taille = lecteur.size();
        // A picture turned by its metadata, or too large to be decoded, goes the long way.
        const qint64 limite = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        if (taille.isValid() && (!reduire || taille.width() <= options.largeur) &&
            lecteur.transformation() == QImageIOHandler::TransformationNone &&
            (limite <= 0 || qint64(taille.width()) * taille.height() * 4 <= limite))
            return stocke;
    }
    // Read as the detail page reads it: one past the reader's limit at a half, a quarter or an eighth.
    const Commun::ImageLue lue = Commun::LireImageDonnees(stocke);
    QImage affiche = lue.image;
    if (affiche.isNull())
        return QByteArray();
    if (reduire && affiche.width() > options.largeur) {
        const QImage reduite = Commun::ModifierEchelleImage(affiche, options.largeur, 0);
        if (reduite.isNull())
            return QByteArray();
        affiche = reduite;
    } else if (jpeg && (!reduire || !lue.tailleFichier.isValid())) {
        return stocke;
    }
    const QByteArray fichier = Commun::EncoderImage(affiche, "JPG");
    if (fichier.isEmpty())
        return std::nullopt;
    return fichier;
}

} // namespace

// Writes the films into the mobile file with statements prepared once per slice on the SQLite
// handle itself, each film (row, poster, loans) as one savepoint of the slice's transaction. The
// values are those a record read and a record write of the profile's film would store.
class ConstructionMobile::EcritureMobile {
public:
    explicit EcritureMobile(mrtDatabase& dest)
        : h_(SQLiteNatif::Handle(QSqlDatabase::database(dest.ConnectionName(), false))),
          aujourdhui_(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))) {
        if (!h_) {
            code_ = -1;
            message_ = lsmrtDB::kUnknownParameter();
            return;
        }
        const QStringList& colonnes = FilmRow::Columns();
        for (const QString& c : colonnes)
            sortes_ << SorteDe(c);
        const auto at = [&](const char* nom) { return int(colonnes.indexOf(QLatin1String(nom))); };
        titre_ = at("TitreVF");
        commentaires_ = at("Commentaires");
        entree_ = at("EntreeDate");
        pret_ = at("PretEnCours");
        const auto insertion = [&](const char* table, const QStringList& cols) -> QString {
            QStringList n;
            for (const QString& c : cols)
                n << dest.ColonneSQL(c);
            return QStringLiteral("INSERT INTO ") + dest.TableSQL(QLatin1String(table)) +
                   QStringLiteral(" (") + n.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                   QStringLiteral(")");
        };
        const QStringList pret{QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                               QStringLiteral("Emprunteur"), QStringLiteral("DateEmprunt")};
        const bool ok =
            preparer(film_, insertion("films", colonnes)) &&
            preparer(affiche_,
                     insertion("affiches", {QStringLiteral("IDFilm"), QStringLiteral("DateHeureMAJ"),
                                            QStringLiteral("Affiche"), QStringLiteral("Taille"),
                                            QStringLiteral("Type")})) &&
            preparer(pretOuvert_, insertion("emprunteurs", pret)) &&
            preparer(pretRendu_,
                     insertion("emprunteurs", pret + QStringList{QStringLiteral("DateRetour")})) &&
            preparer(debut_, QStringLiteral("SAVEPOINT mrt_mobile")) &&
            preparer(fin_, QStringLiteral("RELEASE SAVEPOINT mrt_mobile")) &&
            preparer(annule_, QStringLiteral("ROLLBACK TO SAVEPOINT mrt_mobile"));
        pret_ok_ = ok;
    }
    ~EcritureMobile() {
        for (sqlite3_stmt* st : {film_, affiche_, pretOuvert_, pretRendu_, debut_, fin_, annule_})
            sqlite3_finalize(st);
    }
    EcritureMobile(const EcritureMobile&) = delete;
    EcritureMobile& operator=(const EcritureMobile&) = delete;

    bool Prete() const { return pret_ok_; }
    qint64 Code() const { return code_; }
    const QString& Message() const { return message_; }

    // Writes `film` changed as `options` ask; false (Code and Message set) when nothing of it is kept.
    bool Ecrire(const FilmLu& film, const OptionsMobile& options) {
        const std::optional<QByteArray> affiche = FichierAffiche(film.affiche, options);
        if (!affiche) { // a picture that cannot be encoded is not lost silently
            code_ = -1;
            message_ = lsmrtDB::kUnknownParameter();
            return false;
        }
        const QString stamp = FilmRow::Stamp();
        bool enCours = false;
        for (const PretLu& p : film.prets)
            enCours = enCours || SansDate(p.dateRetour);

        bool ok = true;
        for (int i = 0; ok && i < sortes_.size(); ++i) {
            const QVariant& v = film.valeurs.at(i);
            const int n = i + 1;
            switch (sortes_.at(i)) {
            case Sorte::MiseAJour:
                ok = texte(film_, n, stamp);
                break;
            case Sorte::Entier:
                ok = sqlite3_bind_int64(film_, n, Commun::LectureEntier(FilmsParLots::TexteStocke(v))) ==
                     SQLITE_OK;
                break;
            case Sorte::Prix:
                ok = sqlite3_bind_double(film_, n, v.isNull() ? 0.0 : v.toDouble()) == SQLITE_OK;
                break;
            case Sorte::Drapeau:
                ok = texte(film_, n,
                           i == pret_ ? (enCours ? QStringLiteral("OUI") : QStringLiteral("NON"))
                                      : Drapeau(FilmRow::Columns().at(i), FilmsParLots::TexteStocke(v)));
                break;
            case Sorte::Date: {
                const QString date = FilmsParLots::TexteStocke(v).left(10);
                ok = texte(film_, n, i == entree_ && SansDate(date) ? aujourdhui_ : date);
                break;
            }
            case Sorte::Texte:
                if (i == titre_ && options.articles)
                    ok = texte(film_, n,
                               mrtDBRecord::MoveArticles(FilmsParLots::TexteStocke(v),
                                                         options.modeArticles == 1 ? 1 : 2));
                else if (i == commentaires_ && options.supprimerXBMC)
                    ok = texte(film_, n, SupprimerBlocsXBMC(FilmsParLots::TexteStocke(v)));
                else
                    ok = texte(film_, n, FilmsParLots::TexteStocke(v));
                break;
            }
        }
        if (!ok)
            return echec(sqlite3_errcode(h_), film_);

        if (!executer(debut_))
            return false;
        ok = executer(film_);
        const qint64 id = sqlite3_last_insert_rowid(h_);
        if (ok && !affiche->isEmpty()) {
            ok = sqlite3_bind_int64(affiche_, 1, id) == SQLITE_OK && texte(affiche_, 2, stamp) &&
                 sqlite3_bind_blob64(affiche_, 3, affiche->constData(), sqlite3_uint64(affiche->size()),
                                     SQLITE_STATIC) == SQLITE_OK &&
                 sqlite3_bind_int64(affiche_, 4, affiche->size()) == SQLITE_OK &&
                 texte(affiche_, 5, QStringLiteral("JPG"));
            ok = ok ? executer(affiche_) : echec(sqlite3_errcode(h_), affiche_);
        }
        for (const PretLu& p : film.prets) {
            if (!ok)
                break;
            const bool rendu = !SansDate(p.dateRetour);
            sqlite3_stmt* st = rendu ? pretRendu_ : pretOuvert_;
            ok = sqlite3_bind_int64(st, 1, id) == SQLITE_OK && texte(st, 2, stamp) &&
                 texte(st, 3, p.emprunteur) && texte(st, 4, p.dateEmprunt) &&
                 (!rendu || texte(st, 5, p.dateRetour));
            ok = ok ? executer(st) : echec(sqlite3_errcode(h_), st);
        }
        if (ok && executer(fin_))
            return true;
        // The film's own failure is the one told; what it wrote is undone.
        const qint64 code = code_;
        const QString message = message_;
        if (executer(annule_))
            executer(fin_);
        code_ = code;
        message_ = message;
        return false;
    }

private:
    bool preparer(sqlite3_stmt*& st, const QString& sql) {
        const QByteArray texte = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(h_, texte.constData(), int(texte.size()), &st, nullptr);
        if (rc == SQLITE_OK)
            return true;
        return echec(rc, nullptr);
    }
    // Binds a text, an empty one as an empty text (never NULL).
    static bool texte(sqlite3_stmt* st, int n, const QString& valeur) {
        static const char16_t vide[] = u"";
        return sqlite3_bind_text16(st, n, valeur.isEmpty() ? static_cast<const void*>(vide) : valeur.utf16(),
                                   int(valeur.size() * 2), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool executer(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            return true;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return echec(rc, nullptr);
    }
    bool echec(int rc, sqlite3_stmt* st) {
        // The engine's extended code, and for a file that could not be written why, in the user's words.
        code_ = sqlite3_extended_errcode(h_) != SQLITE_OK ? sqlite3_extended_errcode(h_) : rc;
        message_ = SQLiteNatif::MessageMoteur(h_).trimmed();
        if (st) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        return false;
    }

    sqlite3* h_ = nullptr;
    QString aujourdhui_;
    QList<Sorte> sortes_;
    int titre_ = -1;
    int commentaires_ = -1;
    int entree_ = -1;
    int pret_ = -1;
    sqlite3_stmt* film_ = nullptr;
    sqlite3_stmt* affiche_ = nullptr;
    sqlite3_stmt* pretOuvert_ = nullptr;
    sqlite3_stmt* pretRendu_ = nullptr;
    sqlite3_stmt* debut_ = nullptr;
    sqlite3_stmt* fin_ = nullptr;
    sqlite3_stmt* annule_ = nullptr;
    bool pret_ok_ = false;
    qint64 code_ = 0;
    QString message_;
};

ConstructionMobile::Demarrage ConstructionMobile::Demarrer(const ParametresConnexion& profil,
                                                           const QString& fichier,
                                                           const mrtDBSearch* recherche,
                                                           const QList<qint64>& selection) {
    abandonner();
    tempDB = std::make_unique<mrtDatabase>();
    destDB = std::make_unique<mrtDatabase>();
    fichier_ = fichier;
    ids_.clear();
    indice_ = 0;
    illisibles_.clear();
    illisiblesSQL_ = false;
    erreur_.reset();
    lus_.clear();
    // A database that does not open gives no film: the earlier mobile file stays.
    if (!profil.Connecter(*tempDB)) {
        erreur_ = Erreur{tempDB->errorCode(), lsCommuns::kErreurSQL(), tempDB->errorMessage()};
        abandonner();
        return Demarrage::Echec;
    }

    nouveau_ = std::make_unique<SQLiteNatif::FichierProvisoire>(fichier);
    if (nouveau_->Chemin().isEmpty()) {
        erreur_ = Erreur{-1, TextesVoisinsMobile::ErreurExportation(),
                         Commun::LibelleDynamique(lsMobile::kCopieImpossible(), fichier, nouveau_->Erreur())};
        abandonner();
        return Demarrage::Echec;
    }
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(nouveau_->Chemin(), code, message);
    if (code != 0) {
        erreur_ = echecFichier(code, message).value_or(Erreur{code, lsCommuns::kErreurSQL(), message});
        abandonner();
        return Demarrage::Echec;
    }
    destDB->SetTempFolder(profil.dossierTemporaire);
    destDB->ConnectDatabase(QStringLiteral("LocalSQL"), nouveau_->Chemin(), {}, 0, {}, {}, {}, {});
    if (destDB->errorCode() != 0) {
        erreur_ = Erreur{destDB->errorCode(), lsCommuns::kErreurSQL(), destDB->errorMessage()};
        abandonner();
        return Demarrage::Echec;
    }
    {
        // The file is made anew by every build and used only once it is whole: its writes need
        // not wait for the disk at each slice.
        QSqlQuery reglage(QSqlDatabase::database(destDB->ConnectionName(), false));
        reglage.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        reglage.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    }

    if (recherche) {
        if (!tempDB->SelectID(recherche)) {
            erreur_ = Erreur{tempDB->errorCode(), lsCommuns::kErreurSQL(), tempDB->errorMessage()};
            abandonner();
            return Demarrage::Echec;
        }
        ids_ = tempDB->IDList();
    } else {
        ids_ = selection;
    }
    if (!ids_.isEmpty())
        return Demarrage::Pret;
    return remplacer() ? Demarrage::AucunFilm : Demarrage::Echec;
}

ConstructionMobile::Avancement ConstructionMobile::Etape(const OptionsMobile& options, int budgetMs) {
    if (!destDB || erreur_)
        return Avancement::Echec;
    QElapsedTimer temps;
    temps.start();
    if (!destDB->BeginBatch()) {
        erreur_ = echecFichier(destDB->errorCode(), destDB->errorMessage())
                      .value_or(Erreur{destDB->errorCode(), lsCommuns::kErreurSQL(), destDB->errorMessage()});
        abandonner();
        return Avancement::Echec;
    }
    bool ecritureRatee = false;
    {
        EcritureMobile ecriture(*destDB);
        if (!ecriture.Prete()) {
            erreur_ = echecDestination(ecriture.Code(), ecriture.Message());
            ecritureRatee = true;
        }
        while (!ecritureRatee) {
            if (lus_.isEmpty() || lusAvecAffiches_ != options.affiches) {
                FilmsParLots::Echec echec;
                QList<qint64> groupe = ids_.mid(indice_, kFilmsParLecture);
                groupe.resize(
                    FilmsParLots::NombreALire(*tempDB, groupe, options.affiches, kOctetsAffichesParLecture));
                std::optional<QList<FilmLu>> lus =
                    FilmsParLots::Lire(*tempDB, groupe, options.affiches, echec);
                if (!lus) {
                    // The database failed, not its films: a copy without them would replace the mobile file.
                    lus_.clear();
                    erreur_ = Erreur{echec.code, lsCommuns::kErreurSQL(), echec.message};
                    break;
                }
                lus_ = std::move(*lus);
                lusAvecAffiches_ = options.affiches;
            }
            const FilmLu film = lus_.takeFirst();
            // A film that cannot be read is left out, never written in the place of another.
            if (!film.erreur.isEmpty()) {
                illisibles_ << (film.absent ? film.erreur
                                            : QString::number(film.id) + QStringLiteral(" : ") + film.erreur);
                illisiblesSQL_ = illisiblesSQL_ || !film.absent;
            } else if (!ecriture.Ecrire(film, options)) {
                erreur_ = echecDestination(ecriture.Code(), ecriture.Message());
                ecritureRatee = true;
                break;
            }
            ++indice_;
            if (indice_ >= ids_.size() || temps.elapsed() >= budgetMs)
                break;
        }
    }

    if (!destDB->EndBatch() && !ecritureRatee && !erreur_)
        erreur_ = echecDestination(destDB->errorCode(), destDB->errorMessage());
    if (erreur_) {
        abandonner();
        return Avancement::Echec;
    }
    if (indice_ < ids_.size())
        return Avancement::Continue;
    // The last film is written: the new file is closed and takes the mobile file's place.
    lus_.clear();
    return remplacer() ? Avancement::Termine : Avancement::Echec;
}

void ConstructionMobile::AppliquerOptions(mrtDBRecord& film, const OptionsMobile& options) {
    if (options.affiches && options.reduire && options.largeur > 0) {
        QImage affiche = film.GetValue(QStringLiteral("Affiche")).value<QImage>();
        // Only a wider poster is reduced; none is enlarged, and the height is not limited.
        if (!affiche.isNull() && affiche.width() > options.largeur) {
            const QImage reduite = Commun::ModifierEchelleImage(affiche, options.largeur, 0);
            film.SetValue(QStringLiteral("Affiche"), reduite.isNull() ? QVariant() : QVariant(reduite));
        }
    }
    if (options.articles)
        film.SetValue(QStringLiteral("TitreVF"), film.GetDisplayValue(QStringLiteral("TitreVF"), true,
                                                                      options.modeArticles == 1 ? 1 : 2));
    if (options.supprimerXBMC)
        film.SetValue(QStringLiteral("Commentaires"),
                      SupprimerBlocsXBMC(film.GetValue(QStringLiteral("Commentaires")).toString()));
}

namespace {
QString supprimerBloc(const QString& texte, const QString& ouvre, const QString& ferme) {
    const qsizetype debut = texte.indexOf(ouvre, 0, Qt::CaseInsensitive);
    if (debut < 0)
        return texte;
    const qsizetype fin = texte.indexOf(ferme, debut, Qt::CaseInsensitive);
    if (fin < 0)
        return texte;
    return texte.left(debut) + texte.mid(Commun::ApresSautDeLigne(texte, fin + ferme.size()));
}
} // namespace

QString ConstructionMobile::SupprimerBlocsXBMC(const QString& commentaires) {
    const QString sansAffiches =
        supprimerBloc(commentaires, QStringLiteral("[XBMC-POSTERS]"), QStringLiteral("[/XBMC-POSTERS]"));
    return supprimerBloc(sansAffiches, QStringLiteral("[XBMC-FANARTS]"), QStringLiteral("[/XBMC-FANARTS]"));
}

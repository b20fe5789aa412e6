#include "DbTestUtil.h"
#include "VerrouSQLite.h"
#include "support/DisquePlein.h"
#include "support/TestSupport.h"

#include "core/Commun.h"
#include "core/CommunDivers.h"
#include "core/CommunImages.h"
#include "core/lsCommuns.h"
#include "core/lsPrincipal.h"
#include "db/lsDBErreurs.h"
#include "db/lsmrtDB.h"
#include "db/mrtDBSearch.h"
#include "db/mrtDatabase.h"
#include "filmlist/TransfertFilms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A target whose writes fail for one title, or whose schema is reported old.
class CibleTest : public mrtDatabase {
public:
    QString titreRefuse;
    ErrorCodes resultat = NoError;
    ErrorCodes ConnectDatabase(const QString& type, const QString& fileName, const QString& host, qint64 port,
                               const QString& base, const QString& user, const QString& password,
                               const QString& prefix) override {
        const ErrorCodes r =
            mrtDatabase::ConnectDatabase(type, fileName, host, port, base, user, password, prefix);
        return r == NoError ? resultat : r;
    }
    qint64 AddRecord(mrtDBRecord& record, const mrtDBBorrowerList* loans) override {
        if (record.GetValue(QStringLiteral("TitreVF")).toString() == titreRefuse) {
            SetError(99, QStringLiteral("refused"));
            return -1;
        }
        return mrtDatabase::AddRecord(record, loans);
    }
};

// A source whose session the server kills just before the film `coupe` is read, as a restart does.
class SourceCoupee : public mrtDatabase {
public:
    explicit SourceCoupee(const testsupport::MySqlServer& s) : serveur(s) {}
    qint64 coupe = -1;
    int lectures = 0;
    std::shared_ptr<mrtDBRecord> ReadID(const QString& id, bool withPoster) override {
        ++lectures;
        if (id == QString::number(coupe))
            tuer();
        return mrtDatabase::ReadID(id, withPoster);
    }

private:
    void tuer() {
        QSqlQuery q(QSqlDatabase::database(ConnectionName()));
        ASSERT_TRUE(q.exec("SELECT CONNECTION_ID()") && q.next()) << q.lastError().text().toStdString();
        const qint64 session = q.value(0).toLongLong();
        dbtest::SideConnection admin(serveur.host, serveur.port, serveur.user, serveur.password, QString());
        admin.exec("KILL " + QString::number(session));
        for (int i = 0; i < 500; ++i) {
            if (admin.scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?", {session})
                    .toInt() == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the session was not killed";
    }
    const testsupport::MySqlServer& serveur;
};

// An SQLite database whose file is overwritten with bytes that are no database just before the film of the
// title `coupe` is read (a source) or written (a target), as a failing disk leaves it. Its reads and writes
// are counted in `comptes`, which outlives a target.
struct Comptes {
    int lectures = 0;
    int ecritures = 0;
};
class BaseEcrasee : public mrtDatabase {
public:
    QString fichier;
    QString coupe;
    Comptes* comptes = nullptr;
    std::shared_ptr<mrtDBRecord> ReadID(const QString& id, bool withPoster) override {
        ++comptes->lectures;
        if (!coupe.isEmpty() && titre(id) == coupe)
            ecraser();
        return mrtDatabase::ReadID(id, withPoster);
    }
    qint64 AddRecord(mrtDBRecord& record, const mrtDBBorrowerList* loans) override {
        ++comptes->ecritures;
        if (!coupe.isEmpty() && record.GetValue(QStringLiteral("TitreVF")).toString() == coupe)
            ecraser();
        return mrtDatabase::AddRecord(record, loans);
    }

private:
    QString titre(const QString& id) {
        const std::optional<QStringList> lu = ReadFilmTexts(id.toLongLong(), {QStringLiteral("TitreVF")});
        return lu ? lu->first() : QString();
    }
    void ecraser() {
        dbtest::overwriteWithNoDatabase(fichier);
        coupe.clear();
    }
};

BaseProfilCible profilSQLite(const QString& fichier) {
    BaseProfilCible b;
    b.type = QStringLiteral("LocalSQL");
    b.filename = fichier;
    return b;
}

// A film with every kind of field set, lent now and lent twice before.
qint64 ajouterFilm(mrtDatabase& db, const QString& titre) {
    mrtDBRecord r;
    const struct {
        const char* champ;
        QVariant valeur;
    } champs[] = {{"TitreVF", titre},
                  {"TitreVO", QString("Original " + titre)},
                  {"Genre", "Drame"},
                  {"Annee", "1999"},
                  {"Duree", 118},
                  {"Note", 7},
                  {"Acteurs", "Un\rDeux"},
                  {"Synopsis", "Une histoire."},
                  {"NombreSupport", 2},
                  {"EntreeType", "Achat"},
                  {"EntreeSource", "Boutique"},
                  {"EntreeDate", "2020-03-04"},
                  {"EntreePrix", 12.5},
                  {"Sortie", "OUI"},
                  {"SortieType", "Vente"},
                  {"SortieDestinataire", "Paul"},
                  {"SortieDate", "2021-05-06"},
                  {"SortiePrix", 4.25},
                  {"FilmVu", "OUI"},
                  {"Reference", "REF-1"}};
    for (const auto& c : champs)
        r.SetValue(QString::fromLatin1(c.champ), c.valeur);
    QImage affiche(8, 6, QImage::Format_RGB32);
    affiche.fill(Qt::red);
    r.SetValue(QStringLiteral("Affiche"), affiche);
    mrtDBBorrowerList prets;
    const char* const lignes[][3] = {{"Anne", "2019-01-02", "2019-02-03"},
                                     {"Marc", "2019-05-06", "2019-06-07"},
                                     {"Zoé", "2022-08-09", "0000-00-00"}};
    qint64 cle = 1;
    for (const auto& l : lignes) {
        auto p = std::make_shared<mrtDBBorrower>();
        p->Emprunteur = QString::fromUtf8(l[0]);
        p->DateEmprunt = QString::fromLatin1(l[1]);
        p->DateRetour = QString::fromLatin1(l[2]);
        prets.insert(cle++, p);
    }
    const qint64 id = db.AddRecord(r, &prets);
    EXPECT_GT(id, 0) << db.errorMessage().toStdString();
    return id;
}

QStringList prets(mrtDatabase& db, qint64 id) {
    QStringList l;
    for (const auto& p : db.ReadAllBorrowID(QString::number(id)))
        l << p->Emprunteur + u'|' + p->DateEmprunt + u'|' + p->DateRetour.left(10);
    return l;
}

// The target's only film with this title.
qint64 filmDe(mrtDatabase& db, const QString& titre) {
    mrtDBSearch s;
    s.AddCriteria(QStringLiteral("Texte"), QStringLiteral("TitreVF"), QString::fromUtf8("Est égal à"), titre,
                  QString());
    s.SetIncludeOut(true);
    if (!db.SelectID(&s) || db.IDList().size() != 1)
        return -1;
    return db.IDList().first();
}

struct Journal {
    QStringList erreurs;
    QList<qint64> inits;
    QHash<qint64, QString> noms; // how the list names the films
    TransfertFilms::Services services(std::function<std::unique_ptr<mrtDatabase>()> base = {}) {
        TransfertFilms::Services s;
        s.NouvelleBase = std::move(base);
        s.Nom = [this](qint64 id) { return noms.value(id, QString::number(id)); };
        s.Erreur = [this](qint64 code, const QString& titre, const QString& detail) {
            erreurs << QString::number(code) + u'|' + titre + u'|' + detail;
        };
        s.Init = [this](qint64 total, const QString&, qint64) { inits << total; };
        return s;
    }
};

// Same stored values, apart from those a write stamps.
void attendreMemesChamps(const mrtDBRecord& a, const mrtDBRecord& b, const QStringList& sauf) {
    for (const QString& c : mrtDBRecord::ColumnNames()) {
        if (sauf.contains(c) || c == QLatin1String("ID") || c == QLatin1String("DateHeureMAJ") ||
            c == QLatin1String("IDAffiche") || c == QLatin1String("IDEmprunt") ||
            c == QLatin1String("Affiche"))
            continue;
        EXPECT_EQ(a.GetValue(c), b.GetValue(c)) << c.toStdString();
    }
}

// A MariaDB base with the program's tables (prefix "mv_"), dropped with the object.
struct BaseMariaDb {
    explicit BaseMariaDb(const testsupport::MySqlServer& s)
        : serveur(s), nom(dbtest::uniqueMySqlName("mrt_move")) {
        qint64 code = 0;
        QString message;
        mrtDatabase::CreateMySQLDatabase(s.host, s.port, s.user, s.password, nom, "mv_", code, message);
        creee = code == 0;
        EXPECT_EQ(code, 0) << message.toStdString();
    }
    ~BaseMariaDb() {
        dbtest::SideConnection(serveur.host, serveur.port, serveur.user, serveur.password, QString())
            .exec("DROP DATABASE IF EXISTS `" + nom + "`");
    }
    BaseProfilCible Profil() const {
        BaseProfilCible b;
        b.type = "MySQL";
        b.host = serveur.host;
        b.port = serveur.port;
        b.base = nom;
        b.user = serveur.user;
        b.password = serveur.password;
        b.prefix = "mv_";
        return b;
    }
    bool Ouvrir(mrtDatabase& lu) const {
        return lu.ConnectDatabase("MySQL", {}, serveur.host, serveur.port, nom, serveur.user,
                                  serveur.password, "mv_") == mrtDatabase::NoError;
    }
    const testsupport::MySqlServer& serveur;
    const QString nom;
    bool creee = false;
};

class Transfert : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        source = std::make_unique<mrtDatabase>();
        ASSERT_EQ(source->ConnectDatabase("LocalSQL", dbtest::newSQLiteDatabase(dir, "source.data"), {}, 0,
                                          {}, {}, {}, {}),
                  mrtDatabase::NoError);
    }
    QTemporaryDir dir;
    std::unique_ptr<mrtDatabase> source;
};

} // namespace

TEST_F(Transfert, CopyToAnotherSQLiteProfileIsANewAcquisition) {
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    const QList<qint64> ids{ajouterFilm(*source, "Alpha"), ajouterFilm(*source, "Beta")};
    mrtDBRecord avant = *source->ReadID(QString::number(ids[0]), true);
    Journal j;
    TransfertFilms t(j.services());
    const auto r = t.Copier(*source, ids, profilSQLite(cible), QDate(2024, 7, 1));
    EXPECT_TRUE(r.ouverte);
    EXPECT_EQ(r.compte, 2);
    EXPECT_TRUE(j.erreurs.isEmpty()) << j.erreurs.join(';').toStdString();
    EXPECT_EQ(j.inits, (QList<qint64>{1})); // the highest index

    mrtDatabase lu;
    ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    const qint64 copie = filmDe(lu, "Alpha");
    ASSERT_GT(copie, 0);
    const mrtDBRecord apres = *lu.ReadID(QString::number(copie), true);
    const QStringList remis{"Emprunteur", "DateEmprunt", "DateRetour", "EntreeType", "EntreeSource",
                            "EntreeDate", "EntreePrix",  "Sortie",     "SortieType", "SortieDestinataire",
                            "SortieDate", "SortiePrix",  "PretEnCours"};
    attendreMemesChamps(avant, apres, remis);
    EXPECT_EQ(apres.GetValue("EntreeDate").toString(), "2024-07-01");
    EXPECT_EQ(apres.GetValue("EntreePrix").toDouble(), 0);
    EXPECT_EQ(apres.GetValue("EntreeType").toString(), "");
    EXPECT_EQ(apres.GetValue("Sortie").toString(), "NON");
    EXPECT_EQ(apres.GetValue("SortieDate").toString(), "0000-00-00");
    EXPECT_EQ(apres.GetValue("PretEnCours").toString(), "NON");
    EXPECT_EQ(apres.GetValue("Emprunteur").toString(), "");
    EXPECT_EQ(apres.GetValue("Affiche").value<QImage>().size(), QSize(8, 6));
    EXPECT_TRUE(prets(lu, copie).isEmpty());
    // The source is unchanged.
    EXPECT_EQ(prets(*source, ids[0]).size(), 3);
    EXPECT_EQ(source->CountAll(), 2);
}

TEST_F(Transfert, FailuresAreReportedAndNotCounted) {
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    const QList<qint64> ids{ajouterFilm(*source, "Alpha"), ajouterFilm(*source, "Refus"), 987654,
                            ajouterFilm(*source, "Gamma")};
    for (const bool deplacer : {false, true}) {
        Journal j;
        j.noms.insert(ids[1], QStringLiteral("Refus (1999)"));
        TransfertFilms t(j.services([] {
            auto b = std::make_unique<CibleTest>();
            b->titreRefuse = QStringLiteral("Refus");
            return b;
        }));
        const auto r = deplacer ? t.Deplacer(*source, ids, profilSQLite(cible))
                                : t.Copier(*source, ids, profilSQLite(cible), QDate(2024, 1, 1));
        EXPECT_EQ(r.compte, 2) << deplacer;
        // One report at the end: the first failure with its film, by the list's name for it, then every film
        // that failed (by its ID for a film the list lacks).
        const QString non = deplacer ? lsPrincipal::kFilmNonDeplace() : lsPrincipal::kFilmNonCopie();
        const QString ces = deplacer ? lsPrincipal::kFilmsNonDeplaces() : lsPrincipal::kFilmsNonCopies();
        EXPECT_EQ(j.erreurs.join(';').toStdString(),
                  QString("99|" + lsCommuns::kErreurSQL() + "|" + non.arg("Refus (1999)") + "\r\r" +
                          lsCommuns::kMessageSQL() + " : \rrefused\r\r" + ces.arg(2) +
                          "\rRefus (1999)\r987654")
                      .toStdString());
        if (deplacer) {
            // Only the written films left the source; the refused one stays.
            EXPECT_EQ(r.deplaces, (QList<qint64>{ids[0], ids[3]}));
            EXPECT_EQ(source->CountAll(), 1);
            EXPECT_EQ(filmDe(*source, "Refus"), ids[1]);
        }
    }
}

// Many films refused one by one, as by a server whose packet limit their posters pass: one report, not a
// dialog a film, naming the first kNomsMontres of them.
TEST_F(Transfert, ManyRefusedFilmsMakeOneReport) {
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    QList<qint64> ids;
    for (int i = 0; i < 20; ++i)
        ids << ajouterFilm(*source, "Refus");
    ids << ajouterFilm(*source, "Alpha");
    for (const bool deplacer : {false, true}) {
        SCOPED_TRACE(deplacer ? "move" : "copy");
        Journal j;
        TransfertFilms t(j.services([] {
            auto b = std::make_unique<CibleTest>();
            b->titreRefuse = QStringLiteral("Refus");
            return b;
        }));
        const auto r = deplacer ? t.Deplacer(*source, ids, profilSQLite(cible))
                                : t.Copier(*source, ids, profilSQLite(cible), QDate(2024, 1, 1));
        EXPECT_EQ(r.compte, 1);
        ASSERT_EQ(j.erreurs.size(), 1) << j.erreurs.mid(0, 3).join(u';').toStdString();
        const QStringList lignes = j.erreurs.first().split(u'\r');
        const QString ces = deplacer ? lsPrincipal::kFilmsNonDeplaces() : lsPrincipal::kFilmsNonCopies();
        const qsizetype tete = lignes.indexOf(ces.arg(20));
        ASSERT_GE(tete, 0) << j.erreurs.first().toStdString();
        QStringList attendus;
        for (const qint64 id : ids.mid(0, TransfertFilms::kNomsMontres))
            attendus << QString::number(id);
        attendus << QStringLiteral("…");
        EXPECT_EQ(lignes.mid(tete + 1), attendus);
    }
}

// A poster that another program stored and no image reader of this build takes (a WebP without its plugin):
// the copy and the move carry its bytes over as they are, and the move deletes the source's only once the
// target holds them.
TEST_F(Transfert, APosterNoReaderTakesIsCarriedOverAsStored) {
    const QByteArray octets = QByteArray("RIFF\x24\0\0\0WEBPVP8X", 16) + QByteArray(40, '\x7f');
    for (const bool deplacer : {false, true}) {
        SCOPED_TRACE(deplacer ? "move" : "copy");
        const qint64 id = ajouterFilm(*source, deplacer ? "Déplacé" : "Copié");
        QSqlQuery q(QSqlDatabase::database(source->ConnectionName()));
        ASSERT_TRUE(
            q.prepare("UPDATE affiches SET Affiche = ?, Taille = 321, Type = 'WEBP' WHERE IDFilm = ?"));
        q.addBindValue(octets);
        q.addBindValue(id);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(source->ReadID(QString::number(id), true)->GetValue("Affiche").value<QImage>().isNull());

        const QString cible = dbtest::newSQLiteDatabase(dir, deplacer ? "cible-d.data" : "cible-c.data");
        Journal j;
        TransfertFilms t(j.services());
        const auto r = deplacer ? t.Deplacer(*source, {id}, profilSQLite(cible))
                                : t.Copier(*source, {id}, profilSQLite(cible), QDate(2024, 1, 1));
        EXPECT_EQ(r.compte, 1);
        EXPECT_TRUE(j.erreurs.isEmpty()) << j.erreurs.join(';').toStdString();

        mrtDatabase lu;
        ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
        const qint64 nouveau = filmDe(lu, deplacer ? "Déplacé" : "Copié");
        ASSERT_GT(nouveau, 0);
        QSqlQuery a(QSqlDatabase::database(lu.ConnectionName()));
        ASSERT_TRUE(a.prepare("SELECT Affiche, Taille, Type FROM affiches WHERE IDFilm = ?"));
        a.addBindValue(nouveau);
        ASSERT_TRUE(a.exec()) << a.lastError().text().toStdString();
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(0).toByteArray(), octets);
        EXPECT_EQ(a.value(1).toLongLong(), 321);
        EXPECT_EQ(a.value(2).toString(), "WEBP");
        EXPECT_FALSE(a.next());
        // A save of the film read from the target keeps the row, as it does in the source.
        mrtDBRecord film = *lu.ReadID(QString::number(nouveau), true);
        film.SetValue("Genre", "Autre");
        lu.UpdateRecord(film);
        EXPECT_EQ(lu.errorCode(), 0) << lu.errorMessage().toStdString();
        ASSERT_TRUE(a.exec());
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(0).toByteArray(), octets);
        a.finish();
        source->ReadID(QString::number(id), false);
        EXPECT_EQ(source->errorCode() == 0, !deplacer); // the copied film stays, the moved one is gone
    }
}

// A target of the old schema names the database to update; one whose check asks for a repair says so, not
// that it must be updated.
TEST_F(Transfert, TargetThatCannotBeUsedIsRefusedBeforeAnyWrite) {
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    const QList<qint64> ids{ajouterFilm(*source, "Alpha")};
    BaseProfilCible profil = profilSQLite(cible);
    profil.profil = QStringLiteral("Salon");
    const struct {
        mrtDatabase::ErrorCodes resultat;
        QString detail;
    } cas[] = {
        {mrtDatabase::VersionError,
         lsmrtDB::kLaBaseDoitEtreMiseAJour() + "\r\r" +
             Commun::LibelleDynamique(lsPrincipal::kCibleAMettreAJour(), cible, "Salon")},
        {mrtDatabase::IntegrityError,
         Commun::LibelleDynamique(lsPrincipal::kCibleAReparer(), cible, "Salon")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.resultat);
        for (const bool deplacer : {false, true}) {
            Journal j;
            TransfertFilms t(j.services([&c] {
                auto b = std::make_unique<CibleTest>();
                b->resultat = c.resultat;
                return b;
            }));
            const auto r =
                deplacer ? t.Deplacer(*source, ids, profil) : t.Copier(*source, ids, profil, QDate());
            EXPECT_FALSE(r.ouverte);
            EXPECT_EQ(j.erreurs.join(';').toStdString(),
                      QString(QString::number(c.resultat) + u'|' + lsCommuns::kErreurSQL() + u'|' + c.detail)
                          .toStdString());
            EXPECT_TRUE(j.inits.isEmpty());
        }
    }
    // A missing file (a drive unplugged), an empty one: one error, naming the file and the profile, then
    // the connection's reason.
    QFile vide(dir.filePath("vide.data"));
    ASSERT_TRUE(vide.open(QIODevice::WriteOnly));
    vide.close();
    for (const QString& fichier : {dir.filePath("absent.data"), vide.fileName()}) {
        SCOPED_TRACE(fichier.toStdString());
        BaseProfilCible inutilisable = profilSQLite(fichier);
        inutilisable.profil = QStringLiteral("Salon");
        for (const bool deplacer : {false, true}) {
            Journal j;
            TransfertFilms t(j.services());
            const auto r = deplacer ? t.Deplacer(*source, ids, inutilisable)
                                    : t.Copier(*source, ids, inutilisable, QDate());
            EXPECT_FALSE(r.ouverte);
            ASSERT_EQ(j.erreurs.size(), 1);
            const QString& e = j.erreurs.first();
            EXPECT_TRUE(
                e.contains(Commun::LibelleDynamique(lsPrincipal::kCibleInutilisable(), fichier, "Salon")))
                << e.toStdString();
            EXPECT_TRUE(e.contains(lsCommuns::kMessageSQL() + " : \r")) << e.toStdString();
            EXPECT_FALSE(e.endsWith(" : \r")) << "no reason: " << e.toStdString();
            EXPECT_TRUE(j.inits.isEmpty());
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.data")));
    EXPECT_EQ(QFileInfo(vide.fileName()).size(), 0);
    EXPECT_EQ(source->CountAll(), 1);
    mrtDatabase lu;
    ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    EXPECT_EQ(lu.CountAll(), 0);
}

TEST_F(Transfert, MoveToMariaDbKeepsEveryFieldAndTheLoanHistory) {
    MRT_REQUIRE_MYSQL(server);
    const BaseMariaDb base(server);
    ASSERT_TRUE(base.creee);

    const QList<qint64> ids{ajouterFilm(*source, "Alpha"), ajouterFilm(*source, "Été")};
    const mrtDBRecord avant = *source->ReadID(QString::number(ids[1]), true);
    const QStringList pretsAvant = prets(*source, ids[1]);
    const BaseProfilCible b = base.Profil();
    Journal j;
    const auto r = TransfertFilms(j.services()).Deplacer(*source, ids, b);
    EXPECT_TRUE(j.erreurs.isEmpty()) << j.erreurs.join(';').toStdString();
    EXPECT_EQ(r.compte, 2);
    EXPECT_EQ(r.deplaces, ids);
    EXPECT_EQ(source->CountAll(), 0);

    mrtDatabase lu;
    ASSERT_TRUE(base.Ouvrir(lu));
    const qint64 id = filmDe(lu, "Été");
    ASSERT_GT(id, 0);
    const mrtDBRecord apres = *lu.ReadID(QString::number(id), true);
    attendreMemesChamps(avant, apres, {});
    EXPECT_EQ(apres.GetValue("Affiche").value<QImage>().size(), QSize(8, 6));
    EXPECT_EQ(prets(lu, id), pretsAvant);
    EXPECT_EQ(pretsAvant.size(), 3);
}

// A move changes no field: a film without an 'In' date is not dated on the day of the move, into SQLite as
// into MariaDB.
TEST_F(Transfert, AMovedFilmWithoutAnInDateStaysUndated) {
    MRT_REQUIRE_MYSQL(server);
    const BaseMariaDb base(server);
    ASSERT_TRUE(base.creee);
    for (const bool mariadb : {false, true}) {
        SCOPED_TRACE(mariadb ? "MariaDB" : "SQLite");
        const qint64 id = ajouterFilm(*source, "Sans date");
        QSqlQuery q(QSqlDatabase::database(source->ConnectionName()));
        ASSERT_TRUE(q.exec(QString("UPDATE films SET EntreeDate = '0000-00-00' WHERE ID = %1").arg(id)));
        const QString fichier = dbtest::newSQLiteDatabase(dir, mariadb ? "inutile.data" : "cible.data");
        Journal j;
        const auto r = TransfertFilms(j.services())
                           .Deplacer(*source, {id}, mariadb ? base.Profil() : profilSQLite(fichier));
        ASSERT_EQ(r.deplaces, QList<qint64>{id}) << j.erreurs.join(';').toStdString();
        mrtDatabase lu;
        ASSERT_TRUE(mariadb ? base.Ouvrir(lu)
                            : lu.ConnectDatabase("LocalSQL", fichier, {}, 0, {}, {}, {}, {}) ==
                                  mrtDatabase::NoError);
        const qint64 arrive = filmDe(lu, "Sans date");
        ASSERT_GT(arrive, 0);
        EXPECT_EQ(lu.ReadID(QString::number(arrive), false)->GetValue("EntreeDate").toString(), "0000-00-00");
    }
}

// A film lent twice with no return between (as an import can leave it), returned as the windows return a
// film, then moved: the target holds it returned, both loans closed on the return date.
TEST_F(Transfert, AFilmLentTwiceThenReturnedIsMovedAsReturned) {
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    mrtDBRecord r;
    r.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Alpha"));
    mrtDBBorrowerList ouverts;
    qint64 cle = 1;
    const char* const lignes[][2] = {{"Anne", "2024-01-01"}, {"Bob", "2024-02-01"}};
    for (const auto& l : lignes) {
        auto p = std::make_shared<mrtDBBorrower>();
        p->Emprunteur = QString::fromLatin1(l[0]);
        p->DateEmprunt = QString::fromLatin1(l[1]);
        p->DateRetour = QStringLiteral("0000-00-00");
        ouverts.insert(cle++, p);
    }
    const qint64 id = source->AddRecord(r, &ouverts);
    ASSERT_GT(id, 0) << source->errorMessage().toStdString();

    mrtDBRecord film = *source->ReadID(QString::number(id), false);
    ASSERT_EQ(film.GetValue(QStringLiteral("PretEnCours")).toString(), "OUI");
    film.SetValue(QStringLiteral("DateRetour"), QStringLiteral("2024-03-15"));
    film.SetValue(QStringLiteral("PretEnCours"), QStringLiteral("NON"));
    source->UpdateRecord(film);
    ASSERT_EQ(source->errorCode(), 0) << source->errorMessage().toStdString();

    Journal j;
    const auto res = TransfertFilms(j.services()).Deplacer(*source, {id}, profilSQLite(cible));
    EXPECT_TRUE(j.erreurs.isEmpty()) << j.erreurs.join(';').toStdString();
    EXPECT_EQ(res.deplaces, QList<qint64>{id});
    mrtDatabase lu;
    ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    const qint64 deplace = filmDe(lu, "Alpha");
    ASSERT_GT(deplace, 0);
    EXPECT_EQ(lu.ReadID(QString::number(deplace), false)->GetValue(QStringLiteral("PretEnCours")).toString(),
              "NON");
    QStringList l = prets(lu, deplace);
    l.sort();
    EXPECT_EQ(l, (QStringList{"Anne|2024-01-01|2024-03-15", "Bob|2024-02-01|2024-03-15"}));
}

// A loan the server refuses (a return date SQLite kept as typed): the film is not moved, neither half in the
// target nor gone from the source, and the refusal is told.
TEST_F(Transfert, AMoveWhoseLoansTheTargetRefusesLeavesTheFilmInTheSource) {
    MRT_REQUIRE_MYSQL(server);
    const BaseMariaDb base(server);
    ASSERT_TRUE(base.creee);

    const QList<qint64> ids{ajouterFilm(*source, "Alpha"), ajouterFilm(*source, "Beta")};
    QSqlQuery q(QSqlDatabase::database(source->ConnectionName()));
    ASSERT_TRUE(q.prepare("UPDATE emprunteurs SET DateRetour = 'pas une date' WHERE IDFilm = ?"));
    q.addBindValue(ids[1]);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    const BaseProfilCible b = base.Profil();
    Journal j;
    const auto r = TransfertFilms(j.services()).Deplacer(*source, ids, b);
    EXPECT_EQ(j.erreurs.size(), 1) << j.erreurs.join(';').toStdString();
    EXPECT_EQ(r.deplaces, QList<qint64>{ids[0]});
    EXPECT_EQ(source->CountAll(), 1);
    EXPECT_EQ(prets(*source, ids[1]).size(), 3);

    mrtDatabase lu;
    ASSERT_TRUE(base.Ouvrir(lu));
    EXPECT_GT(filmDe(lu, "Alpha"), 0);
    EXPECT_EQ(filmDe(lu, "Beta"), -1);
    EXPECT_EQ(lu.CountAll(), 1);
}

namespace {

// How the report of a stop ends: the films left, by the names the list gives them, "…" for those past the
// first kNomsMontres.
QString finRapport(const Journal& j, const QString& entete, const QList<qint64>& laisses) {
    QStringList noms;
    for (const qint64 id : laisses.mid(0, TransfertFilms::kNomsMontres))
        noms << j.noms.value(id);
    if (laisses.size() > TransfertFilms::kNomsMontres)
        noms << QStringLiteral("…");
    return QStringLiteral("\r\r") + Commun::LibelleDynamique(entete, QString::number(laisses.size())) +
           u'\r' + noms.join(u'\r');
}

// The one report of a database lost amid the run: the connection's error, then the films left.
void attendreRapportPerte(const Journal& j, const QString& entete, const QList<qint64>& laisses) {
    ASSERT_EQ(j.erreurs.size(), 1) << j.erreurs.join(';').toStdString();
    const QString& e = j.erreurs.first();
    EXPECT_FALSE(e.startsWith(u"0|")) << e.toStdString();
    const QString tete = lsCommuns::kErreurSQL() + u'|' + lsCommuns::kMessageSQL() + QStringLiteral(" : \r");
    ASSERT_TRUE(e.contains(u'|' + tete)) << e.toStdString();
    EXPECT_FALSE(e.contains(tete + QStringLiteral("\r")))
        << "an error without its message: " << e.toStdString();
    EXPECT_TRUE(e.endsWith(finRapport(j, entete, laisses))) << e.toStdString();
}

} // namespace

// The source's link lost amid a move: the films after it are not read, and the target holds only films it was
// given, once each; every film stays in the source or the target, and one report names those not moved.
TEST_F(Transfert, AMoveWhoseSourceLinkIsLostWritesOnlyTheFilmsRead) {
    MRT_REQUIRE_MYSQL(server);
    const BaseMariaDb base(server);
    ASSERT_TRUE(base.creee);
    SourceCoupee coupee(server);
    ASSERT_TRUE(base.Ouvrir(coupee)) << coupee.errorMessage().toStdString();
    const QList<qint64> ids{ajouterFilm(coupee, "Alpha"), ajouterFilm(coupee, "Beta"),
                            ajouterFilm(coupee, "Gamma")};
    coupee.coupe = ids[1];
    coupee.lectures = 0;
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    Journal j;
    j.noms = {{ids[0], "Alpha"}, {ids[1], "Beta"}, {ids[2], "Gamma"}};
    const auto r = TransfertFilms(j.services()).Deplacer(coupee, ids, profilSQLite(cible));
    EXPECT_EQ(r.compte, 1);
    // Gamma is not tried.
    EXPECT_EQ(coupee.lectures, 2);
    QList<qint64> laisses;
    for (const qint64 id : ids)
        if (!r.deplaces.contains(id))
            laisses << id;
    EXPECT_EQ(r.laisses, laisses);
    attendreRapportPerte(j, lsPrincipal::kFilmsNonDeplaces(), laisses);

    mrtDatabase lu;
    ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    EXPECT_EQ(lu.CountAll(), 1);
    EXPECT_GT(filmDe(lu, "Alpha"), 0);
    mrtDatabase reste;
    ASSERT_TRUE(base.Ouvrir(reste));
    for (const qint64 id : ids) {
        SCOPED_TRACE(id);
        reste.ReadID(QString::number(id), false);
        EXPECT_EQ(reste.errorCode() == 0, !r.deplaces.contains(id)) << reste.errorMessage().toStdString();
    }
    EXPECT_TRUE(r.deplaces.isEmpty() || r.deplaces == QList<qint64>{ids[0]});
}

// A database that stops being one amid a copy, the source's file or the target's: the copy stops at that film
// with one report naming it and those after it; the films before it are copied.
TEST_F(Transfert, ACopyWhoseDatabaseFileIsOverwrittenStopsThere) {
    for (const bool cote : {false, true}) {
        SCOPED_TRACE(cote ? "target" : "source");
        Comptes lu, ecrit;
        BaseEcrasee source;
        source.comptes = &lu;
        source.fichier = dbtest::newSQLiteDatabase(dir, cote ? "source-c.data" : "source-s.data");
        ASSERT_EQ(source.ConnectDatabase("LocalSQL", source.fichier, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
        const QList<qint64> ids{ajouterFilm(source, "Alpha"), ajouterFilm(source, "Beta"),
                                ajouterFilm(source, "Gamma")};
        const QString cible = dbtest::newSQLiteDatabase(dir, cote ? "cible-c.data" : "cible-s.data");
        Journal j;
        j.noms = {{ids[0], "Alpha"}, {ids[1], "Beta"}, {ids[2], "Gamma"}};
        TransfertFilms t(j.services([&] {
            auto b = std::make_unique<BaseEcrasee>();
            b->comptes = &ecrit;
            b->fichier = cible;
            b->coupe = cote ? "Beta" : "";
            return b;
        }));
        source.coupe = cote ? "" : "Beta";
        lu = ecrit = Comptes();
        const auto r = t.Copier(source, ids, profilSQLite(cible), QDate(2024, 1, 1));
        EXPECT_TRUE(r.ouverte);
        EXPECT_EQ(r.compte, 1);
        EXPECT_EQ(r.laisses, (QList<qint64>{ids[1], ids[2]}));
        // Gamma is neither read nor written.
        EXPECT_EQ(lu.lectures, 2);
        EXPECT_EQ(ecrit.ecritures, cote ? 2 : 1);
        attendreRapportPerte(j, lsPrincipal::kFilmsNonCopies(), {ids[1], ids[2]});
        ASSERT_FALSE(j.erreurs.isEmpty());
        // SQLite's "not a database".
        EXPECT_EQ(j.erreurs.first().section(u'|', 0, 0).toLongLong() & 0xff, 26)
            << j.erreurs.first().toStdString();
        if (!cote) {
            mrtDatabase copies;
            ASSERT_EQ(copies.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
            EXPECT_EQ(copies.CountAll(), 1);
            EXPECT_GT(filmDe(copies, "Alpha"), 0);
        }
    }
}

// A target that takes no write, its file on a share mounted read-only or on a full disk: a copy and a move
// stop at the first film with one report naming the target's profile, its file and why, then the films left;
// nothing leaves the source.
TEST_F(Transfert, ATargetThatTakesNoWriteStopsAtTheFirstFilm) {
    Journal noms;
    QList<qint64> ids;
    for (int i = 0; i < 40; ++i) {
        const QString titre = QStringLiteral("Film %1").arg(i);
        ids << ajouterFilm(*source, titre);
        noms.noms.insert(ids.last(), titre);
    }
    const struct {
        const char* nom;
        bool plein;
        qint64 code; // SQLite's primary result code
        QString cause;
    } disques[] = {
        {"read-only", false, 8, lsDBErreurs::kCauseFichierLectureSeule()},
        {"full", true, 13, lsDBErreurs::kCauseDisquePlein()},
    };
    for (const auto& d : disques) {
        for (const bool deplacer : {false, true}) {
            SCOPED_TRACE(std::string(d.nom) + (deplacer ? " move" : " copy"));
            testsupport::DisquePlein disque;
            MRT_REQUIRE_MONTE(disque);
            const QString cible = disque.Dossier() + QStringLiteral("/cible.data");
            qint64 code = 0;
            QString message;
            mrtDatabase::CreateSQLiteDatabase(cible, code, message);
            ASSERT_EQ(code, 0) << message.toStdString();
            if (d.plein)
                disque.Remplir();
            else
                ASSERT_TRUE(disque.LectureSeule());
            BaseProfilCible profil = profilSQLite(cible);
            profil.profil = QStringLiteral("Salon");
            Journal j = noms;
            Comptes ecrit;
            TransfertFilms t(j.services([&] {
                auto b = std::make_unique<BaseEcrasee>();
                b->comptes = &ecrit;
                return b;
            }));
            const auto r = deplacer ? t.Deplacer(*source, ids, profil)
                                    : t.Copier(*source, ids, profil, QDate(2024, 1, 1));
            EXPECT_TRUE(r.ouverte);
            EXPECT_EQ(r.compte, 0);
            EXPECT_TRUE(r.deplaces.isEmpty());
            EXPECT_EQ(r.laisses, ids);
            EXPECT_LE(ecrit.ecritures, 1);
            EXPECT_EQ(j.erreurs.size(), 1) << j.erreurs.mid(0, 3).join(u';').toStdString();
            const QString e = j.erreurs.value(0);
            EXPECT_EQ(e.section(u'|', 0, 0).toLongLong() & 0xff, d.code) << e.toStdString();
            EXPECT_TRUE(e.contains(Commun::LibelleDynamique(lsPrincipal::kCibleRefusee(), cible, "Salon")))
                << e.toStdString();
            EXPECT_TRUE(
                e.contains(Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), "cible.data",
                                                    QDir::toNativeSeparators(disque.Dossier()), d.cause)))
                << e.toStdString();
            EXPECT_TRUE(e.endsWith(finRapport(
                j, deplacer ? lsPrincipal::kFilmsNonDeplaces() : lsPrincipal::kFilmsNonCopies(), ids)))
                << e.toStdString();
            EXPECT_EQ(source->CountAll(), ids.size());
            mrtDatabase lu;
            ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
            EXPECT_EQ(lu.CountAll(), 0);
        }
    }
}

// A film that the target's own rule refuses (a trigger): that film's failure is told, the next film is tried.
TEST_F(Transfert, AFilmTheTargetRefusesIsToldAndTheNextTried) {
    const QList<qint64> ids{ajouterFilm(*source, "Alpha"), ajouterFilm(*source, "Refus"),
                            ajouterFilm(*source, "Gamma")};
    for (const bool deplacer : {false, true}) {
        SCOPED_TRACE(deplacer ? "move" : "copy");
        const QString cible = dbtest::newSQLiteDatabase(dir, deplacer ? "cible-d.data" : "cible-c.data");
        {
            dbtest::SideConnection c(cible);
            c.exec("CREATE TRIGGER refus BEFORE INSERT ON films WHEN NEW.TitreVF = 'Refus' "
                   "BEGIN SELECT RAISE(ABORT, 'no such title here'); END");
        }
        Journal j;
        const auto r =
            deplacer
                ? TransfertFilms(j.services()).Deplacer(*source, ids, profilSQLite(cible))
                : TransfertFilms(j.services()).Copier(*source, ids, profilSQLite(cible), QDate(2024, 1, 1));
        EXPECT_EQ(r.compte, 2);
        EXPECT_TRUE(r.laisses.isEmpty());
        ASSERT_EQ(j.erreurs.size(), 1) << j.erreurs.join(';').toStdString();
        EXPECT_TRUE(j.erreurs.first().endsWith(lsCommuns::kMessageSQL() + " : \rno such title here"))
            << j.erreurs.first().toStdString();
        mrtDatabase lu;
        ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
        EXPECT_GT(filmDe(lu, "Alpha"), 0);
        EXPECT_GT(filmDe(lu, "Gamma"), 0);
        EXPECT_EQ(lu.CountAll(), 2);
        if (deplacer) {
            EXPECT_EQ(r.deplaces, (QList<qint64>{ids[0], ids[2]}));
            EXPECT_EQ(source->CountAll(), 1);
        }
    }
}

// A MySQL target whose account may only read: a copy and a move stop at the first film with one report naming
// the target's profile and base and the server's refusal, then the films left.
TEST_F(Transfert, ATargetWhoseAccountMayNotWriteStopsAtTheFirstFilm) {
    MRT_REQUIRE_MYSQL(server);
    const BaseMariaDb base(server);
    ASSERT_TRUE(base.creee);
    dbtest::SideConnection admin(server.host, server.port, server.user, server.password, QString());
    const QString compte = dbtest::uniqueMySqlName("lecteur");
    admin.exec("CREATE USER '" + compte + "'@'%' IDENTIFIED BY 'pw'");
    const auto sansCompte = qScopeGuard([&] { admin.exec("DROP USER '" + compte + "'@'%'"); });
    admin.exec("GRANT SELECT ON `" + base.nom + "`.* TO '" + compte + "'@'%'");
    Journal noms;
    QList<qint64> ids;
    for (int i = 0; i < 40; ++i) {
        const QString titre = QStringLiteral("Film %1").arg(i);
        ids << ajouterFilm(*source, titre);
        noms.noms.insert(ids.last(), titre);
    }
    BaseProfilCible profil = base.Profil();
    profil.user = compte;
    profil.password = QStringLiteral("pw");
    profil.profil = QStringLiteral("Bureau");
    for (const bool deplacer : {false, true}) {
        SCOPED_TRACE(deplacer ? "move" : "copy");
        Journal j = noms;
        TransfertFilms t(j.services());
        const auto r =
            deplacer ? t.Deplacer(*source, ids, profil) : t.Copier(*source, ids, profil, QDate(2024, 1, 1));
        EXPECT_TRUE(r.ouverte);
        EXPECT_EQ(r.compte, 0);
        EXPECT_EQ(r.laisses, ids);
        EXPECT_EQ(j.erreurs.size(), 1) << j.erreurs.mid(0, 3).join(u';').toStdString();
        const QString e = j.erreurs.value(0);
        EXPECT_TRUE(e.startsWith(u"1142|")) << e.toStdString(); // the command denied to the account
        EXPECT_TRUE(e.contains(Commun::LibelleDynamique(lsPrincipal::kCibleRefusee(), base.nom, "Bureau")))
            << e.toStdString();
        EXPECT_TRUE(e.endsWith(
            finRapport(j, deplacer ? lsPrincipal::kFilmsNonDeplaces() : lsPrincipal::kFilmsNonCopies(), ids)))
            << e.toStdString();
        EXPECT_EQ(source->CountAll(), ids.size());
    }
    mrtDatabase lu;
    ASSERT_TRUE(base.Ouvrir(lu));
    EXPECT_EQ(lu.CountAll(), 0);
}

// A move out of a database that takes no write, its file on a share mounted read-only: the films copied stay
// in it, and one report names its file and why, then the films still there.
TEST_F(Transfert, AMoveOutOfAReadOnlyDatabaseStopsWithOneReport) {
    testsupport::DisquePlein disque;
    MRT_REQUIRE_MONTE(disque);
    const QString fichier = disque.Dossier() + QStringLiteral("/source.data");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(fichier, code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    Journal j;
    QList<qint64> ids;
    {
        mrtDatabase ecrite;
        ASSERT_EQ(ecrite.ConnectDatabase("LocalSQL", fichier, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
        for (int i = 0; i < 40; ++i) {
            const QString titre = QStringLiteral("Film %1").arg(i);
            ids << ajouterFilm(ecrite, titre);
            j.noms.insert(ids.last(), titre);
        }
    }
    ASSERT_TRUE(disque.LectureSeule());
    mrtDatabase lue;
    ASSERT_EQ(lue.ConnectDatabase("LocalSQL", fichier, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    const QString cible = dbtest::newSQLiteDatabase(dir, "cible.data");
    const auto r = TransfertFilms(j.services()).Deplacer(lue, ids, profilSQLite(cible));
    EXPECT_TRUE(r.deplaces.isEmpty());
    EXPECT_EQ(r.laisses, ids);
    EXPECT_EQ(j.erreurs.size(), 1) << j.erreurs.mid(0, 3).join(u';').toStdString();
    const QString e = j.erreurs.value(0);
    EXPECT_EQ(e.section(u'|', 0, 0).toLongLong() & 0xff, 8) << e.toStdString();
    EXPECT_TRUE(e.contains(Commun::LibelleDynamique(lsDBErreurs::kEcritureBaseImpossible(), "source.data",
                                                    QDir::toNativeSeparators(disque.Dossier()),
                                                    lsDBErreurs::kCauseFichierLectureSeule())))
        << e.toStdString();
    EXPECT_TRUE(e.endsWith(finRapport(j, lsPrincipal::kFilmsNonDeplaces(), ids))) << e.toStdString();
    EXPECT_EQ(lue.CountAll(), ids.size());
    // What the target holds is told by the count.
    mrtDatabase lu;
    ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
    EXPECT_EQ(lu.CountAll(), r.compte);
}

namespace {

// A target whose statements that meet a lock are counted in `attentes` (told busy at once).
class CibleAttentes : public BaseEcrasee {
public:
    int* attentes = nullptr;
    ErrorCodes ConnectDatabase(const QString& type, const QString& fileName, const QString& host, qint64 port,
                               const QString& base, const QString& user, const QString& password,
                               const QString& prefix) override {
        const ErrorCodes r =
            mrtDatabase::ConnectDatabase(type, fileName, host, port, base, user, password, prefix);
        dbtest::CompterAttentes(QSqlDatabase::database(ConnectionName()), attentes);
        return r;
    }
};

// A source whose deletions are counted: by groups, and film by film.
class SourceSuppressions : public mrtDatabase {
public:
    int groupes = 0;
    int films = 0;
    QStringList DeleteIDs(const QList<qint64>& ids) override {
        ++groupes;
        return mrtDatabase::DeleteIDs(ids);
    }
    void DeleteID(const QString& id) override {
        ++films;
        mrtDatabase::DeleteID(id);
    }
};

} // namespace

// A database file another program holds locked (a second copy in the middle of a write, an SQLite editor
// with unsaved changes), the target's or the source's: a copy and a move stop at the first statement that
// meets the lock, with one report naming the file, its folder and the lock (and the target's profile),
// then the films left; nothing leaves the source, and no film is tried again on its own.
TEST_F(Transfert, ADatabaseLockedByAnotherProgramStopsAtTheFirstFilm) {
    SourceSuppressions source;
    const QFileInfo fichierSource(dbtest::newSQLiteDatabase(dir, "source-v.data"));
    ASSERT_EQ(source.ConnectDatabase("LocalSQL", fichierSource.filePath(), {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    Journal noms;
    QList<qint64> ids;
    for (int i = 0; i < 40; ++i) {
        const QString titre = QStringLiteral("Film %1").arg(i);
        ids << ajouterFilm(source, titre);
        noms.noms.insert(ids.last(), titre);
    }
    const struct {
        const char* nom;
        bool cible; // the target is locked, else the source
        bool deplacer;
        bool exclusif; // neither read nor written; else only not written
        int copies;    // films the target keeps
    } cas[] = {
        {"target, copy", true, false, false, 0},
        {"target, move", true, true, false, 0},
        {"source not read, copy", false, false, true, 0},
        {"source not read, move", false, true, true, 0},
        {"source not written, move", false, true, false, 40},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString cible = dbtest::newSQLiteDatabase(dir, QStringLiteral("cible-%1.data").arg(n++));
        BaseProfilCible profil = profilSQLite(cible);
        profil.profil = QStringLiteral("Salon");
        Journal j = noms;
        Comptes ecrit;
        int attentesCible = 0;
        int attentesSource = 0;
        source.groupes = source.films = 0;
        const QFileInfo verrouille(c.cible ? cible : fichierSource.filePath());
        QString e;
        {
            dbtest::VerrouSQLite verrou(verrouille.filePath(), c.exclusif);
            ASSERT_TRUE(verrou.Pris());
            const QSqlDatabase lienSource = QSqlDatabase::database(source.ConnectionName());
            dbtest::CompterAttentes(lienSource, &attentesSource);
            TransfertFilms t(j.services([&] {
                auto b = std::make_unique<CibleAttentes>();
                b->comptes = &ecrit;
                b->attentes = &attentesCible;
                return b;
            }));
            const auto r = c.deplacer ? t.Deplacer(source, ids, profil)
                                      : t.Copier(source, ids, profil, QDate(2024, 1, 1));
            dbtest::AttendreCommeLePilote(lienSource);
            EXPECT_TRUE(r.ouverte);
            EXPECT_EQ(r.compte, c.copies);
            EXPECT_TRUE(r.deplaces.isEmpty());
            EXPECT_EQ(r.laisses, ids);
            EXPECT_LE(ecrit.ecritures, c.cible ? 1 : c.copies);
            EXPECT_EQ(attentesCible, c.cible ? 1 : 0);
            // A read that holds the file already meets a writer's lock at once, without the driver's wait.
            EXPECT_LE(attentesSource, c.cible ? 0 : 1);
            EXPECT_LE(source.groupes, c.deplacer ? 1 : 0);
            EXPECT_EQ(source.films, 0);
            ASSERT_EQ(j.erreurs.size(), 1) << j.erreurs.mid(0, 3).join(u';').toStdString();
            e = j.erreurs.value(0);
        }
        EXPECT_EQ(e.section(u'|', 0, 0).toLongLong() & 0xff, 5) << e.toStdString(); // SQLite's "busy"
        EXPECT_EQ(e.contains(Commun::LibelleDynamique(lsPrincipal::kCibleRefusee(), cible, "Salon")), c.cible)
            << e.toStdString();
        EXPECT_TRUE(
            e.contains(Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), verrouille.fileName(),
                                                QDir::toNativeSeparators(verrouille.absolutePath()))))
            << e.toStdString();
        EXPECT_TRUE(e.endsWith(finRapport(
            j, c.deplacer ? lsPrincipal::kFilmsNonDeplaces() : lsPrincipal::kFilmsNonCopies(), ids)))
            << e.toStdString();
        EXPECT_EQ(source.CountAll(), ids.size());
        mrtDatabase lu;
        ASSERT_EQ(lu.ConnectDatabase("LocalSQL", cible, {}, 0, {}, {}, {}, {}), mrtDatabase::NoError);
        EXPECT_EQ(lu.CountAll(), c.copies);
    }
}

namespace {

// A MySQL target whose server takes statements of at most `limite` bytes.
class CiblePaquetLimite : public mrtDatabase {
public:
    CiblePaquetLimite(const testsupport::MySqlServer& s, qint64 l) : serveur(s), limite(l) {}
    ErrorCodes ConnectDatabase(const QString& type, const QString& fileName, const QString& host, qint64 port,
                               const QString& base, const QString& user, const QString& password,
                               const QString& prefix) override {
        ErrorCodes r = NoError;
        dbtest::withPacketLimit(serveur, limite, [&] {
            r = mrtDatabase::ConnectDatabase(type, fileName, host, port, base, user, password, prefix);
        });
        return r;
    }

private:
    const testsupport::MySqlServer& serveur;
    const qint64 limite;
};

} // namespace

// A poster larger than the MySQL target takes in one statement: that film is told on its own line, with the
// poster's size and the server's limit, and the others are copied or moved.
TEST_F(Transfert, AFilmWhosePosterTheServerCannotTakeIsToldAndTheOthersGo) {
    MRT_REQUIRE_MYSQL(server);
    constexpr qint64 kLimite = 1024 * 1024;
    const QImage grande = dbtest::bigJpegPicture(kLimite + kLimite / 4);
    const qint64 grand = [&] {
        mrtDBRecord r;
        r.SetValue(QStringLiteral("TitreVF"), QStringLiteral("Big"));
        r.SetValue(QStringLiteral("Affiche"), grande);
        return source->AddRecord(r);
    }();
    ASSERT_GT(grand, 0) << source->errorMessage().toStdString();
    const QList<qint64> ids{ajouterFilm(*source, "Alpha"), grand, ajouterFilm(*source, "Gamma")};
    const QString refus = Commun::LibelleDynamique(
        lsDBErreurs::kAfficheTropGrande(), Commun::ConvertiTailleOctets(Commun::FichierJPEG(grande).size()),
        Commun::ConvertiTailleOctets(kLimite));
    for (const bool deplacer : {false, true}) {
        SCOPED_TRACE(deplacer ? "move" : "copy");
        const BaseMariaDb base(server);
        ASSERT_TRUE(base.creee);
        Journal j;
        TransfertFilms t(j.services([&] { return std::make_unique<CiblePaquetLimite>(server, kLimite); }));
        const auto r = deplacer ? t.Deplacer(*source, ids, base.Profil())
                                : t.Copier(*source, ids, base.Profil(), QDate(2024, 1, 1));
        EXPECT_EQ(r.compte, 2);
        EXPECT_TRUE(r.laisses.isEmpty());
        const QString non = deplacer ? lsPrincipal::kFilmNonDeplace() : lsPrincipal::kFilmNonCopie();
        EXPECT_EQ(j.erreurs,
                  QStringList{"1153|" + lsCommuns::kErreurSQL() + u'|' + non.arg(QString::number(grand)) +
                              "\r\r" + lsCommuns::kMessageSQL() + " : \r" + refus});
        mrtDatabase lu;
        ASSERT_TRUE(base.Ouvrir(lu));
        EXPECT_GT(filmDe(lu, "Alpha"), 0);
        EXPECT_GT(filmDe(lu, "Gamma"), 0);
        EXPECT_EQ(lu.CountAll(), 2);
        if (deplacer) {
            EXPECT_EQ(r.deplaces, (QList<qint64>{ids[0], ids[2]}));
            EXPECT_EQ(source->CountAll(), 1);
            EXPECT_EQ(
                source->ReadID(QString::number(grand), true)->GetValue("Affiche").value<QImage>().size(),
                grande.size());
        }
    }
}

#include "DisquePlein.h"
#include "ImportFixtures.h"
#include "TcpRelay.h"
#include "VerrouSQLite.h"
#include "db/DbTestUtil.h"
#include "db/ProfilFixture.h"
#include "support/RapportEnregistre.h"
#include "support/TestSupport.h"

#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/TravailFond.h"
#include "db/ParametresConnexion.h"
#include "db/lsDBErreurs.h"
#include "db/mrtDBRecord.h"
#include "db/mrtThreadConnection.h"
#include "export/EcrivainMediaCenter.h"
#include "import/EcritureImport.h"
#include "import/LectureCSV.h"
#include "import/LectureScan.h"
#include "import/LectureXML.h"
#include "prefs/ReglagesPreferences.h"
#include "process/ProcessIcons.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The writer as the window's worker runs it: on a thread of its own, on that thread's connection to
// the active profile's collection.
class EcritureImport : public ProfilTest {
protected:
    void SetUp() override {
        ProfilTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PrefValues profil;
        profil.set(QStringLiteral("preferences_generales/zone"), QStringLiteral("2"));
        profil.set(QStringLiteral("preferences_generales/note"), qint64(5));
        profil.set(QStringLiteral("preferences_generales/separateur_decimal"), QStringLiteral(","));
        ActiverProfil(QStringLiteral("Import"), profil);
    }

    // `avant` is shown the worker's connection, opened first, that the writer then takes.
    ResultatEcritureImport ecrire(const DonneesImport& donnees, ParametresImport parametres,
                                  std::optional<ParametresConnexion> connexion = std::nullopt,
                                  const std::function<void(mrtDatabase&)>& avant = {}) {
        parametres.LireProfil(ReglagesPreferences());
        const ParametresConnexion c =
            connexion ? *connexion : ParametresConnexion::DuProfil(ReglagesPreferences());
        ResultatEcritureImport r;
        TravailFond fil(TravailFond::Fil::ParTravail);
        fil.Demarrer([&](const std::atomic<bool>&) {
            if (avant)
                if (mrtDatabase* base = mrtThreadConnection(c))
                    avant(*base);
            r = ImportDatabase(donnees, parametres, c, *rapport);
        });
        fil.Attendre();
        return r;
    }
    DonneesImport lireXML(const ParametresImport& p) {
        DonneesImport d;
        RapportEnregistre lecture;
        XMLImport(p, d, lecture);
        return d;
    }
    QString valeur(const QString& sql) {
        QSqlQuery q = Exec(sql);
        return q.next() ? q.value(0).toString() : QStringLiteral("(aucune)");
    }
    QStringList fin() const {
        const QStringList t = rapport->Textes();
        return t.mid(t.size() - 3);
    }

    std::unique_ptr<RapportEnregistre> rapport = std::make_unique<RapportEnregistre>();
};

FicheFilmImport Fiche(std::initializer_list<std::pair<const char*, const char*>> valeurs) {
    FicheFilmImport f;
    for (const auto& [cle, v] : valeurs)
        f.valeurs.insert(QLatin1String(cle), QString::fromUtf8(v));
    return f;
}

} // namespace

// The XML and CSV exports of the fixtures come back whole, and stay after a reconnect.
TEST_P(EcritureImport, FixturesXMLEtCSV) {
    for (const bool xml : {true, false}) {
        SCOPED_TRACE(xml ? "XML" : "CSV");
        Exec(QStringLiteral("DELETE FROM ") + T("emprunteurs"));
        Exec(QStringLiteral("DELETE FROM ") + T("affiches"));
        Exec(QStringLiteral("DELETE FROM ") + T("films"));
        rapport = std::make_unique<RapportEnregistre>();
        const ParametresImport p = xml ? ParametresXML() : ParametresCSV();
        DonneesImport d;
        if (xml) {
            d = lireXML(p);
        } else {
            RapportEnregistre lecture;
            CSVParser a, b;
            CSVImport(p, d, lecture, a, b);
        }
        const ResultatEcritureImport r = ecrire(d, p);
        EXPECT_TRUE(r.connecte);
        EXPECT_EQ(fin(), (QStringList{"3 movie(s) imported", "2 lent(s) imported", "1 cover(s) imported"}));
        EXPECT_EQ(rapport->Textes().first(), QStringLiteral("Start of import"));
        EXPECT_TRUE(rapport->Textes().contains(QStringLiteral("Le Samouraï")));

        Reconnect();
        EXPECT_EQ(CountRows(QStringLiteral("films")), 3);
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 2);
        EXPECT_EQ(CountRows(QStringLiteral("affiches")), 1);
        const QString samourai =
            QStringLiteral(" FROM ") + T("films") + QStringLiteral(" WHERE TitreVF = 'Le Samouraï'");
        EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT EntreePrix") + samourai).toDouble(), 12.5);
        EXPECT_EQ(valeur(QStringLiteral("SELECT Acteurs") + samourai),
                  QStringLiteral("Alain Delon\rFrançois Périer"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT Annee") + samourai), QStringLiteral("1967"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT MediaChemin") + samourai),
                  QStringLiteral("/films/samourai.mkv"));
        // Brazil's open loan makes it lent.
        EXPECT_EQ(valeur(QStringLiteral("SELECT PretEnCours FROM ") + T("films") +
                         QStringLiteral(" WHERE TitreVF = 'Brazil'")),
                  QStringLiteral("OUI"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT f.TitreVF FROM ") + T("films") + QStringLiteral(" f JOIN ") +
                         T("affiches") + QStringLiteral(" a ON a.IDFilm = f.ID")),
                  QStringLiteral("Le Samouraï"));
    }
}

// Stop asked once film 2 is stored: films 1 and 2 are kept, and the counts say so.
TEST_P(EcritureImport, ArretApresLeFilmDeux) {
    const ParametresImport p = ParametresXML();
    const DonneesImport d = lireXML(p);
    rapport->ArreterApres(2);
    const ResultatEcritureImport r = ecrire(d, p);
    EXPECT_TRUE(r.arrete);
    EXPECT_EQ(r.films, 2);
    const QStringList t = rapport->Textes();
    EXPECT_EQ(t.mid(t.size() - 5),
              (QStringList{"Process cancelled by user", "End of import", "2 movie(s) imported",
                           "1 lent(s) imported", "1 cover(s) imported"}));
    Reconnect();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = 'Brazil'")), 0);
}

// Only ticked films are stored; every record advances the progress.
TEST_P(EcritureImport, SeulsLesFilmsCoches) {
    const ParametresImport p = ParametresXML();
    DonneesImport d = lireXML(p);
    d.FilmsImport[0].Importer.Ecrire(false);
    d.FilmsImport[2].Importer.Ecrire(false);
    ecrire(d, p);
    EXPECT_EQ(fin(), (QStringList{"1 movie(s) imported", "0 lent(s) imported", "0 cover(s) imported"}));
    EXPECT_EQ(rapport->Progressions().size(), 3);
    EXPECT_EQ(rapport->Progressions().last().texte, QStringLiteral("Importing 3/3"));
    EXPECT_EQ(CountRows(QStringLiteral("films")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 0);
}

// Loans are matched by text: "007" is not "7"; two films of one ID text both get its loans.
TEST_P(EcritureImport, PretsParTexteDeLIdentifiant) {
    DonneesImport d;
    d.FilmsImport << Fiche({{"ID", "7"}, {"TitreVF", "Sept"}}) << Fiche({{"ID", "007"}, {"TitreVF", "Bond"}})
                  << Fiche({{"ID", "007"}, {"TitreVF", "Bond bis"}}) << Fiche({{"TitreVF", "Sans ID"}});
    FicheEmpruntImport pret;
    pret.valeurs = {{"Emprunteur", "Q"}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", "2024-01-05"}};
    d.EmpruntsImport[QStringLiteral("007")] << pret;
    pret.valeurs[QStringLiteral("Emprunteur")] = QStringLiteral("Vide");
    d.EmpruntsImport[QString()] << pret;
    ecrire(d, ParametresImport());
    EXPECT_EQ(fin(), (QStringList{"4 movie(s) imported", "2 lent(s) imported", "0 cover(s) imported"}));
    const QString joint = QStringLiteral("SELECT COUNT(*) FROM ") + T("emprunteurs") +
                          QStringLiteral(" e JOIN ") + T("films") +
                          QStringLiteral(" f ON e.IDFilm = f.ID WHERE f.TitreVF = '%1'");
    EXPECT_EQ(valeur(joint.arg("Sept")), QStringLiteral("0"));
    EXPECT_EQ(valeur(joint.arg("Bond")), QStringLiteral("1"));
    EXPECT_EQ(valeur(joint.arg("Bond bis")), QStringLiteral("1"));
    EXPECT_EQ(valeur(joint.arg("Sans ID")), QStringLiteral("0"));
}

// An open loan whose return date the file leaves empty is stored with the zero date on both engines,
// whether it goes with its film's row (one loan) or after it (several).
TEST_P(EcritureImport, UnPretOuvertSansDateDeRetourALaDateVide) {
    DonneesImport d;
    d.FilmsImport << Fiche({{"ID", "1"}, {"TitreVF", "Seul"}}) << Fiche({{"ID", "2"}, {"TitreVF", "Deux"}});
    FicheEmpruntImport pret;
    pret.valeurs = {{"Emprunteur", "Anne"}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", ""}};
    d.EmpruntsImport[QStringLiteral("1")] << pret;
    d.EmpruntsImport[QStringLiteral("2")] << pret;
    pret.valeurs[QStringLiteral("Emprunteur")] = QStringLiteral("Bob");
    d.EmpruntsImport[QStringLiteral("2")] << pret;
    ecrire(d, ParametresImport());
    EXPECT_EQ(fin(), (QStringList{"2 movie(s) imported", "3 lent(s) imported", "0 cover(s) imported"}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ") + T("emprunteurs")), QStringLiteral("3"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ") + T("emprunteurs") +
                     QStringLiteral(" WHERE CAST(DateRetour AS CHAR) = '0000-00-00'")),
              QStringLiteral("3"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ") + T("films") +
                     QStringLiteral(" WHERE PretEnCours = 'OUI'")),
              QStringLiteral("2"));
}

// A film whose store fails is told and counted nowhere; the others are stored.
TEST_P(EcritureImport, EchecDUnFilm) {
    RefuserInsertion(QStringLiteral("films"), QStringLiteral("TitreVF"), QStringLiteral("Alien"));
    const ParametresImport p = ParametresXML();
    ecrire(lireXML(p), p);
    EXPECT_EQ(fin(), (QStringList{"2 movie(s) imported", "2 lent(s) imported", "1 cover(s) imported"}));
    const QList<MessageProcess> m = rapport->Messages();
    EXPECT_EQ(std::count_if(m.cbegin(), m.cend(), [](const MessageProcess& l) { return l.Icon == 2; }), 1);
    EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
}

// A database that cannot be opened stops the writer with its message; nothing counts.
TEST_P(EcritureImport, ConnexionImpossible) {
    ParametresConnexion absent;
    absent.type = QStringLiteral("LocalSQL");
    absent.fichier = QStringLiteral("/nonexistent/folder/collection.data");
    const ParametresImport p = ParametresXML();
    const ResultatEcritureImport r = ecrire(lireXML(p), p, absent);
    EXPECT_FALSE(r.connecte);
    const QStringList t = rapport->Textes();
    ASSERT_EQ(t.size(), 6);
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("SQL error"))) << t[1].toStdString();
    EXPECT_EQ(rapport->Messages()[1].Icon, 2);
    EXPECT_EQ(t.mid(2), (QStringList{"End of import", "0 movie(s) imported", "0 lent(s) imported",
                                     "0 cover(s) imported"}));
}

// Every film stored before a failure stays stored: a film whose refusal undoes the whole chunk (SQLite's
// RAISE(ROLLBACK)) or only itself (a refused statement) leaves the films before and after it stored,
// and is told on its own error line, right after its title.
TEST_P(EcritureImport, UnRefusNeFaitPerdreAucunAutreFilm) {
    const QString films = T(QStringLiteral("films"));
    if (mysql())
        Exec(QStringLiteral("CREATE TRIGGER ") + prefix + QStringLiteral("refus BEFORE INSERT ON ") + films +
             QStringLiteral(" FOR EACH ROW BEGIN IF NEW.TitreVF LIKE 'Refus%' THEN SIGNAL SQLSTATE '45000' "
                            "SET MESSAGE_TEXT = 'refused'; END IF; END"));
    else
        Exec(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON ") + films +
             QStringLiteral(" WHEN NEW.TitreVF LIKE 'Refus%' BEGIN SELECT RAISE(ROLLBACK, 'refused'); END"));
    DonneesImport d;
    const QStringList titres{"Un", "Deux", "Refus un", "Trois", "Refus deux", "Quatre"};
    for (const QString& t : titres)
        d.FilmsImport << Fiche({{"TitreVF", t.toUtf8().constData()}});
    FicheEmpruntImport pret;
    pret.valeurs = {{"Emprunteur", "Anne"}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", "0000-00-00"}};
    d.FilmsImport[1].valeurs.insert(QStringLiteral("ID"), QStringLiteral("2"));
    d.EmpruntsImport[QStringLiteral("2")] << pret;
    const ResultatEcritureImport r = ecrire(d, ParametresImport());
    EXPECT_EQ(r.films, 4);
    EXPECT_EQ(fin(), (QStringList{"4 movie(s) imported", "1 lent(s) imported", "0 cover(s) imported"}));
    Reconnect();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 4);
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF LIKE 'Refus%'")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 1);
    // Each refused film: its title, then its one error line.
    const QList<MessageProcess> m = rapport->Messages();
    QStringList erreurs;
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m[i].Icon != Process::Error)
            continue;
        EXPECT_TRUE(m[i].Message.startsWith(QStringLiteral("SQL error"))) << m[i].Message.toStdString();
        erreurs << (i > 0 ? m[i - 1].Message : QString());
    }
    EXPECT_EQ(erreurs, (QStringList{"Refus un", "Refus deux"}));
}

// A chunk whose commit reached the server over a link that was then cut may have been stored: it is
// told, never written a second time.
TEST_P(EcritureImport, UnLienCoupeAuCommitNeDoubleRien) {
    if (!mysql())
        GTEST_SKIP() << "a link to the MySQL server";
    const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
    TcpRelay relais(serveur.host, serveur.port);
    ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
    c.hote = QStringLiteral("127.0.0.1");
    c.port = relais.port();
    relais.CutWhenSent(QByteArray("\x03"
                                  "COMMIT"),
                       true);
    DonneesImport d;
    for (const char* t : {"Un", "Deux", "Trois"})
        d.FilmsImport << Fiche({{"TitreVF", t}});
    ecrire(d, ParametresImport(), c);
    EXPECT_EQ(relais.Cuts(), 1);
    Reconnect();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 3) << "stored once";
    const QList<MessageProcess> m = rapport->Messages();
    EXPECT_EQ(
        std::count_if(m.cbegin(), m.cend(), [](const MessageProcess& l) { return l.Icon == Process::Error; }),
        1);
}

namespace {

// A report that runs `action` once, when the writer tells it has reached film `film`.
class RapportQuiAgit : public RapportEnregistre {
public:
    RapportQuiAgit(qint64 film, std::function<void()> action) : film_(film), action_(std::move(action)) {}
    void Progression(qint64 valeur, qint64 maximum, const QString& texte) override {
        RapportEnregistre::Progression(valeur, maximum, texte);
        if (valeur == film_ && action_)
            std::exchange(action_, nullptr)();
    }

private:
    qint64 film_;
    std::function<void()> action_;
};

} // namespace

// The database gone amid the run: the SQLite file overwritten in place by bytes that are no database, or
// the server's sessions of the writer's account killed and the account refused from then on. The run
// stops at the film that finds it gone, with one error, the connection's, naming the films not imported
// (those of the chunk lost with it, then those never tried); no film after it is tried or told.
TEST_P(EcritureImport, UneBasePerdueArreteLImportEtNommeLesFilmsNonImportes) {
    DonneesImport d;
    QStringList titres;
    for (int i = 1; i <= 20; ++i) {
        titres << QStringLiteral("Film %1").arg(i, 2, 10, QChar(u'0'));
        d.FilmsImport << Fiche({{"TitreVF", titres.last().toUtf8().constData()}});
    }
    ParametresConnexion c = ParametresConnexion::DuProfil(ReglagesPreferences());
    std::optional<dbtest::OwnAccount> compte;
    qint64 perteAuFilm = 1;
    std::function<void()> perdre;
    if (mysql()) {
        // The writer's connection has an account of its own, so that its sessions are known.
        const testsupport::MySqlServer serveur = *testsupport::mysqlServer();
        compte.emplace(QStringLiteral("mrt_import"), c.base);
        c.utilisateur = compte->name();
        c.motDePasse = compte->password();
        perteAuFilm = 3;
        // On the writer's thread: a connection of its own.
        perdre = [serveur, nom = compte->name()] {
            dbtest::SideConnection lui(serveur.host, serveur.port, serveur.user, serveur.password, QString());
            dbtest::lockAccountAndKillSessions(lui, nom);
        };
    } else {
        perdre = [fichier = c.fichier] { dbtest::overwriteWithNoDatabase(fichier); };
    }
    rapport = std::make_unique<RapportQuiAgit>(perteAuFilm, perdre);
    const ResultatEcritureImport r = ecrire(d, ParametresImport(), c);

    // The films before the loss may have been committed with their chunk: the others are named.
    const qint64 stockes = mysql() ? CountRows(QStringLiteral("films")) : 0;
    EXPECT_LT(stockes, perteAuFilm);
    EXPECT_EQ(r.films, stockes);
    EXPECT_TRUE(r.perdue);
    const QList<MessageProcess> m = rapport->Messages();
    ASSERT_EQ(m.size(), perteAuFilm + 6) << rapport->Textes().join(u'\n').toStdString();
    EXPECT_EQ(
        std::count_if(m.cbegin(), m.cend(), [](const MessageProcess& l) { return l.Icon == Process::Error; }),
        1);
    EXPECT_EQ(rapport->Textes().mid(1, perteAuFilm), titres.mid(0, perteAuFilm)) << "no title after the loss";
    const MessageProcess& erreur = m[perteAuFilm + 1];
    EXPECT_EQ(erreur.Icon, Process::Error);
    EXPECT_TRUE(erreur.Message.startsWith(QStringLiteral("SQL error "))) << erreur.Message.toStdString();
    const QStringList laisses = titres.mid(stockes);
    EXPECT_TRUE(erreur.Message.endsWith(
        QStringLiteral(" - These %1 movie(s) were not imported: ").arg(laisses.size()) +
        laisses.mid(0, 15).join(QStringLiteral(", ")) + QStringLiteral(", …")))
        << erreur.Message.toStdString();
    if (!mysql()) {
        EXPECT_TRUE(erreur.Message.contains(QStringLiteral("file is not a database")))
            << erreur.Message.toStdString();
    }
    EXPECT_EQ(fin(), (QStringList{QString::number(stockes) + " movie(s) imported", "0 lent(s) imported",
                                  "0 cover(s) imported"}));
}

// The profile's SQLite file refusing every film: held locked by another program (a second copy writing to
// it, an SQLite editor with unsaved changes), on a share mounted read-only, on a full disk. The import stops
// at the first refusal, after the driver's one wait for a lock, with one error naming the file, its folder
// and why, then the films not imported; nothing is stored.
TEST_P(EcritureImport, UneBaseQuiRefuseArreteLImportAuPremierRefus) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file";
    DonneesImport d;
    QStringList titres;
    for (int i = 1; i <= 20; ++i) {
        titres << QStringLiteral("Film %1").arg(i, 2, 10, QChar(u'0'));
        d.FilmsImport << Fiche({{"TitreVF", titres.last().toUtf8().constData()}});
    }
    enum class Refus { Verrou, LectureSeule, Plein };
    const struct {
        const char* nom;
        Refus refus;
    } cas[] = {{"locked", Refus::Verrou}, {"read-only", Refus::LectureSeule}, {"disk full", Refus::Plein}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        rapport = std::make_unique<RapportEnregistre>();
        ParametresConnexion p = ParametresConnexion::DuProfil(ReglagesPreferences());
        std::optional<testsupport::DisquePlein> disque;
        if (c.refus != Refus::Verrou) {
            disque.emplace();
            MRT_REQUIRE_MONTE(*disque);
            p.fichier = disque->Dossier() + QStringLiteral("/collection.data");
            qint64 code = 0;
            QString message;
            mrtDatabase::CreateSQLiteDatabase(p.fichier, code, message);
            ASSERT_EQ(code, 0) << message.toStdString();
            if (c.refus == Refus::LectureSeule)
                ASSERT_TRUE(disque->LectureSeule());
            else
                disque->Remplir();
        }
        const QFileInfo fichier(p.fichier);
        const QString dossier = QDir::toNativeSeparators(fichier.absolutePath());
        const QString pourquoi =
            c.refus == Refus::Verrou
                ? Commun::LibelleDynamique(lsDBErreurs::kBaseVerrouillee(), fichier.fileName(), dossier)
                : Commun::LibelleDynamique(
                      lsDBErreurs::kEcritureBaseImpossible(), fichier.fileName(), dossier,
                      c.refus == Refus::Plein ? lsDBErreurs::kCauseDisquePlein()
                                              : lsDBErreurs::kCauseFichierLectureSeule());
        int attentes = 0;
        std::optional<dbtest::VerrouSQLite> verrou;
        if (c.refus == Refus::Verrou) {
            verrou.emplace(p.fichier, false);
            ASSERT_TRUE(verrou->Pris());
        }
        const ResultatEcritureImport r = ecrire(d, ParametresImport(), p, [&](mrtDatabase& base) {
            dbtest::CompterAttentes(QSqlDatabase::database(base.ConnectionName()), &attentes);
        });
        verrou.reset();

        EXPECT_TRUE(r.connecte);
        EXPECT_TRUE(r.refusee);
        EXPECT_EQ(r.films, 0);
        EXPECT_EQ(attentes, c.refus == Refus::Verrou ? 1 : 0);
        const QList<MessageProcess> m = rapport->Messages();
        QStringList erreurs;
        for (const MessageProcess& l : m)
            if (l.Icon == Process::Error)
                erreurs << l.Message;
        ASSERT_EQ(erreurs.size(), 1) << erreurs.mid(0, 3).join(u'\n').toStdString();
        EXPECT_TRUE(erreurs[0].contains(pourquoi)) << erreurs[0].toStdString();
        EXPECT_TRUE(erreurs[0].endsWith(QStringLiteral(" - These 20 movie(s) were not imported: ") +
                                        titres.mid(0, 15).join(QStringLiteral(", ")) + QStringLiteral(", …")))
            << erreurs[0].toStdString();
        EXPECT_EQ(fin(), (QStringList{"0 movie(s) imported", "0 lent(s) imported", "0 cover(s) imported"}));
        mrtDatabase lue;
        ASSERT_EQ(lue.ConnectDatabase(QStringLiteral("LocalSQL"), p.fichier, {}, 0, {}, {}, {}, {}),
                  mrtDatabase::NoError);
        EXPECT_EQ(lue.CountAll(), 0);
    }
}

// A disk with room for some of the films: those that fit are stored, each whole, and the import stops at the
// first the disk refuses, with one error naming the file and the cause, then the films not imported.
TEST_P(EcritureImport, UnDisquePresquePleinGardeLesFilmsQuiTiennent) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file";
    MRT_REQUIRE_DISQUE_PLEIN(disque);
    ParametresConnexion p = ParametresConnexion::DuProfil(ReglagesPreferences());
    p.fichier = disque.Dossier() + QStringLiteral("/collection.data");
    qint64 code = 0;
    QString message;
    mrtDatabase::CreateSQLiteDatabase(p.fichier, code, message);
    ASSERT_EQ(code, 0) << message.toStdString();
    constexpr int n = 1000;
    DonneesImport d;
    const QByteArray commentaire(800, 'c');
    for (int i = 1; i <= n; ++i)
        d.FilmsImport << Fiche(
            {{"TitreVF", QStringLiteral("Film %1").arg(i, 4, 10, QChar(u'0')).toUtf8().constData()},
             {"Commentaires", commentaire.constData()}});
    disque.Remplir(200 * 1024);

    const ResultatEcritureImport r = ecrire(d, ParametresImport(), p);
    EXPECT_TRUE(r.refusee);
    EXPECT_GT(r.films, 0);
    EXPECT_LT(r.films, n);
    QStringList erreurs;
    for (const MessageProcess& l : rapport->Messages())
        if (l.Icon == Process::Error)
            erreurs << l.Message;
    ASSERT_EQ(erreurs.size(), 1) << erreurs.mid(0, 3).join(u'\n').toStdString();
    // The cause said once, the engine's words saying the same.
    EXPECT_EQ(erreurs[0].count(lsDBErreurs::kCauseDisquePlein()), 1) << erreurs[0].toStdString();
    EXPECT_FALSE(erreurs[0].contains(QStringLiteral("database or disk is full"))) << erreurs[0].toStdString();
    EXPECT_TRUE(erreurs[0].contains(QStringLiteral(" - These %1 movie(s) were not imported: Film %2")
                                        .arg(n - r.films)
                                        .arg(r.films + 1, 4, 10, QChar(u'0'))))
        << erreurs[0].toStdString();
    EXPECT_EQ(fin().value(0), QString::number(r.films) + " movie(s) imported");
    mrtDatabase lue;
    ASSERT_EQ(lue.ConnectDatabase(QStringLiteral("LocalSQL"), p.fichier, {}, 0, {}, {}, {}, {}),
              mrtDatabase::NoError);
    EXPECT_EQ(lue.CountAll(), r.films);
}

// Posters that cannot be read (text named as a picture, a JPEG or PNG header that declares 60000 x
// 60000 pixels) are told at the import, naming the film, the file and the cause; the film is stored
// without its poster. Through the XML export's poster folder, a folder scan, an Ant Movie Catalog
// export, and a scanned cover spoilt between the reading and the import.
TEST_P(EcritureImport, AffichesIllisiblesDites) {
    const QByteArray bonne = Commun::EncoderImage(TestPicture(20, 30, Qt::red), "JPG");
    const QByteArray texte = "pas une image";
    // A JPEG whose frame header claims 60000 x 60000 pixels.
    QByteArray jpeg = bonne;
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    for (const int decalage : {5, 7}) {
        jpeg[sof + decalage] = char(0xEA);
        jpeg[sof + decalage + 1] = char(0x60);
    }
    // A PNG whose header claims the same, its checksum made again.
    QByteArray png = Commun::EncoderImage(TestPicture(20, 30, Qt::red), "PNG");
    const auto crc32 = [](const QByteArray& octets) {
        quint32 c = 0xFFFFFFFFu;
        for (const char o : octets) {
            c ^= quint8(o);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    for (const int decalage : {16, 20}) {
        png[decalage] = 0;
        png[decalage + 1] = 0;
        png[decalage + 2] = char(0xEA);
        png[decalage + 3] = char(0x60);
    }
    const quint32 crc = crc32(png.mid(12, 17));
    for (int k = 0; k < 4; ++k)
        png[29 + k] = char(crc >> (24 - 8 * k));
    ASSERT_TRUE(Commun::LireImageDonnees(jpeg).image.isNull());
    ASSERT_TRUE(Commun::LireImageDonnees(png).image.isNull());

    QTemporaryDir dossier;
    const QDir dir(dossier.path());
    struct Cas {
        const char* source;
        QStringList illisibles; // "title|file" of each poster told
        qint64 affiches;        // posters stored
    };
    const auto lire = [&](const char* source) {
        DonneesImport d;
        RapportEnregistre lecture;
        ParametresImport p;
        if (QByteArray(source) == "XML") {
            p = ParametresXML();
            p.PosterPath = dir.filePath(QStringLiteral("xml"));
            dir.mkpath(QStringLiteral("xml"));
            EcrireFichier(*p.PosterPath, QStringLiteral("Marovinta_00001.JPG"), texte);
            EcrireFichier(*p.PosterPath, QStringLiteral("Marovinta_00002.JPG"), jpeg);
            EcrireFichier(*p.PosterPath, QStringLiteral("Marovinta_00003.PNG"), png);
            XMLImport(p, d, lecture);
        } else if (QByteArray(source) == "AMC") {
            dir.mkpath(QStringLiteral("amc"));
            const QString amc = dir.filePath(QStringLiteral("amc"));
            EcrireFichier(amc, QStringLiteral("a.jpg"), texte);
            EcrireFichier(amc, QStringLiteral("b.jpg"), bonne);
            p.FilePath = EcrireFichier(amc, QStringLiteral("e.csv"),
                                       "\"Number\";\"Checked\";\"TranslatedTitle\";\"Picture\"\n"
                                       "\"1\";\"\";\"Texte\";\"a.jpg\"\n\"2\";\"\";\"Bonne\";\"b.jpg\"\n");
            p.Separator = QStringLiteral(";");
            CSVParser parser;
            AMCImport(p, d, lecture, parser);
        } else {
            const QString scan = dir.filePath(QString::fromLatin1(source));
            dir.mkpath(QString::fromLatin1(source));
            EcrireFichier(scan, QStringLiteral("Bombe.avi"), "video");
            EcrireFichier(scan, QStringLiteral("Bombe.jpg"), jpeg);
            EcrireFichier(scan, QStringLiteral("Abime.avi"), "video");
            EcrireFichier(scan, QStringLiteral("Abime.jpg"), bonne);
            p.FilePath = scan;
            p.ExtensionList = QStringList{QStringLiteral("avi")};
            TravailFond fil(TravailFond::Fil::ParTravail);
            fil.Demarrer([&](const std::atomic<bool>&) {
                ScanDiskImport(p, d, lecture, ParametresConnexion::DuProfil(ReglagesPreferences()));
            });
            fil.Attendre();
            // Read well, then spoilt before the import.
            EcrireFichier(scan, QStringLiteral("Abime.jpg"), texte);
        }
        return std::pair{d, p};
    };
    const Cas cas[] = {
        {"XML",
         {"Le Samouraï|Marovinta_00001.JPG", "Alien|Marovinta_00002.JPG", "Brazil|Marovinta_00003.PNG"},
         0},
        {"AMC", {"Texte|a.jpg"}, 1},
        {"Scan", {"Abime|Abime.jpg", "Bombe|Bombe.jpg"}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source);
        Exec(QStringLiteral("DELETE FROM ") + T("emprunteurs"));
        Exec(QStringLiteral("DELETE FROM ") + T("affiches"));
        Exec(QStringLiteral("DELETE FROM ") + T("films"));
        rapport = std::make_unique<RapportEnregistre>();
        const auto [d, p] = lire(c.source);
        const ResultatEcritureImport r = ecrire(d, p);
        EXPECT_EQ(r.films, d.FilmsImport.size()) << "every film is stored";
        EXPECT_EQ(r.affiches, c.affiches);
        QStringList dites;
        for (const MessageProcess& m : rapport->Messages()) {
            if (!m.Message.startsWith(QStringLiteral("The poster of ")))
                continue;
            EXPECT_EQ(m.Icon, Process::Alert);
            const QString reste = m.Message.mid(14);
            const qsizetype fin = reste.indexOf(QStringLiteral(" is left out. The picture file "));
            ASSERT_GT(fin, 0) << m.Message.toStdString();
            const QString fichier = reste.mid(fin + 31).section(u' ', 0, 0);
            EXPECT_TRUE(reste.contains(QStringLiteral(" cannot be read: "))) << m.Message.toStdString();
            EXPECT_FALSE(reste.endsWith(QStringLiteral("cannot be read: "))) << "with its cause";
            dites << reste.left(fin) + u'|' + fichier;
        }
        dites.sort();
        QStringList attendues = c.illisibles;
        attendues.sort();
        EXPECT_EQ(dites, attendues);
    }
}

// A posters folder gone since the reading (unplugged, removed, a file in its place): each film whose
// poster the preview showed is told, naming the folder and why, and stored without it.
TEST_P(EcritureImport, DossierDAffichesPerduApresLaLectureDitParFilm) {
    QTemporaryDir dossier;
    const QString affiches = QDir(dossier.path()).filePath(QStringLiteral("affiches"));
    for (const bool fichier : {false, true}) {
        SCOPED_TRACE(fichier ? "a file in its place" : "removed");
        Exec(QStringLiteral("DELETE FROM ") + T("emprunteurs"));
        Exec(QStringLiteral("DELETE FROM ") + T("affiches"));
        Exec(QStringLiteral("DELETE FROM ") + T("films"));
        rapport = std::make_unique<RapportEnregistre>();
        ASSERT_TRUE(CopierArbre(FichierImport("affiches"), affiches));
        ParametresImport p = ParametresXML();
        p.PosterPath = affiches;
        const DonneesImport d = lireXML(p);
        ASSERT_EQ(d.FilmsImport.size(), 3);
        ASSERT_EQ(d.FilmsImport[0].affiche, FicheFilmImport::Affiche::Image);
        ASSERT_TRUE(QDir(affiches).removeRecursively());
        if (fichier)
            EcrireFichier(dossier.path(), QStringLiteral("affiches"), "x");

        const ResultatEcritureImport r = ecrire(d, p);
        EXPECT_EQ(r.films, 3);
        EXPECT_EQ(r.affiches, 0);
        EXPECT_EQ(CountRows(QStringLiteral("affiches")), 0);
        QList<MessageProcess> dites;
        for (const MessageProcess& m : rapport->Messages())
            if (m.Message.contains(QStringLiteral("affiches")))
                dites << m;
        ASSERT_EQ(dites.size(), 1);
        EXPECT_EQ(dites[0].Icon, Process::Alert);
        EXPECT_EQ(dites[0].Message, "The poster of Le Samouraï is left out. The folder '" + affiches +
                                        "' could not be read: " +
                                        QString::fromLocal8Bit(std::strerror(fichier ? ENOTDIR : ENOENT)));
        EXPECT_EQ(fin(), (QStringList{"3 movie(s) imported", "2 lent(s) imported", "0 cover(s) imported"}));
        QFile::remove(affiches);
    }
}

// One poster file removed between the reading and the import, its folder still there: the film is told,
// with the file looked for, and stored without it; the other film keeps its poster.
TEST_P(EcritureImport, AfficheDisparueApresLaLectureEstDite) {
    QTemporaryDir dossier;
    const QString affiches = QDir(dossier.path()).filePath(QStringLiteral("affiches"));
    ASSERT_TRUE(CopierArbre(FichierImport("affiches"), affiches));
    EcrireFichier(affiches, QStringLiteral("Marovinta_00002.PNG"),
                  Commun::EncoderImage(TestPicture(20, 30, Qt::blue), "PNG"));
    ParametresImport p = ParametresXML();
    p.PosterPath = affiches;
    const DonneesImport d = lireXML(p);
    ASSERT_EQ(d.FilmsImport.size(), 3);
    ASSERT_EQ(d.FilmsImport[0].affiche, FicheFilmImport::Affiche::Image);
    ASSERT_EQ(d.FilmsImport[1].affiche, FicheFilmImport::Affiche::Image);
    ASSERT_TRUE(QFile::remove(QDir(affiches).filePath(QStringLiteral("Marovinta_00002.PNG"))));

    const ResultatEcritureImport r = ecrire(d, p);
    EXPECT_EQ(r.films, 3);
    EXPECT_EQ(r.affiches, 1);
    EXPECT_EQ(CountRows(QStringLiteral("affiches")), 1);
    QStringList dites;
    for (const MessageProcess& m : rapport->Messages()) {
        if (m.Message.startsWith(QStringLiteral("The poster of "))) {
            EXPECT_EQ(m.Icon, Process::Alert);
            dites << m.Message;
        }
    }
    EXPECT_EQ(
        dites.join(u'\n').toStdString(),
        "The poster of Alien is left out. Neither Marovinta_00002.JPG nor Marovinta_00002.PNG is in the "
        "folder '" +
            QDir::toNativeSeparators(affiches).toStdString() + "' any more.");
    EXPECT_EQ(fin(), (QStringList{"3 movie(s) imported", "2 lent(s) imported", "1 cover(s) imported"}));
}

INSTANTIATE_TEST_SUITE_P(Moteurs, EcritureImport, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// The values a staged film is stored with: defaults for what is absent, and the bounds of the columns.
TEST(CopieChampsImport, BornesEtDefauts) {
    ParametresImport p;
    p.zoneDefaut = QStringLiteral("2");
    p.noteDefaut = QStringLiteral("5");
    struct Cas {
        const char* cle;
        const char* valeur; // nullptr: absent
        const char* colonne;
        QVariant stocke;
    };
    const Cas cas[] = {
        {"Annee", "1800", "Annee", QString()},
        {"Annee", "2100", "Annee", QString()},
        {"Annee", "1984x", "Annee", QStringLiteral("1984")},
        {"Annee", "1984", "Annee", QStringLiteral("1984")},
        {"Duree", "9999", "Duree", qint64(0)},
        {"Duree", "-5", "Duree", qint64(-5)},
        {"Duree", "abc", "Duree", qint64(0)},
        {"NombreSupport", "999", "NombreSupport", qint64(1)},
        {"NombreSupport", "0", "NombreSupport", qint64(0)},
        {"NombreSupport", nullptr, "NombreSupport", qint64(1)},
        {"Note", "11", "Note", qint64(5)},
        {"Note", "0", "Note", qint64(0)},
        {"Note", " 0/10", "Note", qint64(0)},
        {"Note", "", "Note", qint64(5)},
        {"Note", "abc", "Note", qint64(5)},
        {"Note", "-1", "Note", qint64(5)},
        {"Note", "10", "Note", qint64(10)},
        {"Note", nullptr, "Note", qint64(5)},
        {"Sortie", "sorti", "Sortie", QStringLiteral("OUI")},
        {"Sortie", "oui", "Sortie", QStringLiteral("oui")},
        {"Sortie", nullptr, "Sortie", QStringLiteral("NON")},
        {"FilmVu", "non", "FilmVu", QStringLiteral("NON")},
        {"FilmVu", nullptr, "FilmVu", QStringLiteral("OUI")},
        {"TitreVF", nullptr, "TitreVF", QStringLiteral("(Untitled)")},
        {"TitreVF", "", "TitreVF", QStringLiteral("(Untitled)")},
        {"TitreVF", " ", "TitreVF", QStringLiteral(" ")},
        {"Zone", nullptr, "Zone", QStringLiteral("2")},
        {"EntreePrix", "12.50", "EntreePrix", 12.5},
        {"EntreePrix", nullptr, "EntreePrix", 0.0},
        {"Acteurs", "A\nB", "Acteurs", QStringLiteral("A\rB")},
        // Texts of several lines break them with the program's CR, as the film editor stores them.
        {"Synopsis", "a\nb\r\nc\rd", "Synopsis", QStringLiteral("a\rb\rc\rd")},
        {"Commentaires", "a\r\n\r\nb\n", "Commentaires", QStringLiteral("a\r\rb\r")},
        {"Bonus", "a\nb", "Bonus", QStringLiteral("a\rb")},
        {"EntreeDate", nullptr, "EntreeDate", QStringLiteral("0000-00-00")},
    };
    for (const Cas& c : cas) {
        FicheFilmImport f;
        if (c.valeur)
            f.valeurs.insert(QLatin1String(c.cle), QString::fromUtf8(c.valeur));
        mrtDBRecord r;
        r.Clear();
        CopierChampsImport(f, p, r);
        EXPECT_EQ(r.GetValue(QLatin1String(c.colonne)), c.stocke)
            << c.cle << " = " << (c.valeur ? c.valeur : "(absent)");
    }
}

// One record filled again film after film, as the writer does, holds each film's values alone: nothing
// of a longer or a wider text before it, and the defaults of what the film lacks.
TEST(CopieChampsImport, UnEnregistrementRempliDeNouveau) {
    ParametresImport p;
    const auto fiche = [](std::initializer_list<std::pair<QString, QString>> valeurs) {
        FicheFilmImport f;
        for (const auto& [cle, valeur] : valeurs)
            f.valeurs.insert(cle, valeur);
        return f;
    };
    const FicheFilmImport fiches[] = {
        fiche({{"TitreVF", "Un titre assez long"},
               {"Genre", "Drame"},
               {"Pays", "France"},
               {"Zone", "1"},
               {"Sortie", "oui"},
               {"Annee", "1999"},
               {"Note", "7"},
               {"EntreePrix", "12.5"}}),
        fiche({{"TitreVF", "Deux"}, {"Synopsis", QStringLiteral("\u00c9t\u00e9 \u2014 \u6771\u4eac")}}),
        fiche(
            {{"Genre", ""}, {"Pays", QStringLiteral("Fran\u00e7e")}, {"Sortie", "Sorti"}, {"Annee", "1700"}}),
        fiche({{"TitreVF", "Quatre"}, {"Synopsis", "court"}}),
        fiche({}),
    };
    mrtDBRecord reutilise;
    for (const FicheFilmImport& f : fiches) {
        reutilise.ClearKeepingTexts();
        CopierChampsImport(f, p, reutilise);
        mrtDBRecord neuf;
        neuf.Clear();
        CopierChampsImport(f, p, neuf);
        for (const QString& c : mrtDBRecord::ColumnNames())
            EXPECT_EQ(reutilise.GetValue(c), neuf.GetValue(c))
                << c.toStdString() << " of " << f.valeurs.value(QStringLiteral("TitreVF")).toStdString();
    }
}

// A film whose loans cannot be written is not kept without them: film and loans go together or not
// at all, with one loan (written with the film) or several (written after it).
class EcritureImportPrets : public EcritureImport {
protected:
    // The loans table refuses every loan to "Refus"; returns the table's name.
    QString RefuserPrets() {
        RefuserInsertion(QStringLiteral("emprunteurs"), QStringLiteral("Emprunteur"),
                         QStringLiteral("Refus"));
        return T(QStringLiteral("emprunteurs"));
    }
};

TEST_P(EcritureImportPrets, PretRefuseAnnuleLeFilm) {
    const QString prets = RefuserPrets();
    DonneesImport d;
    d.FilmsImport << Fiche({{"ID", "1"}, {"TitreVF", "Un"}}) << Fiche({{"ID", "2"}, {"TitreVF", "Deux"}})
                  << Fiche({{"ID", "3"}, {"TitreVF", "Trois"}});
    const auto pret = [](const char* qui) {
        FicheEmpruntImport p;
        p.valeurs = {{"Emprunteur", qui}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", "0000-00-00"}};
        return p;
    };
    d.EmpruntsImport[QStringLiteral("1")] << pret("Refus");
    d.EmpruntsImport[QStringLiteral("2")] << pret("Ann") << pret("Refus");
    d.EmpruntsImport[QStringLiteral("3")] << pret("Bob");
    ecrire(d, ParametresImport());
    EXPECT_EQ(fin(), (QStringList{"1 movie(s) imported", "1 lent(s) imported", "0 cover(s) imported"}));
    Reconnect();
    EXPECT_EQ(CountRows(QStringLiteral("films")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("emprunteurs")), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT TitreVF FROM ") + T("films")), QStringLiteral("Trois"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT PretEnCours FROM ") + T("films")), QStringLiteral("OUI"));
}

// A refused loan in the middle of a chunk loses no other film and changes no film's ID: each film
// stored has its own loan, the IDs follow on as if the refused films had never been there, and each
// refused film is told once, right after its title, the first as the later ones.
TEST_P(EcritureImportPrets, PretRefuseAuMilieuDUneTranche) {
    const QString prets = RefuserPrets();
    const QList<std::pair<const char*, const char*>> films{{"Un", "Anne"},   {"Deux", "Refus"},
                                                           {"Trois", "Bob"}, {"Quatre", "Refus"},
                                                           {"Cinq", "Cid"},  {"Six", nullptr}};
    DonneesImport d;
    for (qsizetype k = 0; k < films.size(); ++k) {
        const QByteArray id = QByteArray::number(k + 1);
        d.FilmsImport << Fiche({{"ID", id.constData()}, {"TitreVF", films[k].first}});
        if (!films[k].second)
            continue;
        FicheEmpruntImport pret;
        pret.valeurs = {
            {"Emprunteur", films[k].second}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", "0000-00-00"}};
        d.EmpruntsImport[QString::fromLatin1(id)] << pret;
    }
    const ResultatEcritureImport r = ecrire(d, ParametresImport());
    EXPECT_EQ(r.films, 4);
    EXPECT_EQ(fin(), (QStringList{"4 movie(s) imported", "3 lent(s) imported", "0 cover(s) imported"}));
    Reconnect();
    QSqlQuery q =
        Exec(QStringLiteral("SELECT f.TitreVF, f.ID, e.Emprunteur FROM ") + T("films") +
             QStringLiteral(" f LEFT JOIN ") + prets + QStringLiteral(" e ON e.IDFilm = f.ID ORDER BY f.ID"));
    QStringList lignes;
    QList<qint64> ids;
    while (q.next()) {
        lignes << q.value(0).toString() + u' ' + q.value(2).toString();
        ids << q.value(1).toLongLong();
    }
    EXPECT_EQ(lignes, (QStringList{"Un Anne", "Trois Bob", "Cinq Cid", "Six "}));
    // MySQL's auto-increment does not give back the IDs of rolled back rows; SQLite's does.
    if (!mysql()) {
        EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 4}));
    }
    const QList<MessageProcess> m = rapport->Messages();
    QStringList erreurs;
    for (qsizetype i = 0; i < m.size(); ++i)
        if (m[i].Icon == Process::Error)
            erreurs << (i > 0 ? m[i - 1].Message : QString());
    EXPECT_EQ(erreurs, (QStringList{"Deux", "Quatre"}));
}

// A film whose loans the engine refuses once its row is written (a return date that is none: MariaDB
// refuses it, SQLite keeps it as typed unless a trigger refuses it) is stored with its loans or not at
// all, whether its chunk is committed or written again film by film. When the engine also refuses to take
// the film out again, a film left stored without its loans is said so on its error line.
TEST_P(EcritureImportPrets, UnFilmNeResteJamaisSansSesPretsEnSilence) {
    if (!mysql())
        RefuserInsertion(QStringLiteral("emprunteurs"), QStringLiteral("DateRetour"),
                         QStringLiteral("pas une date"));
    DonneesImport d;
    d.FilmsImport << Fiche({{"ID", "2"}, {"TitreVF", "Deux"}}) << Fiche({{"ID", "1"}, {"TitreVF", "Un"}});
    const auto pret = [](const char* qui, const char* retour) {
        FicheEmpruntImport p;
        p.valeurs = {{"Emprunteur", qui}, {"DateEmprunt", "2024-01-01"}, {"DateRetour", retour}};
        return p;
    };
    d.EmpruntsImport[QStringLiteral("1")] << pret("Ann", "0000-00-00") << pret("Bob", "pas une date");
    d.EmpruntsImport[QStringLiteral("2")] << pret("Cid", "0000-00-00");
    for (const bool suppressionRefusee : {false, true}) {
        SCOPED_TRACE(suppressionRefusee ? "deletion refused" : "deletion allowed");
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("emprunteurs")));
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")));
        if (suppressionRefusee && mysql())
            Exec(QStringLiteral(
                     "CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                     "MESSAGE_TEXT = 'kept'")
                     .arg(T(QStringLiteral("garde")), T(QStringLiteral("films"))));
        else if (suppressionRefusee)
            Exec(
                QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 BEGIN SELECT RAISE(ABORT, 'kept'); END")
                    .arg(T(QStringLiteral("garde")), T(QStringLiteral("films"))));
        rapport = std::make_unique<RapportEnregistre>();
        const ResultatEcritureImport r = ecrire(d, ParametresImport());
        EXPECT_EQ(r.films, 1);
        Reconnect();
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = 'Deux'")), 1);
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("Emprunteur = 'Cid'")), 1);
        EXPECT_EQ(CountRows(QStringLiteral("emprunteurs"), QStringLiteral("Emprunteur <> 'Cid'")), 0);
        // The one error line, right after the film's title.
        const QList<MessageProcess> m = rapport->Messages();
        QStringList erreurs;
        for (qsizetype i = 1; i < m.size(); ++i)
            if (m[i].Icon == Process::Error)
                erreurs << m[i - 1].Message + u'|' + m[i].Message;
        ASSERT_EQ(erreurs.size(), 1);
        EXPECT_TRUE(erreurs[0].startsWith(QStringLiteral("Un|SQL error"))) << erreurs[0].toStdString();
        const bool sansPrets =
            erreurs[0].contains(QStringLiteral("The movie stays stored without its loans: SQL error"));
        // Stored lent with no loan row only where its line says so: on MariaDB, whose chunk kept it; SQLite
        // undid the film's own transaction.
        const qint64 un = CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = 'Un'"));
        EXPECT_EQ(un, sansPrets ? 1 : 0) << erreurs[0].toStdString();
        EXPECT_EQ(sansPrets, suppressionRefusee && mysql()) << erreurs[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Moteurs, EcritureImportPrets, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

// A film read with an empty title (a films CSV line, an Ant Movie Catalog line with both titles empty)
// is stored and told under the untitled title, as one without a title: an empty title is listed nowhere.
// That title is in the interface's language.
TEST_P(EcritureImport, TitreVideCommeAbsent) {
    QTemporaryDir dossier;
    ParametresImport csv;
    csv.MoviePath = EcrireFichier(dossier.path(), QStringLiteral("films.csv"), "1,,,Original\n2,,Titre\n");
    ParametresImport amc;
    amc.FilePath = EcrireFichier(dossier.path(), QStringLiteral("amc.csv"),
                                 "\"Number\";\"Checked\";\"OriginalTitle\";\"TranslatedTitle\"\n"
                                 "\"5\";\"True\";\"\";\"\"\n");
    amc.Separator = QStringLiteral(";");
    for (const auto& [langue, sansTitre] : {std::pair{"en", "(Untitled)"}, std::pair{"fr", "(Sans titre)"}})
        for (const bool ant : {false, true}) {
            SCOPED_TRACE(std::string(langue) + (ant ? " AMC" : " CSV"));
            testsupport::ForcedLanguage force(QString::fromLatin1(langue));
            const QString titre = QString::fromUtf8(sansTitre);
            Exec(QStringLiteral("DELETE FROM ") + T("films"));
            rapport = std::make_unique<RapportEnregistre>();
            DonneesImport d;
            RapportEnregistre lecture;
            CSVParser parser, prets;
            if (ant)
                AMCImport(amc, d, lecture, parser);
            else
                CSVImport(csv, d, lecture, parser, prets);
            ASSERT_EQ(d.FilmsImport.size(), ant ? 1 : 2);
            ASSERT_TRUE(d.FilmsImport[0].A("TitreVF"));
            ecrire(d, ant ? amc : csv);
            EXPECT_TRUE(rapport->Textes().contains(titre));
            EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = ''")), 0);
            EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = ?"), {titre}), 1);
            EXPECT_EQ(CountRows(QStringLiteral("films")), ant ? 1 : 2);
        }
}

// A film's plain texts are stored as staged, whether the film keeps them in Latin-1 or, for one of
// another character, in UTF-16: accents around runs of eight ASCII bytes, a field given empty and an
// absent one both as the empty text, never NULL; the films of a chunk do not take each other's texts.
TEST_P(EcritureImport, TextesDesFilmsCommeDonnes) {
    struct Cas {
        const char* titre;
        const char* synopsis;
        const char* support; // nullptr: absent
    };
    const Cas cas[] = {
        {"Latin", "abcdefghé ÿ\u00a0 fin de l'été", "DVD"},
        {"Court", "é", nullptr},
        {"Large", "東京物語, été", ""},
        {"Ascii", "abcdefgh12345678", nullptr},
        {"Vide", "", "Blu-ray"},
    };
    DonneesImport d;
    for (const Cas& c : cas) {
        FicheFilmImport f = Fiche({{"TitreVF", c.titre}, {"Synopsis", c.synopsis}, {"Genre", ""}});
        if (c.support)
            f.valeurs.insert(QStringLiteral("Support"), QString::fromUtf8(c.support));
        d.FilmsImport << f;
    }
    ecrire(d, ParametresImport());
    ASSERT_EQ(CountRows(QStringLiteral("films")), std::size(cas));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        QSqlQuery q = Exec(
            QStringLiteral("SELECT Synopsis, Support, Genre, Pays FROM %1 WHERE TitreVF = ?").arg(T("films")),
            {QString::fromLatin1(c.titre)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromUtf8(c.synopsis));
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.support ? c.support : ""));
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(q.value(k).isNull()) << k;
        EXPECT_EQ(q.value(2).toString(), QString());
        EXPECT_EQ(q.value(3).toString(), QString());
    }
}

// A title longer than its MySQL column is refused with the field and its limit, the other films kept; an
// SQLite file keeps it whole.
TEST_P(EcritureImport, UnTitreTropLongPourSaColonne) {
    const QString longTitre =
        QStringLiteral("Tr\u00e8s long \U0001F3AC ").repeated(25) + QStringLiteral("fin");
    DonneesImport d;
    d.FilmsImport << Fiche({{"TitreVF", "Avant"}});
    d.FilmsImport << Fiche({{"TitreVF", ""}});
    d.FilmsImport.back().valeurs.insert(QStringLiteral("TitreVF"), longTitre);
    d.FilmsImport << Fiche({{"TitreVF", "Apr\u00e8s"}, {"Genre", "Drame"}});
    ecrire(d, ParametresImport());
    const QStringList textes = rapport->Textes();
    if (GetParam() == Engine::MySQL) {
        EXPECT_EQ(CountRows(QStringLiteral("films")), 2);
        EXPECT_TRUE(std::any_of(textes.cbegin(), textes.cend(), [](const QString& t) {
            return t.startsWith(
                       QStringLiteral("The field 'Title' can hold no more than 255 characters in the "
                                      "MySQL database '")) &&
                   t.contains(QStringLiteral("': shorten its text, then try again. SQL error"));
        })) << textes.join(u'\n').toStdString();
    } else {
        EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("TitreVF = ?"), {longTitre}), 1);
    }
    EXPECT_EQ(CountRows(QStringLiteral("films"), QStringLiteral("Genre = 'Drame'")), 1);
}

// A films file written by hand in a spreadsheet's usual form, read and stored as the window does: a
// runtime in hours and a date in the profile's format are stored as what they say; a runtime that is
// none is stored as none, an "In" date that is none as the day of the import, and the reading names both.
TEST_P(EcritureImport, ValeursEcritesALaMain) {
    QTemporaryDir dossier;
    const QByteArray vides = QByteArray(",").repeated(14);
    ParametresImport p;
    p.MoviePath = EcrireFichier(dossier.path(), QStringLiteral("films.csv"),
                                "1,,Alien,,,,1979,01:37:00,8" + vides + ",12/05/2005\n" +
                                    "2,,Brazil,,,,1985,deux heures,7" + vides + ",hier\n" +
                                    // The writer reads the number a year or a count begins with.
                                    "3,,Heat,,,,1995 (remaster),170,8,,,,,,2 DVD\n" +
                                    "4,,Ran,,,,1985.0,160,8,,,,,,1000\n");
    p.LireProfil(ReglagesPreferences());
    ASSERT_EQ(p.formatDate, QStringLiteral("JJ/MM/AAAA"));
    DonneesImport d;
    RapportEnregistre lecture;
    CSVParser films, prets;
    CSVImport(p, d, lecture, films, prets);
    EXPECT_EQ(
        lecture.Textes(),
        (QStringList{"Line 2, column 8 (Runtime): \"deux heures\" is not a runtime in minutes (such as 97, "
                     "1:37 or 1h37); the field is imported as if it were empty.",
                     "Line 2, column 24 ('In' : Date): \"hier\" is not a date written like 31/12/2005 or "
                     "2005-12-31; the field is imported as if it were empty."}));
    const QString avant = QDate::currentDate().toString(u"yyyy-MM-dd");
    ecrire(d, p);
    const QString apres = QDate::currentDate().toString(u"yyyy-MM-dd");
    EXPECT_EQ(fin().first(), QStringLiteral("4 movie(s) imported"));
    const auto film = [&](const char* colonnes, const char* titre) {
        return valeur(QStringLiteral("SELECT %1 FROM %2 WHERE TitreVF = '%3'")
                          .arg(QLatin1String(colonnes), T("films"), QLatin1String(titre)));
    };
    EXPECT_EQ(film("Duree", "Alien"), QStringLiteral("97"));
    EXPECT_EQ(film("EntreeDate", "Alien").left(10), QStringLiteral("2005-05-12"));
    EXPECT_EQ(film("Duree", "Brazil"), QStringLiteral("0"));
    EXPECT_EQ(film("Annee", "Heat"), QStringLiteral("1995"));
    EXPECT_EQ(film("NombreSupport", "Heat"), QStringLiteral("2"));
    EXPECT_EQ(film("Annee", "Ran"), QStringLiteral("1985"));
    EXPECT_EQ(film("NombreSupport", "Ran"), QStringLiteral("1"));
    // The day of the import, on whichever side of midnight the write fell.
    EXPECT_TRUE(QStringList({avant, apres}).contains(film("EntreeDate", "Brazil").left(10)));
}

// A film whose file gives no rating, or one that is none, is stored with the profile's rating for a new
// film (5 here), as a scanned film without an NFO file; a rating of 0 stays 0.
TEST_P(EcritureImport, NoteAbsenteALaNoteDuProfil) {
    QTemporaryDir dossier;
    const QDir dir(dossier.path());
    struct Cas {
        const char* source;
        QStringList attendues; // "title|rating" of each film stored
    };
    const Cas cas[] = {
        {"Scan", {"A|5", "B|5", "C|5", "D|0", "E|0", "F|7"}},
        {"AMC", {"A|5", "C|5", "D|0", "F|7"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source);
        Exec(QStringLiteral("DELETE FROM ") + T("films"));
        rapport = std::make_unique<RapportEnregistre>();
        DonneesImport d;
        RapportEnregistre lecture;
        ParametresImport p;
        if (QByteArray(c.source) == "AMC") {
            p.FilePath = EcrireFichier(dossier.path(), QStringLiteral("e.csv"),
                                       "Number;Checked;TranslatedTitle;UserRating\n"
                                       "1;;A;\n2;;C;onze\n3;;D;0\n4;;F;7\n");
            p.Separator = QStringLiteral(";");
            CSVParser parser;
            AMCImport(p, d, lecture, parser);
        } else {
            const QString scan = dir.filePath(QStringLiteral("scan"));
            dir.mkpath(QStringLiteral("scan"));
            const std::pair<const char*, const char*> nfo[] = {
                {"B", "<movie><title>B</title></movie>"},
                {"C", "<movie><title>C</title><rating>onze</rating></movie>"},
                {"D", "<movie><title>D</title><rating>0</rating></movie>"},
                {"E", "<movie><title>E</title><rating>0.000000</rating></movie>"},
                {"F", "<movie><title>F</title><rating>7</rating></movie>"},
            };
            EcrireFichier(scan, QStringLiteral("A.avi"), "video");
            for (const auto& [titre, xml] : nfo) {
                EcrireFichier(scan, QLatin1String(titre) + QStringLiteral(".avi"), "video");
                EcrireFichier(scan, QLatin1String(titre) + QStringLiteral(".nfo"), xml);
            }
            p.FilePath = scan;
            p.ExtensionList = QStringList{QStringLiteral("avi")};
            TravailFond fil(TravailFond::Fil::ParTravail);
            fil.Demarrer([&](const std::atomic<bool>&) {
                ScanDiskImport(p, d, lecture, ParametresConnexion::DuProfil(ReglagesPreferences()));
            });
            fil.Attendre();
        }
        ecrire(d, p);
        QStringList notes;
        QSqlQuery q = Exec(QStringLiteral("SELECT TitreVF, Note FROM ") + T("films"));
        while (q.next())
            notes << q.value(0).toString() + u'|' + q.value(1).toString();
        notes.sort();
        EXPECT_EQ(notes, c.attendues);
    }
}

// A French spreadsheet's own CSV: lines ended and names broken by CR LF inside their cells, dates it
// recognised written in the short form of its locale ("09/03/00").
TEST_P(EcritureImport, LeCSVDUnTableur) {
    ParametresImport p;
    p.MoviePath = FichierImport("tableur.csv");
    p.Separator = QStringLiteral(";");
    p.Ignore1stLine = true;
    p.LireProfil(ReglagesPreferences());
    ASSERT_EQ(p.formatDate, QStringLiteral("JJ/MM/AAAA"));
    DonneesImport d;
    RapportEnregistre lecture;
    CSVParser films, prets;
    CSVImport(p, d, lecture, films, prets);
    EXPECT_TRUE(lecture.Textes().filter(QStringLiteral("Line ")).isEmpty())
        << lecture.Textes().join(u'\n').toStdString();
    ecrire(d, p);
    EXPECT_EQ(fin().first(), QStringLiteral("2 movie(s) imported"));
    const auto film = [&](const char* colonne, const char* titre) {
        return valeur(QStringLiteral("SELECT %1 FROM %2 WHERE TitreVF = '%3'")
                          .arg(QLatin1String(colonne), T("films"), QString::fromUtf8(titre)));
    };
    EXPECT_EQ(film("Acteurs", "La Rivière des brumes"),
              QStringLiteral("Claire Fontaine\rHugo Lenoir\rMarc Aubry"));
    EXPECT_EQ(film("Realisateurs", "Le Phare"), QStringLiteral("Luc Bernard\rÉmilie Roux"));
    EXPECT_EQ(film("Acteurs", "Le Phare"), QStringLiteral("Anne Vidal\rPaul Roy"));
    EXPECT_EQ(film("EntreeDate", "La Rivière des brumes").left(10), QStringLiteral("2000-03-09"));
    EXPECT_EQ(film("EntreeDate", "Le Phare").left(10), QStringLiteral("1998-06-15"));
    EXPECT_EQ(film("SortieDate", "Le Phare").left(10), QStringLiteral("2021-01-02"));
    EXPECT_DOUBLE_EQ(film("EntreePrix", "La Rivière des brumes").toDouble(), 12.5);
    EXPECT_EQ(film("Duree", "Le Phare"), QStringLiteral("92"));
}

// A films CSV edited in a spreadsheet, which breaks the lines of a cell with LF (LibreOffice) or CR LF
// (Excel), is stored with the program's CR: the poster block of the comments gives one media-centre thumb
// a line, as the program's own export does.
TEST_P(EcritureImport, LesSautsDeLigneDUnTableur) {
    QTemporaryDir dossier;
    for (const char* saut : {"\n", "\r\n"}) {
        SCOPED_TRACE(saut[0] == '\n' ? "LF" : "CR LF");
        Exec(QStringLiteral("DELETE FROM ") + T("films"));
        const QByteArray s(saut);
        QList<QByteArray> champs(37);
        champs[2] = "Alien";
        champs[9] = "\"Un" + s + "deux\"";
        champs[12] = "\"Note" + s + "[XBMC-POSTERS]" + s + "http://p/1.jpg" + s + "http://p/2.jpg" + s +
                     "[/XBMC-POSTERS]\"";
        champs[20] = "\"Bonus 1" + s + "Bonus 2\"";
        ParametresImport p;
        p.MoviePath = EcrireFichier(dossier.path(), QStringLiteral("films.csv"), champs.join(',') + s);
        DonneesImport d;
        RapportEnregistre lecture;
        CSVParser films, prets;
        CSVImport(p, d, lecture, films, prets);
        ecrire(d, p);
        ASSERT_EQ(fin().first(), QStringLiteral("1 movie(s) imported"));
        Reconnect();
        const std::shared_ptr<mrtDBRecord> film =
            db->ReadID(valeur(QStringLiteral("SELECT ID FROM ") + T("films")), false);
        ASSERT_TRUE(film);
        EXPECT_EQ(film->GetValue(QStringLiteral("Synopsis")).toString(), QStringLiteral("Un\rdeux"));
        EXPECT_EQ(film->GetValue(QStringLiteral("Bonus")).toString(), QStringLiteral("Bonus 1\rBonus 2"));
        EXPECT_EQ(film->GetValue(QStringLiteral("Commentaires")).toString(),
                  QStringLiteral("Note\r[XBMC-POSTERS]\rhttp://p/1.jpg\rhttp://p/2.jpg\r[/XBMC-POSTERS]"));
        OptionsMediaCenter o;
        o.includePoster = false;
        QDomDocument nfo;
        ASSERT_TRUE(bool(nfo.setContent(DocumentNFO(*film, QStringLiteral("Alien"), o))));
        QStringList affiches;
        for (QDomElement t = nfo.documentElement().firstChildElement(QStringLiteral("thumb")); !t.isNull();
             t = t.nextSiblingElement(QStringLiteral("thumb")))
            affiches << t.text();
        EXPECT_EQ(affiches, (QStringList{"http://p/1.jpg", "http://p/2.jpg"}));
    }
}

// An Ant Movie Catalog export stored: its reference, its date, its directors one per line and the cover
// at full size.
TEST_P(EcritureImport, ExportAMC) {
    ParametresImport p;
    p.FilePath = FichierImport("amc/export.csv");
    p.Separator = QStringLiteral(";");
    DonneesImport d;
    RapportEnregistre lecture;
    CSVParser parser;
    AMCImport(p, d, lecture, parser);
    ecrire(d, p);
    EXPECT_EQ(fin(), (QStringList{"2 movie(s) imported", "0 lent(s) imported", "1 cover(s) imported"}));
    const QString samourai =
        QStringLiteral(" FROM ") + T("films") + QStringLiteral(" WHERE Reference = '12'");
    EXPECT_EQ(valeur(QStringLiteral("SELECT TitreVF") + samourai), QStringLiteral("Le Samouraï"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT EntreeDate") + samourai).left(10), QStringLiteral("2020-12-25"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT Realisateurs") + samourai),
              QStringLiteral("Jean-Pierre Melville\rHenri Decaë"));
    QSqlQuery q = Exec(QStringLiteral("SELECT Affiche FROM ") + T("affiches"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QImage::fromData(q.value(0).toByteArray()).size(), QSize(200, 300));
}

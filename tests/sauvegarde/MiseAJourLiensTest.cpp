#include "BaseEssai.h"
#include "support/RapportEnregistre.h"

#include "process/ProcessIcons.h"
#include "sauvegarde/MiseAJourLiens.h"

TEST(RemplacerChemin, BeginsEndsAndContainsIgnoringCase) {
    struct Cas {
        const char* operateur;
        const char* recherche;
        const char* remplacement;
        const char* chemin;
        const char* resultat; // nullptr: unchanged
    };
    const Cas cas[] = {
        {"Commence par", "/Volumes/Old", "/Volumes/New", "/volumes/old/Films/a.avi",
         "/Volumes/New/Films/a.avi"},
        {"Commence par", "/Volumes/Old", "", "/Volumes/Old/a.avi", "/a.avi"},
        {"Commence par", "/Volumes/Old/a.avi/more", "x", "/Volumes/Old/a.avi", nullptr},
        {"Commence par", "/a", "/b", "/A", "/b"},
        {"Fini par", ".AVI", ".mkv", "/Films/a.avi", "/Films/a.mkv"},
        {"Fini par", ".avi", ".mkv", "/Films/a.avi.txt", nullptr},
        {"Contient", "films", "Movies", "/Films/old films/a.avi", "/Movies/old Movies/a.avi"},
        {"Contient", "aa", "b", "aaaa", "bb"},
        {"Contient", "x", "x", "/x", "/x"}, // a replacement equal to the match still changes the link
        {"Égal à", "a", "b", "a", nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.operateur) + " " + c.chemin);
        OptionsLiens o;
        o.operateur = QString::fromUtf8(c.operateur);
        o.recherche = QString::fromUtf8(c.recherche);
        o.remplacement = QString::fromUtf8(c.remplacement);
        const std::optional<QString> r = RemplacerChemin(QString::fromUtf8(c.chemin), o);
        if (c.resultat)
            EXPECT_EQ(r, QString::fromUtf8(c.resultat));
        else
            EXPECT_FALSE(r.has_value());
    }
}

class MiseAJourLiens : public BaseEssai {
protected:
    qint64 film(const QString& titre, const char* mediaType, const QString& media, const char* baType,
                const QString& ba) {
        return AddFilm({{QStringLiteral("TitreVF"), titre},
                        {QStringLiteral("MediaType"), QString::fromLatin1(mediaType)},
                        {QStringLiteral("MediaChemin"), media},
                        {QStringLiteral("BAType"), QString::fromLatin1(baType)},
                        {QStringLiteral("BAChemin"), ba}});
    }
    OptionsLiens options(const char* operateur, const char* recherche, const char* remplacement) {
        OptionsLiens o;
        o.operateur = QString::fromLatin1(operateur);
        o.recherche = QString::fromLatin1(recherche);
        o.remplacement = QString::fromLatin1(remplacement);
        o.media = o.bandeAnnonce = true;
        return o;
    }
    RapportEnregistre rapport_;
};

TEST_P(MiseAJourLiens, FileAndFolderLinksAreRewrittenAndListedUrlsKept) {
    const qint64 a = film(QStringLiteral("A"), "Fichier", QStringLiteral("/volumes/old/a.avi"), "Dossier",
                          QStringLiteral("/Volumes/Old/T"));
    const qint64 b = film(QStringLiteral("B"), "URL", QStringLiteral("/Volumes/Old/b"), "",
                          QStringLiteral("/Volumes/Old/c"));
    const qint64 c = film(QStringLiteral("C"), "FICHIER", QStringLiteral("/elsewhere/a.avi"), "Fichier",
                          QStringLiteral("/VOLUMES/OLD/t.avi"));
    AddPoster(a, QByteArray("poster"));
    EXPECT_EQ(
        ::MettreAJourLiens(options("Commence par", "/Volumes/Old", "/Volumes/New"), Parametres(), rapport_),
        2);

    EXPECT_EQ(Valeur(a, QStringLiteral("MediaChemin")), QStringLiteral("/Volumes/New/a.avi"));
    EXPECT_EQ(Valeur(a, QStringLiteral("BAChemin")), QStringLiteral("/Volumes/New/T"));
    EXPECT_EQ(Valeur(b, QStringLiteral("MediaChemin")), QStringLiteral("/Volumes/Old/b"));
    EXPECT_EQ(Valeur(b, QStringLiteral("BAChemin")), QStringLiteral("/Volumes/Old/c"));
    EXPECT_EQ(Valeur(c, QStringLiteral("MediaChemin")), QStringLiteral("/elsewhere/a.avi"));
    EXPECT_EQ(Valeur(c, QStringLiteral("BAChemin")), QStringLiteral("/Volumes/New/t.avi"));
    EXPECT_EQ(CountRows(QStringLiteral("affiches")), 1);
    EXPECT_EQ(rapport_.Messages(),
              (QList<MessageProcess>{
                  {QStringLiteral("A"), Process::OK},
                  {QStringLiteral("/volumes/old/a.avi -> /Volumes/New/a.avi"), Process::Plain},
                  {QStringLiteral("/Volumes/Old/T -> /Volumes/New/T"), Process::Plain},
                  {QStringLiteral("C"), Process::OK},
                  {QStringLiteral("/VOLUMES/OLD/t.avi -> /Volumes/New/t.avi"), Process::Plain}}));
}

TEST_P(MiseAJourLiens, OnlyTheChosenLinkKindsChange) {
    const qint64 a = film(QStringLiteral("A"), "Fichier", QStringLiteral("/Films/a.avi"), "Fichier",
                          QStringLiteral("/Films/t.avi"));
    OptionsLiens o = options("Fini par", ".AVI", ".mkv");
    o.media = false;
    ::MettreAJourLiens(o, Parametres(), rapport_);
    EXPECT_EQ(Valeur(a, QStringLiteral("MediaChemin")), QStringLiteral("/Films/a.avi"));
    EXPECT_EQ(Valeur(a, QStringLiteral("BAChemin")), QStringLiteral("/Films/t.mkv"));
    EXPECT_EQ(rapport_.Textes(),
              (QStringList{QStringLiteral("A"), QStringLiteral("/Films/t.avi -> /Films/t.mkv")}));
}

TEST_P(MiseAJourLiens, ProgressCountsEveryFilm) {
    QList<qint64> ids;
    for (int i = 0; i < 120; ++i)
        ids << film(QStringLiteral("F%1").arg(i), "Fichier", QStringLiteral("/Films/old films/%1.avi").arg(i),
                    "", QStringLiteral(""));
    ::MettreAJourLiens(options("Contient", "films", "Movies"), Parametres(), rapport_);
    const QList<ProgressionProcess> p = rapport_.Progressions();
    ASSERT_EQ(p.size(), 121);
    EXPECT_EQ(p.constFirst().texte, QStringLiteral("Movie - 0/120"));
    EXPECT_EQ(p[1].texte, QStringLiteral("Movie - 1/120"));
    EXPECT_EQ(p.constLast().texte, QStringLiteral("Movie - 120/120"));
    EXPECT_EQ(p.constLast().valeur, 120);
    EXPECT_EQ(Valeur(ids.constLast(), QStringLiteral("MediaChemin")),
              QStringLiteral("/Movies/old Movies/119.avi"));
    EXPECT_EQ(rapport_.Messages().size(), 240);
}

TEST_P(MiseAJourLiens, AStopEndsTheRunBetweenFilms) {
    const qint64 a = film(QStringLiteral("A"), "Fichier", QStringLiteral("/x/a"), "", QStringLiteral(""));
    const qint64 b = film(QStringLiteral("B"), "Fichier", QStringLiteral("/x/b"), "", QStringLiteral(""));
    rapport_.ArreterApres(2); // the chunk's look, then the first film's
    ::MettreAJourLiens(options("Commence par", "/x", "/y"), Parametres(), rapport_);
    EXPECT_EQ(Valeur(a, QStringLiteral("MediaChemin")), QStringLiteral("/y/a"));
    EXPECT_EQ(Valeur(b, QStringLiteral("MediaChemin")), QStringLiteral("/x/b"));
    // The run says it was stopped and how many films it did not look at.
    ASSERT_GE(rapport_.Textes().size(), 2);
    EXPECT_EQ(rapport_.Textes().mid(rapport_.Textes().size() - 2),
              (QStringList{QStringLiteral("Process cancelled by user"),
                           QStringLiteral("1 movie(s) left unchanged")}));
}

// The database lost amid the second chunk: the run stops at the film it could not read, with the
// connection's error and the count of films left unchanged, instead of trying a connection again and
// telling an error for every film after it. The first chunk stays written, the second is rolled back.
TEST_P(MiseAJourLiens, ADatabaseLostStopsTheRunWithOneError) {
    QList<qint64> ids;
    for (int i = 0; i < 450; ++i)
        ids << film(QStringLiteral("F%1").arg(i), "Fichier", QStringLiteral("/x/%1").arg(i), "",
                    QStringLiteral(""));
    const ParametresConnexion p = ParametresPerdables();
    // SQLite finds its file overwritten when a transaction first reads it: at the chunk's first film.
    const qint64 perte = mysql() ? 250 : 201;
    RapportQuiAgit rapport(perte, [this] { Perdre(); });
    EXPECT_EQ(::MettreAJourLiens(options("Commence par", "/x", "/y"), p, rapport), 200);

    const QList<MessageProcess> m = rapport.Messages();
    ASSERT_EQ(m.size(), 402) << rapport.Textes().mid(400, 5).join(u'\n').toStdString();
    for (qsizetype i = 0; i < 400; ++i)
        ASSERT_NE(m[i].Icon, Process::Error) << m[i].Message.toStdString();
    EXPECT_EQ(m[400].Icon, Process::Error);
    EXPECT_TRUE(m[400].Message.startsWith(QStringLiteral("SQL error : "))) << m[400].Message.toStdString();
    EXPECT_EQ(m[401].Message, QStringLiteral("250 movie(s) left unchanged"));
    EXPECT_EQ(m[401].Icon, Process::Alert);
    EXPECT_EQ(rapport.Progressions().constLast().valeur, perte);
    if (mysql()) {
        qsizetype changes = 0;
        for (qsizetype i = 0; i < ids.size(); ++i)
            changes += Valeur(ids[i], QStringLiteral("MediaChemin")).startsWith(QStringLiteral("/y/"));
        EXPECT_EQ(changes, 200);
    }
}

// MySQL tables that undo nothing (MyISAM, as another program may have made them): the films of the chunk
// written before the link was lost keep their new paths, and are told and counted as changed; the films from
// the one the loss met on are told left unchanged.
TEST_P(MiseAJourLiens, OnTablesThatUndoNothingTheFilmsWrittenBeforeALossAreTold) {
    if (!mysql())
        GTEST_SKIP() << "MySQL tables that do not roll back";
    Exec("ALTER TABLE " + T(QStringLiteral("films")) + " ENGINE = MyISAM");
    QList<qint64> ids;
    for (int i = 0; i < 450; ++i)
        ids << film(QStringLiteral("F%1").arg(i), "Fichier", QStringLiteral("/x/%1").arg(i), "",
                    QStringLiteral(""));
    const ParametresConnexion p = ParametresPerdables();
    RapportQuiAgit rapport(250, [this] { Perdre(); });
    const qint64 ecrits = ::MettreAJourLiens(options("Commence par", "/x", "/y"), p, rapport);

    qsizetype changes = 0;
    for (qsizetype i = 0; i < ids.size(); ++i)
        changes += Valeur(ids[i], QStringLiteral("MediaChemin")).startsWith(QStringLiteral("/y/"));
    EXPECT_GT(changes, 200) << "the second chunk's writes before the loss stay";
    EXPECT_EQ(ecrits, changes);
    const QList<MessageProcess> m = rapport.Messages();
    qsizetype dits = 0;
    for (const MessageProcess& message : m)
        dits += message.Icon == Process::OK;
    EXPECT_EQ(dits, changes) << "each film changed is told";
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m.last().Message, QStringLiteral("%1 movie(s) left unchanged").arg(ids.size() - changes));
}

// The collection's SQLite file refusing every write: held locked by another program (a second copy writing
// to it, an SQLite editor with unsaved changes), or on a share mounted read-only. The run stops at the first
// film it writes, after the driver's one wait for a lock, with one error naming the file, its folder and
// why, then the count of films left unchanged; every link stays as it was.
TEST_P(MiseAJourLiens, ADatabaseThatRefusesWritesStopsAtTheFirstFilm) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file";
    QList<qint64> ids;
    for (int i = 0; i < 10; ++i)
        ids << film(QStringLiteral("F%1").arg(i), "Fichier", QStringLiteral("/x/%1").arg(i), "", QString());
    for (const bool verrouillee : {true, false}) {
        SCOPED_TRACE(verrouillee ? "locked" : "read-only");
        ParametresConnexion p = Parametres();
        std::optional<testsupport::DisquePlein> disque;
        std::optional<dbtest::VerrouSQLite> verrou;
        if (verrouillee) {
            verrou.emplace(p.fichier, false);
            ASSERT_TRUE(verrou->Pris());
        } else {
            disque.emplace();
            MRT_REQUIRE_MONTE(*disque);
            p = CopieLectureSeule(*disque);
            ASSERT_FALSE(p.fichier.isEmpty());
        }
        int attentes = 0;
        const QStringList avant = QSqlDatabase::connectionNames();
        RapportQuiAgit rapport(0, [&] { CompterAttentesDepuis(avant, &attentes); });
        EXPECT_EQ(::MettreAJourLiens(options("Commence par", "/x", "/y"), p, rapport), 0);
        verrou.reset();

        // The chunk's read already holds the file: its write meets a writer's lock at once, without the wait.
        EXPECT_LE(attentes, verrouillee ? 1 : 0);
        const QList<MessageProcess> m = rapport.Messages();
        ASSERT_EQ(m.size(), 2) << rapport.Textes().mid(0, 4).join(u'\n').toStdString();
        EXPECT_EQ(m[0].Icon, Process::Error);
        EXPECT_TRUE(m[0].Message.contains(Refus(p.fichier, verrouillee))) << m[0].Message.toStdString();
        EXPECT_EQ(m[1], (MessageProcess{QStringLiteral("10 movie(s) left unchanged"), Process::Alert}));
        for (qsizetype i = 0; i < ids.size(); ++i)
            EXPECT_EQ(Valeur(ids[i], QStringLiteral("MediaChemin")), QStringLiteral("/x/%1").arg(i));
    }
}

// A film that can't be read on a live link (removed by another program meanwhile) is told alone, by its ID
// as no longer in the database (no SQL error happened), and the run goes on.
TEST_P(MiseAJourLiens, AFilmGoneMeanwhileIsToldAndTheRunGoesOn) {
    film(QStringLiteral("A"), "Fichier", QStringLiteral("/x/a"), "", QStringLiteral(""));
    const qint64 b = film(QStringLiteral("B"), "Fichier", QStringLiteral("/x/b"), "", QStringLiteral(""));
    film(QStringLiteral("C"), "Fichier", QStringLiteral("/x/c"), "", QStringLiteral(""));
    RapportQuiAgit rapport(1, [&] {
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
             {b});
    });
    EXPECT_EQ(::MettreAJourLiens(options("Commence par", "/x", "/y"), Parametres(), rapport), 2);
    EXPECT_EQ(rapport.Textes(), (QStringList{QStringLiteral("A"), QStringLiteral("/x/a -> /y/a"),
                                             QStringLiteral("Movie %1 is no longer in the database").arg(b),
                                             QStringLiteral("C"), QStringLiteral("/x/c -> /y/c")}));
    EXPECT_EQ(rapport.Messages()[2].Icon, Process::Error);
}

TEST_P(MiseAJourLiens, ADatabaseThatCannotBeOpenedIsReported) {
    ParametresConnexion p = Parametres();
    p.fichier += QStringLiteral(".parti");
    p.prefixe = QStringLiteral("bad-prefix");
    ::MettreAJourLiens(options("Contient", "a", "b"), p, rapport_);
    ASSERT_EQ(rapport_.Messages().size(), 1);
    EXPECT_EQ(rapport_.Messages()[0].Icon, Process::Error);
}

INSTANTIATE_TEST_SUITE_P(Moteurs, MiseAJourLiens, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

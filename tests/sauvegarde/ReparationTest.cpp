#include "BaseEssai.h"
#include "support/RapportEnregistre.h"

#include "process/ProcessIcons.h"
#include "sauvegarde/Reparation.h"

#include <QSqlQuery>

class Reparation : public BaseEssai {
protected:
    qint64 film(const char* titre, const char* sortie, const char* mediaType, const char* media,
                const char* baType = "", const char* ba = "") {
        return AddFilm({{QStringLiteral("TitreVF"), QString::fromUtf8(titre)},
                        {QStringLiteral("Sortie"), QString::fromUtf8(sortie)},
                        {QStringLiteral("MediaType"), QString::fromUtf8(mediaType)},
                        {QStringLiteral("MediaChemin"), QString::fromUtf8(media)},
                        {QStringLiteral("BAType"), QString::fromUtf8(baType)},
                        {QStringLiteral("BAChemin"), QString::fromUtf8(ba)}});
    }
    RapportEnregistre rapport_;
};

TEST_P(Reparation, FlagsAndColonPathsAreRepairedAndTheNextConnectionPasses) {
    const qint64 a = film("A", "Sorti", "FICHIER", "Archive:Films:a.avi");
    const qint64 b = film("B", "", "Fichier", "Disk:Users:ann:a.avi", "DOSSIER", "Archive:Films:Trailers:");
    const qint64 c = film("C", "NON", "FICHIER", "/home/ann/a:b.avi");
    const qint64 d = film("D", "NON", "URL", "http://x:80/a");
    const qint64 e = film("E", "NON", "FICHIER", "/films/e.avi", "Dossier", "Archive:BA:");
    const qint64 autre = film("F", "NON", "FICHIER", "/films/f.avi");
    // A Windows path is no old path: the repair leaves it, and the next connection does not ask again.
    const qint64 g = film("G", "NON", "DOSSIER", "D:\\Videos", "FICHIER", "C:\\BA\\g.avi");
    AddPoster(a, QByteArray("poster"));
    const QString ancienne = QStringLiteral("2001-02-03 04:05:06");
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) + QStringLiteral(" SET DateHeureMAJ = ?"),
         {ancienne});
    ASSERT_EQ(db->ConnectDatabase(Parametres().type, Parametres().fichier, Parametres().hote,
                                  Parametres().port, Parametres().base, Parametres().utilisateur,
                                  Parametres().motDePasse, prefix),
              mrtDatabase::IntegrityError);

    ReparerBase(Parametres(), rapport_);

    EXPECT_EQ(Valeur(a, QStringLiteral("Sortie")), QStringLiteral("OUI"));
    EXPECT_EQ(Valeur(b, QStringLiteral("Sortie")), QStringLiteral("NON"));
    EXPECT_EQ(Valeur(a, QStringLiteral("MediaChemin")), QStringLiteral("/Volumes/Archive/Films/a.avi"));
    EXPECT_EQ(Valeur(b, QStringLiteral("MediaChemin")), QStringLiteral("/Users/ann/a.avi"));
    EXPECT_EQ(Valeur(b, QStringLiteral("BAChemin")), QStringLiteral("/Volumes/Archive/Films/Trailers"));
    EXPECT_EQ(Valeur(c, QStringLiteral("MediaChemin")), QStringLiteral("/home/ann/a:b.avi"));
    EXPECT_EQ(Valeur(d, QStringLiteral("MediaChemin")), QStringLiteral("http://x:80/a"));
    EXPECT_EQ(Valeur(e, QStringLiteral("MediaChemin")), QStringLiteral("/films/e.avi"));
    EXPECT_EQ(Valeur(e, QStringLiteral("BAChemin")), QStringLiteral("/Volumes/Archive/BA"));
    EXPECT_EQ(Valeur(g, QStringLiteral("MediaChemin")), QStringLiteral("D:\\Videos"));
    EXPECT_EQ(Valeur(g, QStringLiteral("BAChemin")), QStringLiteral("C:\\BA\\g.avi"));
    EXPECT_EQ(CountRows(QStringLiteral("affiches")), 1);
    // Only the films a link of which changed are written, with a new modification time.
    const auto modifie = [this](qint64 id) {
        return Valeur(id, QStringLiteral("DateHeureMAJ")).replace(u'T', u' ').left(19);
    };
    for (const qint64 id : {a, b, e})
        EXPECT_NE(modifie(id), ancienne) << id;
    for (const qint64 id : {c, d, g, autre})
        EXPECT_EQ(modifie(id), ancienne) << id;

    const QList<MessageProcess> m = rapport_.Messages();
    ASSERT_GE(m.size(), 2);
    QStringList textes = rapport_.Textes();
    const qsizetype liens = textes.indexOf(QStringLiteral("Update links"));
    ASSERT_GE(liens, 1);
    for (qsizetype i = 0; i < liens; ++i)
        EXPECT_EQ(m[i].Icon, Process::OK) << m[i].Message.toStdString();
    EXPECT_EQ(
        textes.mid(liens + 1),
        (QStringList{QStringLiteral("A"), QStringLiteral("      Archive:Films:a.avi"),
                     QStringLiteral(" -> /Volumes/Archive/Films/a.avi"), QStringLiteral("B"),
                     QStringLiteral("      Disk:Users:ann:a.avi"), QStringLiteral(" -> /Users/ann/a.avi"),
                     QStringLiteral("B"), QStringLiteral("      Archive:Films:Trailers:"),
                     QStringLiteral(" -> /Volumes/Archive/Films/Trailers"), QStringLiteral("E"),
                     QStringLiteral("      /films/e.avi"), QStringLiteral(" -> /films/e.avi"),
                     QStringLiteral("E"), QStringLiteral("      Archive:BA:"),
                     QStringLiteral(" -> /Volumes/Archive/BA"), QStringLiteral("3 movie(s) updated")}));
    EXPECT_EQ(rapport_.Progressions().constLast().texte, QStringLiteral("6/6"));

    mrtDatabase suivante;
    EXPECT_EQ(suivante.ConnectDatabase(Parametres().type, Parametres().fichier, Parametres().hote,
                                       Parametres().port, Parametres().base, Parametres().utilisateur,
                                       Parametres().motDePasse, prefix),
              mrtDatabase::NoError);
}

// A flag in another letter case is no valid flag on either engine: the repair writes it in capitals.
TEST_P(Reparation, FlagsInAnotherCaseAreWrittenInCapitals) {
    const qint64 a = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("A")},
                              {QStringLiteral("Sortie"), QStringLiteral("oui")},
                              {QStringLiteral("FilmVu"), QStringLiteral("Non")},
                              {QStringLiteral("PretEnCours"), QStringLiteral("NON")}});
    const qint64 b = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("B")},
                              {QStringLiteral("Sortie"), QStringLiteral("NON")},
                              {QStringLiteral("FilmVu"), QStringLiteral("OUI")},
                              {QStringLiteral("PretEnCours"), QStringLiteral("Oui")}});
    ASSERT_EQ(db->ConnectDatabase(Parametres().type, Parametres().fichier, Parametres().hote,
                                  Parametres().port, Parametres().base, Parametres().utilisateur,
                                  Parametres().motDePasse, prefix),
              mrtDatabase::IntegrityError);
    ReparerBase(Parametres(), rapport_);
    for (const auto& [id, attendus] :
         {std::pair{a, QStringList{"OUI", "NON", "NON"}}, std::pair{b, QStringList{"NON", "OUI", "OUI"}}}) {
        QStringList lus;
        for (const char* c : {"Sortie", "FilmVu", "PretEnCours"})
            lus << Valeur(id, QLatin1String(c));
        EXPECT_EQ(lus, attendus) << id;
    }
    mrtDatabase suivante;
    EXPECT_EQ(suivante.ConnectDatabase(Parametres().type, Parametres().fichier, Parametres().hote,
                                       Parametres().port, Parametres().base, Parametres().utilisateur,
                                       Parametres().motDePasse, prefix),
              mrtDatabase::NoError);
}

// A flag correction refused on MySQL tables that undo nothing (MyISAM, as another program may have made
// them): the corrections run before it stay written, and are told as done, not as failed with it.
TEST_P(Reparation, OnTablesThatUndoNothingTheFlagsWrittenBeforeARefusalAreToldDone) {
    if (!mysql())
        GTEST_SKIP() << "MySQL tables that do not roll back";
    const QString films = T(QStringLiteral("films"));
    Exec(QStringLiteral("ALTER TABLE ") + films + QStringLiteral(" ENGINE = MyISAM"));
    const qint64 a = AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("A")},
                              {QStringLiteral("Sortie"), QStringLiteral("Sorti")},
                              {QStringLiteral("FilmVu"), QStringLiteral("Peut")},
                              {QStringLiteral("PretEnCours"), QStringLiteral("NON")}});
    Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW BEGIN IF NOT (NEW.FilmVu <=> "
                        "OLD.FilmVu) THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END")
             .arg(T(QStringLiteral("refus")), films));

    ReparerBase(Parametres(), rapport_);

    EXPECT_EQ(Valeur(a, QStringLiteral("Sortie")), QStringLiteral("OUI"));
    EXPECT_EQ(Valeur(a, QStringLiteral("FilmVu")), QStringLiteral("Peut"));
    const QList<MessageProcess> m = rapport_.Messages();
    QList<int> icones;
    for (const MessageProcess& l : m)
        icones << l.Icon;
    ASSERT_GE(m.size(), 5) << rapport_.Textes().join(u'\n').toStdString();
    EXPECT_EQ(icones.mid(0, 5),
              (QList<int>{Process::OK, Process::OK, Process::OK, Process::OK, Process::Error}));
    EXPECT_TRUE(m[4].Message.contains(QStringLiteral("refused"))) << m[4].Message.toStdString();
}

TEST_P(Reparation, AStopEndsTheWalkBetweenFilms) {
    film("A", "NON", "FICHIER", "Archive:a.avi");
    const qint64 b = film("B", "NON", "FICHIER", "Archive:b.avi");
    rapport_.ArreterApres(1);
    ReparerBase(Parametres(), rapport_);
    EXPECT_EQ(Valeur(b, QStringLiteral("MediaChemin")), QStringLiteral("Archive:b.avi"));
    // The walk says it was stopped and how many films it left, then its count.
    ASSERT_GE(rapport_.Textes().size(), 3);
    EXPECT_EQ(
        rapport_.Textes().mid(rapport_.Textes().size() - 3),
        (QStringList{QStringLiteral("Process cancelled by user"), QStringLiteral("1 movie(s) left unchanged"),
                     QStringLiteral("1 movie(s) updated")}));
}

// The database lost amid the walk: the repair stops at the film it could not read with the connection's
// error, instead of trying a connection again and telling an error for every film after it, then a count of
// films updated as if it had ended well.
TEST_P(Reparation, ADatabaseLostStopsTheRepairWithOneError) {
    for (int i = 0; i < 30; ++i)
        AddFilm({{QStringLiteral("TitreVF"), QStringLiteral("F%1").arg(i)},
                 {QStringLiteral("Sortie"), QStringLiteral("NON")},
                 {QStringLiteral("FilmVu"), QStringLiteral("NON")},
                 {QStringLiteral("PretEnCours"), QStringLiteral("NON")},
                 {QStringLiteral("MediaType"), QStringLiteral("FICHIER")},
                 {QStringLiteral("MediaChemin"), QStringLiteral("Archive:%1.avi").arg(i)}});
    const ParametresConnexion p = ParametresPerdables();
    RapportQuiAgit rapport(10, [this] { Perdre(); });
    ReparerBase(p, rapport);

    const QStringList textes = rapport.Textes();
    const qsizetype liens = textes.indexOf(QStringLiteral("Update links"));
    ASSERT_GE(liens, 0) << textes.join(u'\n').toStdString();
    // Three lines for each of the nine films repaired, then the error.
    ASSERT_EQ(textes.size() - liens, 1 + 9 * 3 + 1) << textes.mid(liens).join(u'\n').toStdString();
    const QList<MessageProcess> m = rapport.Messages();
    for (qsizetype i = 0; i + 1 < m.size(); ++i)
        ASSERT_NE(m[i].Icon, Process::Error) << m[i].Message.toStdString();
    EXPECT_EQ(m.constLast().Icon, Process::Error);
    EXPECT_TRUE(textes.constLast().startsWith(QStringLiteral("SQL error : ")))
        << textes.constLast().toStdString();
    EXPECT_EQ(rapport.Progressions().constLast().valeur, 10);
}

// The collection's SQLite file refusing every write: held locked by another program (a second copy writing
// to it, an SQLite editor with unsaved changes) from when the walk begins, or on a share mounted read-only
// (its flags refused first). The repair stops at the first write, after the driver's one wait for a lock,
// with one error naming the file, its folder and why, then the count of films left unchanged (on the share,
// with the films whose flag it would have set); every link stays as it was.
TEST_P(Reparation, ADatabaseThatRefusesWritesStopsAtTheFirstFilm) {
    if (mysql())
        GTEST_SKIP() << "an SQLite file";
    QList<qint64> ids;
    for (int i = 0; i < 10; ++i)
        ids << film(QStringLiteral("F%1").arg(i).toUtf8().constData(), "NON", "FICHIER",
                    QStringLiteral("Archive:%1.avi").arg(i).toUtf8().constData());
    QStringList vus;
    for (int i = 0; i < 3; ++i)
        vus << QString::number(film(QStringLiteral("V%1").arg(i).toUtf8().constData(), "NON", "", ""));
    for (const bool verrouillee : {true, false}) {
        SCOPED_TRACE(verrouillee ? "locked" : "read-only");
        ParametresConnexion p = Parametres();
        std::optional<testsupport::DisquePlein> disque;
        if (!verrouillee) {
            // Their flags, set by the first pass, spoiled again.
            Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
                 QStringLiteral(" SET FilmVu = 'oui' WHERE ID IN (") + vus.join(u',') + u')');
            disque.emplace();
            MRT_REQUIRE_MONTE(*disque);
            p = CopieLectureSeule(*disque);
            ASSERT_FALSE(p.fichier.isEmpty());
        }
        int attentes = 0;
        std::optional<dbtest::VerrouSQLite> verrou;
        const QStringList avant = QSqlDatabase::connectionNames();
        RapportQuiAgit rapport(0, [&] {
            CompterAttentesDepuis(avant, &attentes);
            if (verrouillee)
                verrou.emplace(p.fichier, false);
        });
        ReparerBase(p, rapport);
        const bool pris = verrou && verrou->Pris();
        verrou.reset();

        EXPECT_EQ(pris, verrouillee);
        EXPECT_EQ(attentes, verrouillee ? 1 : 0);
        const QList<MessageProcess> m = rapport.Messages();
        QStringList erreurs;
        for (const MessageProcess& l : m)
            if (l.Icon == Process::Error)
                erreurs << l.Message;
        ASSERT_EQ(erreurs.size(), 1) << erreurs.mid(0, 3).join(u'\n').toStdString();
        EXPECT_TRUE(erreurs[0].contains(Refus(p.fichier, verrouillee))) << erreurs[0].toStdString();
        ASSERT_GE(m.size(), 2);
        EXPECT_EQ(m[m.size() - 2].Message, erreurs[0]);
        EXPECT_EQ(m.constLast(),
                  (MessageProcess{QStringLiteral("%1 movie(s) left unchanged").arg(verrouillee ? 10 : 13),
                                  Process::Alert}));
        // The walk had begun, or never did.
        EXPECT_EQ(rapport.Textes().contains(QStringLiteral("Update links")), verrouillee);
        for (qsizetype i = 0; i < ids.size(); ++i)
            EXPECT_EQ(Valeur(ids[i], QStringLiteral("MediaChemin")), QStringLiteral("Archive:%1.avi").arg(i));
    }
}

// A film that can't be read on a live link (removed by another program meanwhile) is told alone, by its ID
// as no longer in the database (no SQL error happened), and the repair goes on.
TEST_P(Reparation, AFilmGoneMeanwhileIsToldAndTheRepairGoesOn) {
    film("A", "NON", "FICHIER", "Archive:a.avi");
    const qint64 b = film("B", "NON", "FICHIER", "Archive:b.avi");
    const qint64 c = film("C", "NON", "FICHIER", "Archive:c.avi");
    RapportQuiAgit rapport(1, [&] {
        Exec(QStringLiteral("DELETE FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
             {b});
    });
    ReparerBase(Parametres(), rapport);
    EXPECT_EQ(Valeur(c, QStringLiteral("MediaChemin")), QStringLiteral("/Volumes/Archive/c.avi"));
    const QStringList textes = rapport.Textes();
    const qsizetype liens = textes.indexOf(QStringLiteral("Update links"));
    ASSERT_GE(liens, 0);
    EXPECT_EQ(
        textes.mid(liens + 1),
        (QStringList{QStringLiteral("A"), QStringLiteral("      Archive:a.avi"),
                     QStringLiteral(" -> /Volumes/Archive/a.avi"),
                     QStringLiteral("Movie %1 is no longer in the database").arg(b), QStringLiteral("C"),
                     QStringLiteral("      Archive:c.avi"), QStringLiteral(" -> /Volumes/Archive/c.avi"),
                     QStringLiteral("2 movie(s) updated")}));
}

TEST_P(Reparation, ADatabaseThatCannotBeOpenedIsReported) {
    ParametresConnexion p = Parametres();
    p.fichier += QStringLiteral(".parti");
    p.prefixe = QStringLiteral("bad-prefix");
    ReparerBase(p, rapport_);
    ASSERT_EQ(rapport_.Messages().size(), 1);
    EXPECT_EQ(rapport_.Messages()[0].Icon, Process::Error);
    EXPECT_TRUE(rapport_.Textes()[0].startsWith(QStringLiteral("SQL error : ")));
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Reparation, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& i) { return EngineName(i).toStdString(); });

#include "process/ModeleMessagesProcess.h"

#include "core/TexteCourt.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(processModel, RowsKeepTextAndKindAsGiven) {
    ModeleMessagesProcess modele;
    QAbstractItemModelTester verificateur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserees(&modele, &QAbstractItemModel::rowsInserted);

    modele.AddLine(QStringLiteral("first"), 0);
    modele.AjouterLignes({{QStringLiteral("a"), -1}, {QString(), 7}, {QStringLiteral("c"), 4}});
    modele.AjouterLignes({});

    // One insertion per batch, covering the whole batch.
    ASSERT_EQ(inserees.size(), 2);
    EXPECT_EQ(inserees[1][1].toInt(), 1);
    EXPECT_EQ(inserees[1][2].toInt(), 3);

    ASSERT_EQ(modele.rowCount(), 4);
    const int kinds[] = {0, -1, 7, 4};
    const QString texts[] = {QStringLiteral("first"), QStringLiteral("a"), QString(), QStringLiteral("c")};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(modele.index(row).data(ModeleMessagesProcess::RoleIcone).toInt(), kinds[row]);
        EXPECT_EQ(modele.index(row).data().toString(), texts[row]);
    }
    EXPECT_FALSE(modele.flags(modele.index(0)) & Qt::ItemIsEditable);
}

// A row is one line: a message of several lines (a failure, then its cause) is shown, and told in its
// tooltip, as its lines in a row, a dash between two where the first ends as no sentence does. The message is
// kept as it was handed over.
TEST(processModel, AMessageOfSeveralLinesIsShownOnOne) {
    const struct {
        QString texte;
        QString montre;
    } cas[] = {
        {"Unterminated quote on line 8 field 10\rThe lines from 8 to the end of the file were not read.",
         "Unterminated quote on line 8 field 10 \u2013 The lines from 8 to the end of the file were not "
         "read."},
        {"Error opening the file.\rThe file a.csv may be locked.\r\nThe file '/a.csv' could not be opened: "
         "gone",
         "Error opening the file. The file a.csv may be locked. The file '/a.csv' could not be opened: gone"},
        {"Cause:\n\nthe disk is full.\n", "Cause: the disk is full."},
        {"Could not read:\n/home/u/My\nFilms/a.avi", "Could not read: /home/u/My \u2013 Films/a.avi"},
        {"First line\n   \nSecond line", "First line \u2013 Second line"},
        {"Copying\u2026\nDone", "Copying\u2026 Done"},
        {"one line", "one line"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        ModeleMessagesProcess modele;
        modele.AddLine(c.texte, 1);
        EXPECT_EQ(modele.index(0).data().toString(), c.montre);
        EXPECT_EQ(modele.index(0).data(Qt::ToolTipRole).toString(), c.montre);
        EXPECT_EQ(modele.Ligne(0).Message, c.texte);
    }
}

TEST(processModel, UpdateLastLineRewritesOnlyTheNewestText) {
    ModeleMessagesProcess modele;
    QAbstractItemModelTester verificateur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modele.UpdateLastLine(QStringLiteral("nothing yet")); // no row: nothing happens
    EXPECT_EQ(modele.rowCount(), 0);

    modele.AjouterLignes({{QStringLiteral("one"), 1}, {QStringLiteral("two"), 2}});
    QSignalSpy changees(&modele, &QAbstractItemModel::dataChanged);
    modele.UpdateLastLine(QStringLiteral("two, done"));
    ASSERT_EQ(changees.size(), 1);
    EXPECT_EQ(changees[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(modele.Ligne(1), (MessageProcess{QStringLiteral("two, done"), 2}));
    EXPECT_EQ(modele.Ligne(0), (MessageProcess{QStringLiteral("one"), 1}));

    modele.RemoveAll();
    EXPECT_EQ(modele.rowCount(), 0);
    modele.AddLine(QStringLiteral("again"), 3);
    EXPECT_EQ(modele.Ligne(0).Message, QStringLiteral("again"));
}

// Batches of every size, mixed with single lines, read back row by row as one sequence.
TEST(processModel, RowsReadBackInOrderAcrossBatches) {
    ModeleMessagesProcess modele;
    QList<MessageProcess> attendus;
    int n = 0;
    auto lot = [&](int taille) {
        QList<MessageProcess> l;
        for (int i = 0; i < taille; ++i, ++n)
            l.append({QString::number(n), n % 9 - 2});
        attendus.append(l);
        return l;
    };
    for (int taille : {1, 0, 5, 5000, 3}) {
        modele.AjouterLignes(lot(taille));
        const MessageProcess seul{QStringLiteral("single %1").arg(n++), 4};
        modele.AddLine(seul.Message, seul.Icon);
        attendus.append(seul);
    }
    ASSERT_EQ(modele.rowCount(), attendus.size());
    for (int row = 0; row < attendus.size(); ++row)
        ASSERT_EQ(modele.Ligne(row), attendus[row]) << row;
}

// A message is shown and told in its tooltip cut to a bounded length and "…", however it reached the list:
// a line that draws or measures its text lays out the whole of it, and an imported title of millions of
// characters would stall every paint of the list.
TEST(processModel, LongMessagesAreCutWhereShown) {
    constexpr qsizetype kCoupe = Commun::kMessageCourtCaracteres;
    const QString points(QChar(0x2026));
    const struct {
        qsizetype longueur;
        bool coupe;
    } cas[] = {{0, false}, {12, false}, {kCoupe, false}, {kCoupe + 1, true}, {4 * 1024 * 1024, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longueur);
        const QString texte(c.longueur, u'x');
        const QString montre = c.coupe ? texte.left(kCoupe) + points : texte;
        ModeleMessagesProcess modele;
        modele.AddLine(texte, 1);
        modele.AjouterLignes({{texte, 2}});
        modele.AjouterLignes({{QStringLiteral("last"), 3}});
        modele.UpdateLastLine(texte);
        ASSERT_EQ(modele.rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
                const QString vu = modele.index(row).data(role).toString();
                EXPECT_EQ(vu.size(), montre.size()) << row << ' ' << role;
                EXPECT_EQ(vu, montre) << row << ' ' << role;
            }
        }
    }
}

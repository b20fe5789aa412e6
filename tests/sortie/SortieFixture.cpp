/*
 * Prepares each test's collection, preferences and globals, then builds films and reads them back
 * through SQL. Setup also starts a repeating timer that answers error dialogs while the code under
 * test is blocked in them, leaving their texts in `dialogues`. The film builders write through the
 * fixture's database, and the readers query the tables directly, so a check doesn't rest on the
 * job's own account of what it did.
 */
#include "SortieFixture.h"

#include "core/Commun.h"
#include "core/gui/MErreurs.h"
#include "db/TravailFilms.h"
#include "prefs/MPref2.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

void SortieTest::SetUp() {
    StorageTest::SetUp();
    // A skip or fatal failure in the base setup returns only from that call, so it has to be
    // tested here before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    MPref2::InstallServices({nullptr,
                             nullptr,
                             {},
                             [](const QString&) {},
                             {prefs_.filePath(QStringLiteral("app")), prefs_.filePath(QStringLiteral("data")),
                              prefs_.filePath(QStringLiteral("cfg"))},
                             {}});
    ASSERT_EQ(MPref2::PreferencesInit(), QString());
    PrefValues profil;
    profil.set(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
    profil.set(QStringLiteral("preferences_generales/separateur_decimal"), QStringLiteral(","));
    profil.set(QStringLiteral("preferences_generales/monnaie"), QStringLiteral("$"));
    profil.set(QStringLiteral("preferences_generales/confirmer_suppression"), true);
    ActiverProfil(QStringLiteral("Essai"), profil);
    // These globals outlive a test, so each one starts from known values.
    Commun::gModeAffichage = QStringLiteral("Liste");
    Commun::gNbDVDBase = 0;

    fermeur_.setInterval(5);
    QObject::connect(&fermeur_, &QTimer::timeout, [this] {
        // A modal dialog runs its own event loop, which keeps this timer firing. Other modal
        // windows are left open.
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String("WMessageErreur"))
            return;
        // Recorded before accept() lets the blocked caller continue.
        dialogues << DialogueVu{MErreurs::ErreurTitre, MErreurs::ErreurDetail};
        modal->accept();
    });
    fermeur_.start();
}

void SortieTest::TearDown() {
    fermeur_.stop();
    ProfilTest::TearDown();
}

// "OUI" also sets the type to "Vente"; with any other value the type stays empty.
qint64 SortieTest::FilmComplet(const QString& titre, const QString& sortie) {
    const qint64 id =
        AddFilm({{QStringLiteral("TitreVF"), titre},
                 {QStringLiteral("Sortie"), sortie},
                 {QStringLiteral("SortieType"),
                  sortie == QLatin1String("OUI") ? QStringLiteral("Vente") : QStringLiteral("")},
                 {QStringLiteral("EntreeDate"), QStringLiteral("2001-02-03")}});
    AddPoster(id, QByteArray("poster-") + titre.toUtf8());
    AddLoan(id, QStringLiteral("Alice"), QStringLiteral("2020-01-01"), QStringLiteral("2020-02-01"));
    return id;
}

QList<qint64> SortieTest::PlusQuUneTranche() {
    QSqlDatabase connexion = QSqlDatabase::database(db->ConnectionName());
    EXPECT_TRUE(connexion.transaction());
    QList<qint64> ids;
    // Twelve films beyond the default count limit, so one slice can't take them all.
    for (int i = 0; i < CadenceTravail().filmsMax + 12; ++i)
        ids << FilmComplet(QStringLiteral("Film %1").arg(i));
    EXPECT_TRUE(connexion.commit());
    return ids;
}

QString SortieTest::Valeur(qint64 id, const QString& colonne) {
    QSqlQuery q = Exec(QStringLiteral("SELECT ") + db->ColonneSQL(colonne) + QStringLiteral(" FROM ") +
                           T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"),
                       {id});
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

QByteArray SortieTest::Affiche(qint64 id) {
    QSqlQuery q = Exec(QStringLiteral("SELECT Affiche FROM ") + T(QStringLiteral("affiches")) +
                           QStringLiteral(" WHERE IDFilm = ?"),
                       {id});
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

bool SortieTest::Attendre(const std::function<bool()>& fini) {
    QElapsedTimer t;
    t.start();
    while (!fini() && t.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last round of events still counts.
    return fini();
}

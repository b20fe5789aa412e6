/*
 * Starts the storage, a known profile and a timer for each editor test, and reads a film back as
 * text. A modal dialog runs its own event loop and would block the test, but the timer still ticks
 * in that loop, records the dialog in `dialogues` and accepts it. Ligne() gives "column=value"
 * strings, so that lists taken before and after an action can be compared.
 */
#include "EditeurFixture.h"

#include "core/Commun.h"
#include "core/gui/MErreurs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSqlQuery>

void EditeurTest::SetUp() {
    StorageTest::SetUp();
    // A skipped or failed storage leaves no collection to point a profile at, and the timer stays
    // unstarted.
    if (IsSkipped() || HasFatalFailure())
        return;
    PrefValues profil;
    profil.set(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
    profil.set(QStringLiteral("preferences_generales/separateur_decimal"), QStringLiteral(","));
    profil.set(QStringLiteral("preferences_generales/monnaie"), QStringLiteral("€"));
    profil.set(QStringLiteral("preferences_generales/support"), QStringLiteral("DVD"));
    profil.set(QStringLiteral("preferences_generales/zone"), QStringLiteral("2"));
    profil.set(QStringLiteral("preferences_generales/note"), QStringLiteral("7"));
    profil.set(QStringLiteral("preferences_generales/reduire_affiches_taille_max"), qint64(-1));
    ActiverProfil(QStringLiteral("Essai"), profil);
    Commun::gCurID = 0;

    // Closes each modal window as soon as it shows: error dialogs, alerts, the editor's sheets.
    fermeur_.setInterval(5);
    QObject::connect(&fermeur_, &QTimer::timeout, [this] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A dialog not yet visible is left for the next tick, 5 ms later.
        if (!modal || !modal->isVisible())
            return;
        DialogueVu vu{MErreurs::ErreurTitre, MErreurs::ErreurDetail};
        if (modal->objectName() != QLatin1String("WMessageErreur")) {
            vu.titre = modal->metaObject()->className();
            for (const QLabel* l : modal->findChildren<QLabel*>())
                vu.texte += l->text();
        }
        dialogues << vu;
        modal->accept();
    });
    fermeur_.start();
}

void EditeurTest::TearDown() {
    // Stopped first, so that no tick touches `dialogues` while the storage is taken down.
    fermeur_.stop();
    ProfilTest::TearDown();
}

QStringList EditeurTest::Ligne(qint64 id) {
    QStringList valeurs;
    const auto lire = [&](const QString& sql) {
        QSqlQuery q = Exec(sql, {id});
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                // The update time changes on a save by itself and would make equal films differ.
                if (r.fieldName(i).compare(QLatin1String("DateHeureMAJ"), Qt::CaseInsensitive) == 0)
                    continue;
                const QVariant v = q.value(i);
                // Bytes are written in hexadecimal, FF D8 as "ffd8", since they need not be text.
                valeurs << r.fieldName(i) + u'=' +
                               (v.metaType().id() == QMetaType::QByteArray
                                    ? QString::fromLatin1(v.toByteArray().toHex())
                                    : v.toString());
            }
        }
    };
    lire(QStringLiteral("SELECT * FROM ") + T(QStringLiteral("films")) + QStringLiteral(" WHERE ID = ?"));
    lire(QStringLiteral("SELECT * FROM ") + T(QStringLiteral("affiches")) +
         QStringLiteral(" WHERE IDFilm = ?"));
    // Without a fixed order, the same loans could come back as a different list.
    lire(QStringLiteral("SELECT * FROM ") + T(QStringLiteral("emprunteurs")) +
         QStringLiteral(" WHERE IDFilm = ? ORDER BY ID"));
    return valeurs;
}

/*
 * Gives the loans tests canned films and loans, and records what the code under test shows or
 * asks. SetUp builds on the base fixture, activates a profile and starts a timer that closes error
 * dialogs. Tests then compare `appels` and `dialogues`, which both grow in call order until a test
 * clears them.
 */
#include "PretsFixture.h"

#include "core/Commun.h"
#include "core/gui/MErreurs.h"
#include "db/mrtDBRecord.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>

void HotePrets::LBListeMettreAJourFilm(const mrtDBRecord& film, int ligne) {
    QString appel =
        QStringLiteral("ligne %1 %2").arg(ligne).arg(film.GetValue(QStringLiteral("PretEnCours")).toString());
    // The borrower, when the row names one.
    const QString emprunteur = film.GetValue(QStringLiteral("Emprunteur")).toString();
    // No trailing space without a borrower: row 0 of a returned film gives "ligne 0 NON", a lent
    // one "ligne 0 OUI Bob".
    if (!emprunteur.isEmpty())
        appel += u' ' + emprunteur;
    appels << appel;
}

void PretsTest::SetUp() {
    StorageTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it is tested again
    // here.
    if (IsSkipped() || HasFatalFailure())
        return;
    PrefValues profil;
    profil.set(QStringLiteral("preferences_generales/format_dates"), QStringLiteral("JJ/MM/AAAA"));
    profil.set(QStringLiteral("preferences_generales/afficher_sorties"), false);
    ActiverProfil(QStringLiteral("Prets"), profil);

    fermeur_.setInterval(5);
    // A modal dialog's own event loop still delivers timer ticks, so a test blocked in a click
    // gets control back.
    QObject::connect(&fermeur_, &QTimer::timeout, [this] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Other modal dialogs stay open.
        if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String("WMessageErreur"))
            return;
        dialogues << QString::number(MErreurs::ErreurCode) + u'|' + MErreurs::ErreurTitre + u'|' +
                         MErreurs::ErreurDetail;
        modal->accept();
    });
    fermeur_.start();
}

void PretsTest::TearDown() {
    fermeur_.stop();
    ProfilTest::TearDown();
}

qint64 PretsTest::Film(const QString& reference, const QString& titre, bool sortie) {
    return AddFilm({{QStringLiteral("Reference"), reference},
                    {QStringLiteral("TitreVF"), titre},
                    {QStringLiteral("Sortie"), sortie ? QStringLiteral("OUI") : QStringLiteral("NON")}});
}

qint64 PretsTest::Prete(qint64 film, const QString& emprunteur, const QString& date) {
    Exec(QStringLiteral("UPDATE ") + T(QStringLiteral("films")) +
             QStringLiteral(" SET PretEnCours = 'OUI' WHERE ID = ?"),
         {film});
    return AddLoan(film, emprunteur, date, QStringLiteral("0000-00-00"));
}

QString PretsTest::Valeur(const QString& sql, const QVariantList& valeurs) {
    QSqlQuery q = Exec(sql, valeurs);
    // "(none)" means no row matched; a NULL or empty value gives an empty string.
    return q.next() ? q.value(0).toString() : QStringLiteral("(none)");
}

void PretsTest::RefuserEcritures(qint64 film) {
    const QString loans = T(QStringLiteral("emprunteurs"));
    // Only updates are refused; inserts and deletes pass.
    if (mysql()) {
        Exec(QStringLiteral("CREATE TRIGGER ") + prefix + QStringLiteral("refus BEFORE UPDATE ON ") + loans +
             QStringLiteral(" FOR EACH ROW BEGIN IF NEW.IDFilm = %1 THEN SIGNAL SQLSTATE '45000' SET "
                            "MESSAGE_TEXT = 'refused'; END IF; END")
                 .arg(film));
        return;
    }
    Exec(QStringLiteral("CREATE TRIGGER refus BEFORE UPDATE ON ") + loans +
         QStringLiteral(" WHEN NEW.IDFilm = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(film));
}

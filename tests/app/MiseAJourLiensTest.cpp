// The link-path update as a user runs it from the main window: the window opened by its menu command, the
// media link ticked, a path's start typed and its replacement, the update run and the window closed; the
// film list then shows the new paths.
#include "RegistreEssai.h"

#include "core/TexteMenu.h"
#include "filmlist/mrtFilmListModel.h"
#include "hote/TableCommandes.h"
#include "prefs/ReglagesProfil.h"
#include "process/gui/CCProcess.h"
#include "sauvegarde/gui/WUpdatePath.h"
#include "support/QuandModale.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

using namespace registre;

namespace {

class MiseAJourDesLiens : public RegistreEssai<::testing::Test> {
protected:
    QString Langue() const override { return QStringLiteral("en"); }

    // The texts of the list's column `champ`, row by row.
    QStringList colonne(const QString& champ) {
        Window1& f = fenetre();
        const int c = int(f.ChampsModeListe.indexOf(champ));
        QStringList textes;
        for (int r = 0; r < f.ModeleListe()->rowCount(); ++r)
            textes << f.ModeleListe()->index(r, c).data().toString();
        return textes;
    }
};

QStringList commencantPar(const QStringList& textes, const QString& debut) {
    QStringList choisis;
    for (const QString& t : textes)
        if (t.startsWith(debut))
            choisis << t;
    return choisis;
}

} // namespace

TEST_F(MiseAJourDesLiens, LaListeMontreLesNouveauxChemins) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    Window1& f = fenetre();
    // The list shows the media links, as the preferences' columns page sets it.
    QStringList champs = app_->Reglages().ValeurListe(QStringLiteral("colonnes")).toStringList();
    champs << QStringLiteral("MediaChemin");
    app_->Reglages().DefinirValeurListe(QStringLiteral("colonnes"), champs);
    f.InitialiseLBListe();
    ASSERT_TRUE(f.RafraichirListe());
    const QStringList avant =
        commencantPar(colonne(QStringLiteral("MediaChemin")), QStringLiteral("/films/"));
    ASSERT_FALSE(avant.isEmpty());

    bool ferme = false;
    testsupport::QuandModale<WUpdatePath>([&](WUpdatePath* w) {
        QPushButton* ok = w->ProcessContainer()->PBOk();
        QTest::mouseClick(w->CBLinkToMovie(), Qt::LeftButton, {},
                          QPoint(w->CBLinkToMovie()->height() / 2, w->CBLinkToMovie()->height() / 2));
        QTest::keyClicks(w->EFSearch(), QStringLiteral("/films/"));
        QTest::keyClicks(w->EFReplace(), QStringLiteral("/videos/"));
        if (ok->isEnabled()) {
            QTest::mouseClick(ok, Qt::LeftButton);
            if (!QTest::qWaitFor(
                    [ok] { return Commun::TexteSansMarque(ok->text()) == QLatin1String("Close"); },
                    attente::Delai(0)))
                ADD_FAILURE() << "the run has not ended";
        } else {
            ADD_FAILURE() << "the start button is disabled";
        }
        ferme = Commun::TexteSansMarque(ok->text()) == QLatin1String("Close");
        QTest::mouseClick(ferme ? ok : w->ProcessContainer()->PBCancel(), Qt::LeftButton);
    });
    f.Commandes()->Action(QStringLiteral("FilmsMAJLiens"))->trigger();
    MRT_ATTENDRE_VRAI(!QApplication::activeModalWidget());
    ASSERT_TRUE(ferme);

    const QStringList apres = colonne(QStringLiteral("MediaChemin"));
    EXPECT_EQ(commencantPar(apres, QStringLiteral("/films/")).join(u' ').toStdString(), "");
    QStringList attendus;
    for (const QString& chemin : avant)
        attendus << QStringLiteral("/videos/") + chemin.mid(7);
    attendus.sort();
    QStringList nouveaux = commencantPar(apres, QStringLiteral("/videos/"));
    nouveaux.sort();
    EXPECT_EQ(nouveaux.join(u' ').toStdString(), attendus.join(u' ').toStdString());
}

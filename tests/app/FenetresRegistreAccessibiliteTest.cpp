// What a screen reader reads of the program, in English and in French: the main window and every window of
// the registry, opened through the main window as the program opens them, each read through Qt's
// accessibility interfaces on every tab and toolbar page (testsupport::LectureEcranMalMenee) and left by
// Escape.
#include "RegistreEssai.h"

#include "support/AccessibiliteFenetres.h"

#include <QAccessible>

using namespace registre;

namespace {

class AccessibiliteDuRegistre : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
};

} // namespace

TEST_P(AccessibiliteDuRegistre, ChaqueControleALeRoleLeNomEtLActionQuUnLecteurDEcranLit) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    ASSERT_TRUE(testsupport::MontrerActive(fenetre()));
    const QStringList principale = testsupport::LectureEcranMalMenee(fenetre());
    EXPECT_TRUE(principale.isEmpty()) << "Window1: " << principale.join(u"; ").toStdString();

    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        SCOPED_TRACE(f.nom.toStdString());
        lireLaFenetre(f.nom, f.remplir, f.lues, [&f](QWidget& w) {
            return lireActive(w, f.preparer, [](QWidget& v) { return testsupport::LectureEcranMalMenee(v); });
        });
    }
}

namespace {

// The caption a screen reader relates to `champ`: the name of its first label.
QString LegendeEntendue(QWidget* champ) {
    QAccessibleInterface* i = champ ? QAccessible::queryAccessibleInterface(champ) : nullptr;
    if (!i)
        return {};
    const auto etiquettes = i->relations(QAccessible::Label);
    return etiquettes.isEmpty() ? QString() : etiquettes.first().first->text(QAccessible::Name);
}

} // namespace

// A few windows' captions, each relating to the field it stands for: a table of what the form shows.
TEST_P(AccessibiliteDuRegistre, LesLegendesNommentLeursChamps) {
    struct Paire {
        const char* champ;
        const char* en;
        const char* fr;
    };
    struct Cas {
        QString fenetre;
        QList<Paire> paires;
    };
    const QList<Cas> cas{
        {Fenetres::kEditeurFilm,
         {{"EFTitreVF", "Title", "Titre"},
          {"EFTitreVO", "Original", "Original"},
          {"CBGenre", "Genre", "Genre"},
          {"CBPays", "Countries", "Pays"},
          {"EFAnnee", "Year", "Année"},
          {"EFDuree", "Runtime", "Durée"},
          {"PMNote", "Note", "Note"},
          {"EFSynopsis", "Synopsis", "Synopsis"},
          {"EFActeurs", "Actors", "Acteurs"},
          {"EFRealisateurs", "Directors", "Réalisateurs"},
          {"EFCommentaires", "Comments", "Commentaires"}}},
        {Fenetres::kPreterFilm,
         {{"CBEmprunteur", "Lent to", "Prêté à"}, {"EFDateEmprunt", "Lent date", "Date du prêt"}}},
        {Fenetres::kPreferences,
         {{"EFDBHote", "Host", "Hôte"},
          {"EFDBPort", "Port", "Port"},
          {"EFDBDatabaseName", "Database", "Base de données"},
          {"EFDBUserName", "Username", "Utilisateur"},
          {"EFDBPassword", "Password", "Mot de passe"},
          {"EFDBPrefix", "Prefix", "Préfixe"}}},
    };
    const bool francais = Langue() == u"fr";
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fenetre.toStdString());
        lireLaFenetre(c.fenetre, remplir(c.fenetre), {}, [&](QWidget& w) {
            QStringList problemes;
            for (const Paire& p : c.paires) {
                const QString attendu = QString::fromUtf8(francais ? p.fr : p.en);
                const QString entendu = LegendeEntendue(w.findChild<QWidget*>(QString::fromLatin1(p.champ)));
                if (entendu != attendu)
                    problemes
                        << QStringLiteral("%1: '%2', not '%3'").arg(QLatin1String(p.champ), entendu, attendu);
            }
            return problemes;
        });
    }
}

// A field followed by the unit of its value: a screen reader hears the unit with the field.
TEST_P(AccessibiliteDuRegistre, LUniteDUnChampSEntendAvecLui) {
    struct Cas {
        QString fenetre;
        const char* champ;
        const char* en;
        const char* fr;
    };
    const QList<Cas> cas{
        {Fenetres::kSauvegarde, "PMFrequenceSauvegarde", "day(s)", "jour(s)"},
        {Fenetres::kMigration, "PMFrequenceSauvegarde", "day(s)", "jour(s)"},
        {Fenetres::kPreferences, "PMFrequenceSauvegarde", "day(s)", "jour(s)"},
        {Fenetres::kPreferences, "PMPubTailleAffiches", "pixels", "pixels"},
        {Fenetres::kMobile, "PMTailleMaxAffiche", "pixels", "pixels"},
    };
    const bool francais = Langue() == u"fr";
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fenetre.toStdString() + " " + c.champ);
        lireLaFenetre(c.fenetre, remplir(c.fenetre), {}, [&](QWidget& w) {
            auto* champ = w.findChild<QWidget*>(QString::fromLatin1(c.champ));
            QAccessibleInterface* i = champ ? QAccessible::queryAccessibleInterface(champ) : nullptr;
            const QString entendu = i ? i->text(QAccessible::Description) : QStringLiteral("(no field)");
            const QString attendu = QString::fromUtf8(francais ? c.fr : c.en);
            return entendu == attendu ? QStringList()
                                      : QStringList{QStringLiteral("'%1', not '%2'").arg(entendu, attendu)};
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, AccessibiliteDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

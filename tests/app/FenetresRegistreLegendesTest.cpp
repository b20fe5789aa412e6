// Every caption of every window of the registry, in English and in French, on each of its pages: it names its
// field through Qt's label relation, and shows a letter that no other control showing with it has, so that
// Alt and that letter reach the field.
#include "RegistreEssai.h"

#include "support/PagesFenetre.h"

#include "controls/Mnemoniques.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "core/TexteMenu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

using namespace registre;

namespace {

// The windows rebuilt elsewhere as this check came: they are left out until then.
const QStringList kHorsVerification{};

class LegendesDuRegistre : public RegistreEssai<::testing::TestWithParam<const char*>> {
protected:
    QString Langue() const override { return QString::fromLatin1(GetParam()); }
};

QString texteDe(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

// The letters the controls that show in `fenetre` show, each with the number of controls that show it.
QHash<QChar, int> lettresMontrees(QWidget& fenetre) {
    QHash<QChar, int> lettres;
    const auto compter = [&lettres](const QString& t) {
        if (const QChar l = Mnemoniques::Lettre(t); !l.isNull())
            ++lettres[l];
    };
    for (QWidget* w : fenetre.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &fenetre)
            continue;
        if (const auto* o = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < o->count(); ++i)
                compter(o->tabText(i));
        else if (const auto* l = qobject_cast<const QLabel*>(w); !l || l->buddy())
            compter(texteDe(w));
    }
    return lettres;
}

// What is wrong with the captions that show in `fenetre` now.
QStringList legendesMalMenees(QWidget& fenetre) {
    QStringList problemes;
    const QHash<QChar, int> lettres = lettresMontrees(fenetre);
    for (QWidget* legende : fenetre.findChildren<QWidget*>()) {
        QWidget* champ = ChampNomme(legende);
        if (!champ || !legende->isVisible() || legende->window() != &fenetre)
            continue;
        const QString texte = texteDe(legende);
        const QString quoi = QStringLiteral("'%1' (%2)").arg(texte, champ->objectName());
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(champ);
        bool relie = false;
        // Qt's interface of a list or a table gives no label relation: its caption names it.
        if (qobject_cast<QAbstractItemView*>(champ))
            relie = i && i->text(QAccessible::Name) == NomDEtiquette(Commun::TexteSansMarque(texte));
        else
            for (const auto& r : i ? i->relations(QAccessible::Label) : decltype(i->relations()){})
                relie = relie || r.first->object() == legende;
        if (!relie)
            problemes << quoi + QStringLiteral(" is not its field's label");
        const QChar lettre = Mnemoniques::Lettre(texte);
        if (lettre.isNull())
            problemes << quoi + QStringLiteral(" has no letter");
        else if (lettres.value(lettre) > 1)
            problemes << quoi + QStringLiteral(" shares its letter with another control");
    }
    return problemes;
}

} // namespace

TEST_P(LegendesDuRegistre, ChaqueLegendeNommeSonChampEtASaLettre) {
    ASSERT_NO_FATAL_FAILURE(demarrerAvecDesFilms());
    for (const FenetreDuProgramme& f : FenetresDuProgramme()) {
        if (kHorsVerification.contains(f.nom))
            continue;
        SCOPED_TRACE(f.nom.toStdString());
        lireLaFenetre(f.nom, f.remplir, f.lues, [&f](QWidget& w) {
            return lireActive(w, f.preparer, [](QWidget& v) {
                QStringList problemes = legendesMalMenees(v);
                testsupport::ParcourirPages(v, [&] { problemes << legendesMalMenees(v); });
                problemes.removeDuplicates();
                return problemes;
            });
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, LegendesDuRegistre, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

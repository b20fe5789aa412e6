#include "controls/gui/PBRechercheLibrairie.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/MenuDuBouton.h"
#include "controls/gui/mrtImages.h"
#include "core/Apparence.h"
#include "core/TexteMenu.h"
#include "core/lsCommuns.h"

#include <QMenu>

namespace {

constexpr const char* kTexteLigne = "mrtTexteLigne";

QIcon icone(const QString& nom) {
    return QIcon(mrtImages::Image(Apparence::ModeSombre() ? nom + QStringLiteral("_DM") : nom));
}

// The pictures of the fixed views, rows 1 to 4.
QString nomIconeVue(int row) {
    static const char* const noms[] = {"Librairie_TousMesFilms", "Librairie_FilmsNonVus",
                                       "Librairie_PretEnCours", "Librairie_DerniersAjouts"};
    return row >= 1 && row <= 4 ? QString::fromLatin1(noms[row - 1]) : QString();
}

} // namespace

PBRechercheLibrairie::PBRechercheLibrairie(QWidget* parent, const SourceListe* source)
    : QPushButton(parent), mSource(source) {
    Accessibilite::BoutonDeChoix(this);
    // Filled at each opening from the source list as it is then.
    MenuDuBouton(
        this, [this](QMenu* menu) { ConstruireMenu(menu); }, [this](QAction* choisi) { Choisir(choisi); });
}

void PBRechercheLibrairie::DefinirNom(const QString& nom) {
    mNom = nom;
    setText(Commun::TexteMenu(nom));
}

void PBRechercheLibrairie::showEvent(QShowEvent* e) {
    QPushButton::showEvent(e);
    Ouvrir();
}

void PBRechercheLibrairie::Ouvrir() {
    if (mOuvert)
        return;
    mOuvert = true;
    if (mSource) {
        const int selection = mSource->LigneSelectionnee();
        // "Last search" is never offered by the menu: the first fixed view stands in for it.
        const int row = selection == mSource->IndiceDerniereRecherche() ? 1 : selection;
        DefinirNom(mSource->TexteLigne(row));
        indiceLibrairie = row;
    }
    Q_EMIT Open();
}

void PBRechercheLibrairie::ConstruireMenu(QMenu* menu) const {
    QAction* titre = menu->addAction(lsCommuns::kSelectionnezUneRecherche());
    titre->setEnabled(false);
    if (!mSource)
        return;
    const auto ajouter = [&](int row, const QString& nomIcone) {
        // A menu reads "&" as a shortcut mark: the item shows the name doubled, and keeps it as is.
        const QString texte = mSource->TexteLigne(row);
        QAction* a = menu->addAction(Commun::TexteMenu(texte));
        a->setProperty(kTexteLigne, texte);
        a->setData(row);
        if (!nomIcone.isEmpty())
            a->setIcon(icone(nomIcone));
        // Each view is a choice, ticked or not.
        a->setCheckable(true);
        a->setChecked(row == indiceLibrairie);
    };
    for (int i = 1; i < mSource->IndiceDerniereRecherche(); ++i)
        ajouter(i, nomIconeVue(i));
    menu->addSeparator();
    for (int i = mSource->IndiceRecherche() + 1; i < mSource->NombreLignes(); ++i)
        ajouter(i, QStringLiteral("Librairie_Recherche"));
}

void PBRechercheLibrairie::Choisir(const QAction* choisi) {
    if (!choisi || choisi->isSeparator() || !choisi->data().isValid())
        return;
    DefinirNom(choisi->property(kTexteLigne).toString());
    indiceLibrairie = choisi->data().toLongLong();
    Q_EMIT Popup();
}

#include "export/gui/ControlesExport.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/mrtTextField.h"
#include "core/CommunNombres.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <cmath>

QTabWidget* CreerOngletsFormats(FormulaireFixe& f, QWidget* parent, const char* nom, const QRect& place,
                                std::array<QWidget*, 3>& pages) {
    auto* onglets = CreerControle<QTabWidget>(parent, nom);
    f.Ajouter(onglets, place);
    const QString titres[3] = {QStringLiteral("XML"), QStringLiteral("CSV"), QStringLiteral("Media Center")};
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        onglets->addTab(pages[i], titres[i]);
    }
    FormulaireFixe::DeclarerOriginesOnglets(onglets, place.topLeft());
    return onglets;
}

mrtTextField* ChampSortie(FormulaireFixe& f, QWidget* parent, const QString& nom, const QString& texte,
                          const QRect& place) {
    auto* e = new mrtTextField(parent);
    e->setObjectName(nom);
    e->setText(texte);
    e->setEnabled(false);
    f.Ajouter(e, nom, place);
    return e;
}

void LierPageSorties(QObject* contexte, PageSortiesExport& p, bool viderTailles,
                     const std::function<void()>& changement) {
    QObject::connect(p.films, &QCheckBox::toggled, contexte, [&p, changement](bool v) {
        p.nomFilms->setEnabled(v);
        changement();
    });
    QObject::connect(p.emprunts, &QCheckBox::toggled, contexte, [&p, changement](bool v) {
        p.nomEmprunts->setEnabled(v);
        p.titre->setEnabled(v);
        if (!v)
            p.titre->setChecked(false);
        changement();
    });
    QObject::connect(p.affiches, &QCheckBox::toggled, contexte, [&p, changement](bool v) {
        p.redimensionner->setEnabled(v);
        p.nomAffiches->setEnabled(v);
        if (!v)
            p.redimensionner->setChecked(false);
        changement();
    });
    QObject::connect(p.redimensionner, &QCheckBox::toggled, contexte, [&p, viderTailles](bool v) {
        p.hauteur->setEnabled(v);
        p.croix->setEnabled(v);
        p.largeur->setEnabled(v);
        if (!v && viderTailles) {
            p.largeur->clear();
            p.hauteur->clear();
        }
    });
}

SortiesPage SortiesDe(const PageSortiesExport& p) {
    return {p.films->isChecked(),  p.nomFilms->text(),      p.emprunts->isChecked(),
            p.nomEmprunts->text(), p.affiches->isChecked(), p.nomAffiches->text()};
}

int NombreTaille(const QString& texte) {
    const double v = Commun::LectureNombre(texte);
    return std::isfinite(v) ? int(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0)) : 0;
}

OptionsMediaCenter OptionsDe(const PageMediaCenterExport& m) {
    OptionsMediaCenter o;
    o.includePoster = m.inclureAffiches->isChecked();
    o.includeMeta = m.inclureTags->isChecked();
    o.useLinkToMedia = m.utiliserLien->isChecked();
    o.useOriginalTitle = m.titreVO->isChecked();
    o.createFolder = m.sousDossier->isChecked();
    o.createISO = m.creerISO->isChecked();
    return o;
}

void ChoisirFilms(ParametresExport& p, bool resultatRecherche,
                  const std::function<std::optional<mrtDBSearch>(int ligne)>& rechercheLigne, int ligne,
                  const QList<qint64>& selection) {
    if (resultatRecherche) {
        std::optional<mrtDBSearch> recherche;
        if (rechercheLigne)
            recherche = rechercheLigne(ligne);
        if (recherche) {
            p.films = ParametresExport::Films::Recherche;
            p.recherche = std::move(recherche);
        } else {
            // A row that holds no search exports nothing, never the whole collection.
            p.films = ParametresExport::Films::Liste;
        }
    } else {
        p.films = ParametresExport::Films::Liste;
        p.ids = selection;
    }
}

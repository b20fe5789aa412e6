#pragma once

#include "export/ExportFilms.h"
#include "export/VerificationOptions.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class FormulaireFixe;
class PBRechercheLibrairie;
class QCheckBox;
class QComboBox;
class QLabel;
class QObject;
class QRadioButton;
class QRect;
class QTabWidget;
class QWidget;
class mrtTextField;

// What the two export windows share of their option pages.

template <class W> W* CreerControle(QWidget* parent, const char* nom) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(nom));
    return w;
}

// The output controls of the XML or CSV page.
struct PageSortiesExport {
    QCheckBox* films = nullptr;
    mrtTextField* nomFilms = nullptr;
    QCheckBox* emprunts = nullptr;
    mrtTextField* nomEmprunts = nullptr;
    QCheckBox* titre = nullptr;
    QCheckBox* affiches = nullptr;
    mrtTextField* nomAffiches = nullptr;
    QCheckBox* redimensionner = nullptr;
    mrtTextField* largeur = nullptr;
    mrtTextField* hauteur = nullptr;
    QLabel* croix = nullptr;
};

// The media-centre page's options.
struct PageMediaCenterExport {
    QCheckBox* inclureAffiches = nullptr;
    QCheckBox* inclureTags = nullptr;
    QCheckBox* utiliserLien = nullptr;
    QCheckBox* titreVO = nullptr;
    QCheckBox* sousDossier = nullptr;
    QCheckBox* creerISO = nullptr;
};

// The CSV page's own options.
struct OptionsCSVExport {
    QComboBox* encodage = nullptr;
    QComboBox* separateur = nullptr;
    QCheckBox* libelles = nullptr;
};

// The CSV page's menus at their places: the four encodings, the two separators.
QComboBox* MenuEncodageCSV(FormulaireFixe& f, QWidget* page, const QRect& place);
QComboBox* MenuSeparateurCSV(FormulaireFixe& f, QWidget* page, const QRect& place);
// The first-line labels box.
QCheckBox* CaseLibellesCSV(FormulaireFixe& f, QWidget* page, const QRect& place);

// Back to UTF-8, comma and labels.
void DefautsCSV(const OptionsCSVExport& o);

// The CSV options as chosen, the decimal separator and the title option given.
void LireOptionsCSV(const OptionsCSVExport& o, const QString& separateurDecimal, ParametresExport& p);

// The selection exported with its films, loans and posters, the library button out of use.
void CocherExportSelection(QRadioButton* selection, const PageSortiesExport& xml,
                           PBRechercheLibrairie* recherche);

// The format tabs at `place`: XML, CSV and media centre, their pages in `pages`.
QTabWidget* CreerOngletsFormats(FormulaireFixe& f, QWidget* parent, const char* nom, const QRect& place,
                                std::array<QWidget*, 3>& pages);

// A name field of a page, disabled until its box is ticked.
mrtTextField* ChampSortie(FormulaireFixe& f, QWidget* parent, const QString& nom, const QString& texte,
                          const QRect& place);

// The page's cascades: a name follows its box, the title the loans, the poster size the posters,
// the size fields the poster size (emptied when it is unticked where `viderTailles`); `changement`
// follows each output box.
void LierPageSorties(QObject* contexte, PageSortiesExport& p, bool viderTailles,
                     const std::function<void()>& changement);

// Each output box of the page names the field it turns on.
void NommerChampsPage(const PageSortiesExport& p);

// The page's outputs as the options check reads them.
SortiesPage SortiesDe(const PageSortiesExport& p);

// The whole number a size field starts with, cut toward zero; 0 when it starts with none.
int NombreTaille(const QString& texte);

// The media-centre options as ticked.
OptionsMediaCenter OptionsDe(const PageMediaCenterExport& m);

// The films of a run that is no full export: the search of the library row chosen (a row holding
// none exports nothing, never the whole collection), or the selection copied when the window opened.
void ChoisirFilms(ParametresExport& p, bool resultatRecherche,
                  const std::function<std::optional<mrtDBSearch>(int ligne)>& rechercheLigne, int ligne,
                  const QList<qint64>& selection);

// The one question of a media-centre run, asked before it starts, about `fichiers`, the files another program
// wrote where the run writes: Replace, Keep (the default) or Cancel. Sets `options` to the answer; false when
// cancelled.
bool DemanderFichiersDAutrui(QWidget* parent, const QStringList& fichiers, OptionsMediaCenter& options);

/*
 * Builds the option controls the two export windows share, wires the rules that enable them, and
 * turns their state into the plain structures an export reads. A window creates the tabs and
 * fields first, gathers them in a PageSortiesExport and only then links the page, because the
 * links reach into its other controls. Reading goes the other way: SortiesDe feeds the check of
 * the names, while OptionsDe, LireOptionsCSV and ChoisirFilms supply the parts of a
 * ParametresExport. DemanderFichiersDAutrui comes after that reading, as it completes media-centre
 * options already filled in.
 */
#include "export/gui/ControlesExport.h"

#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "controls/gui/mrtTextField.h"
#include "core/Commun.h"
#include "core/CommunNombres.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "core/lsMenus.h"
#include "export/EncodageCSV.h"
#include "export/lsExport.h"
#include "prefs/MPref2Textes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

// The order of the titles fixes the page numbers used elsewhere: 0 XML, 1 CSV, 2 media centre, as
// VerifierOptions expects. Each page is created without a parent, and addTab hands it to the tab
// widget, which then owns it.
QTabWidget* CreerOngletsFormats(FormulaireFixe& f, QWidget* parent, const char* nom, const QRect& place,
                                std::array<QWidget*, 3>& pages) {
    auto* onglets = CreerControle<QTabWidget>(parent, nom);
    f.Ajouter(onglets, place);
    const QString titres[3] = {QStringLiteral("XML"), QStringLiteral("CSV"), QStringLiteral("Media Center")};
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        onglets->addTab(pages[i], titres[i]);
    }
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

// The lambdas hold `p` by reference, so the page structure must outlive `contexte`, whose
// destruction cuts the links. `changement` is copied into each of them. toggled fires on a real
// change of state only, so setting a box to the value it already has runs no cascade.
void LierPageSorties(QObject* contexte, PageSortiesExport& p, bool viderTailles,
                     const std::function<void()>& changement) {
    QObject::connect(p.films, &QCheckBox::toggled, contexte, [&p, changement](bool v) {
        p.nomFilms->setEnabled(v);
        changement();
    });
    QObject::connect(p.emprunts, &QCheckBox::toggled, contexte, [&p, changement](bool v) {
        p.nomEmprunts->setEnabled(v);
        p.titre->setEnabled(v);
        // The title goes off before `changement` runs, so the callback sees the page in its final
        // state.
        if (!v)
            p.titre->setChecked(false);
        changement();
    });
    QObject::connect(p.affiches, &QCheckBox::toggled, contexte, [&p, changement](bool v) {
        p.redimensionner->setEnabled(v);
        p.nomAffiches->setEnabled(v);
        // Unticking the size box fires its own handler below, which in turn disables the size
        // fields and may empty them. Unticking the posters thus clears two levels.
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

void NommerChampsPage(const PageSortiesExport& p) {
    NommerChamp(p.films, p.nomFilms);
    NommerChamp(p.emprunts, p.nomEmprunts);
    NommerChamp(p.affiches, p.nomAffiches);
}

// The values are matched by position with the fields of SortiesPage, each box followed by its
// name. A field added or moved there must be moved here too.
SortiesPage SortiesDe(const PageSortiesExport& p) {
    return {p.films->isChecked(),  p.nomFilms->text(),      p.emprunts->isChecked(),
            p.nomEmprunts->text(), p.affiches->isChecked(), p.nomAffiches->text()};
}

// Converting a double outside the range of int is undefined, hence the clamp before the cast: a
// value read as 12.9 gives 12, -3.7 gives -3 and 3000000000 gives 2147483647. Infinity and NaN
// give 0.
int NombreTaille(const QString& texte) {
    const double v = Commun::LectureNombre(texte);
    return std::isfinite(v) ? int(std::clamp(std::trunc(v), -2147483647.0, 2147483647.0)) : 0;
}

// replaceOthers and remplacables keep their defaults here; DemanderFichiersDAutrui fills them.
// Calling this after the question would lose the answer, since it returns a whole new structure.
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

// `p` must arrive freshly reset: when the row holds no search, `ids` is not touched, and it is its
// emptiness that makes the list export nothing.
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

// These texts are data, not just labels: LireOptionsCSV passes the chosen one to EncodageCSVNomme,
// and DefautsCSV picks UTF8 by its index, 2.
QComboBox* MenuEncodageCSV(FormulaireFixe& f, QWidget* page, const QRect& place) {
    return f.Menu(page, QStringLiteral("PMEncodageCSV"),
                  {QStringLiteral("MacRoman"), QStringLiteral("ISOLatin1"), QStringLiteral("UTF8"),
                   QStringLiteral("WindowsANSI")},
                  place);
}

QComboBox* MenuSeparateurCSV(FormulaireFixe& f, QWidget* page, const QRect& place) {
    return f.Menu(page, QStringLiteral("PMSeparateurCSV"),
                  {MPref2::kSeparateurVirgule(), lsExporter::kSeparateurPointVirgule()}, place);
}

QCheckBox* CaseLibellesCSV(FormulaireFixe& f, QWidget* page, const QRect& place) {
    return f.CaseACocher(page, QStringLiteral("CBLibellesCSV"), lsExporter::kLibelle1ereLigne(), true, place);
}

void DefautsCSV(const OptionsCSVExport& o) {
    o.encodage->setCurrentIndex(2);
    o.separateur->setCurrentIndex(0);
    o.libelles->setChecked(true);
}

// The separator is kept as its menu index, so the order of that menu matters. The title option is
// copied from `p`, which must therefore already hold the page's loan options.
void LireOptionsCSV(const OptionsCSVExport& o, const QString& separateurDecimal, ParametresExport& p) {
    p.libellesCSV = o.libelles->isChecked();
    p.csv.encodage = EncodageCSVNomme(o.encodage->currentText());
    p.csv.separateur = o.separateur->currentIndex();
    p.csv.separateurDecimal = separateurDecimal;
    p.csv.inclureTitre = p.inclureTitre;
}

void CocherExportSelection(QRadioButton* selection, const PageSortiesExport& xml,
                           PBRechercheLibrairie* recherche) {
    // The radio button comes first: in WExporter its toggled handler unticks every output box,
    // which would undo the ticks below if they were set before it.
    selection->setChecked(true);
    xml.films->setChecked(true);
    xml.emprunts->setChecked(true);
    xml.affiches->setChecked(true);
    recherche->setEnabled(false);
}

bool DemanderFichiersDAutrui(QWidget* parent, const QStringList& fichiers, OptionsMediaCenter& options) {
    QMessageBox question(
        QMessageBox::Warning, lsMenus::kMenuExporter(),
        Commun::LibelleDynamique(lsExport::kQuestionAutres(), QString::number(fichiers.size())),
        QMessageBox::NoButton, parent);
    question.setObjectName(QStringLiteral("QuestionFichiersDAutrui"));
    QStringList noms;
    for (const QString& f : fichiers)
        noms << QDir::toNativeSeparators(f);
    question.setDetailedText(noms.join(u'\n'));
    QPushButton* remplacer = question.addButton(lsExport::kRemplacer(), QMessageBox::DestructiveRole);
    remplacer->setObjectName(QStringLiteral("Remplacer"));
    QPushButton* garder = question.addButton(lsExport::kGarder(), QMessageBox::AcceptRole);
    garder->setObjectName(QStringLiteral("Garder"));
    QPushButton* annuler = question.addButton(lsCommuns::kAnnuler(), QMessageBox::RejectRole);
    annuler->setObjectName(QStringLiteral("Annuler"));
    question.setDefaultButton(garder);
    question.setEscapeButton(annuler);
    question.exec();
    // Cancel, Escape or no button at all ends here, before `options` is touched.
    if (question.clickedButton() != remplacer && question.clickedButton() != garder)
        return false;
    options.replaceOthers = question.clickedButton() == remplacer;
    // The files are recorded for Keep as well as for Replace; replaceOthers alone tells the two
    // answers apart.
    options.remplacables = QSet<QString>(fichiers.cbegin(), fichiers.cend());
    return true;
}

// The internet sources page's script list, and the cover-template and web-site-template pages.
#include "preferences/gui/WPrefs3.h"

#include "controls/gui/BulleTexteCoupe.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/SeparateurLignes.h"
#include "core/Commun.h"
#include "core/TexteMenu.h"
#include "core/lsCommuns.h"
#include "db/lsmrtDB.h"
#include "preferences/ModelesFichiers.h"
#include "preferences/NomsLangues.h"
#include "preferences/PageGenerale.h"
#include "preferences/ScriptsInstalles.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "scripts/VerificationScripts.h"

#include <QDate>
#include <QDir>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Orders the Active column by the tick and the Date column by the stored date.
class CelluleScript : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Rows compare by the key stored under UserRole + 1 when the cell has one, otherwise by Qt's
    // own comparison of the shown text. Keys compare as text, which suits stored dates:
    // "2023-01-20" comes before "2024-03-05", whereas the displayed 20/01/2023 and 05/03/2024
    // would sort the other way round.
    bool operator<(const QTableWidgetItem& autre) const override {
        const QVariant cle = data(Qt::UserRole + 1);
        if (cle.isValid())
            return cle.toString() < autre.data(Qt::UserRole + 1).toString();
        return QTableWidgetItem::operator<(autre);
    }
};

// A date as the active profile's format (`format`) shows it.
QString dateAffichee(const QString& dateSQL, const QString& format) {
    // Text that is not a real calendar date gives an invalid QDate and therefore an empty cell.
    // The sort key is set apart from this text, so such a row still has its place in the Date
    // column.
    const QDate d = QDate::fromString(dateSQL, Qt::ISODate);
    if (!d.isValid())
        return QString(); // the empty date "0000-00-00" among others
    // The profile's format is a code with French letters, not a Qt pattern, hence the translation.
    // For "2024-03-05" the results are 03/05/2024, 2024-03-05 and, for an empty or unknown code as
    // well, 05/03/2024.
    if (format == u"MM/JJ/AAAA")
        return d.toString(QStringLiteral("MM/dd/yyyy"));
    if (format == u"AAAA-MM-JJ")
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Both rename handlers pass these as names a template may not take. The default entry's text has
// to be among them because the pages put that same text where a template's name would stand.
QStringList nomsReserves() {
    return {lsCommuns::kDefaut(), lsCommuns::kEnregistrerCeModele(), lsCommuns::kGererLesModeles(),
            QStringLiteral("-")};
}

// Rows of a template list: the name shown and editable, the name on disk hidden beside it.
void remplirModeles(QTableWidget* liste, const QStringList& noms) {
    // The rename handlers listen to itemChanged, so filling the list must stay silent. The blocker
    // also holds back itemSelectionChanged, which is why the two _Open methods disable their
    // buttons themselves.
    const QSignalBlocker bloque(liste);
    liste->setRowCount(0);
    liste->setColumnHidden(1, true);
    for (const QString& nom : noms) {
        const int ligne = liste->rowCount();
        liste->insertRow(ligne);
        auto* affiche = new QTableWidgetItem(nom);
        affiche->setFlags(affiche->flags() | Qt::ItemIsEditable);
        liste->setItem(ligne, 0, affiche);
        // Both columns start with the same name. An edit changes column 0 alone, so column 1 still
        // tells which file or folder to rename, and what to put back if that is refused.
        liste->setItem(ligne, 1, new QTableWidgetItem(nom));
    }
    liste->setCurrentCell(-1, -1);
    liste->clearSelection();
}

// A cell that was given no item yields an empty string instead of a null pointer to follow.
QString texte(const QTableWidget* liste, int ligne, int colonne) {
    const QTableWidgetItem* item = liste->item(ligne, colonne);
    return item ? item->text() : QString();
}

} // namespace

// Meant to run once for the window: Qt adds a connection at each connect, so a second call would
// make a single tick or rename run its handler twice.
void WPrefs3::connecterPages() {
    for (QTableWidget* liste : {LBTMDB(), LBScripts(), LBListeChamps(), LBTemplate(), LBSiteTemplate()})
        liste->setItemDelegate(new SeparateurLignes(liste));
    // In these two lists column 0 holds the tick and column 1 the name; the field list below is
    // shifted by one because of its handle.
    for (QTableWidget* liste : {LBTMDB(), LBScripts()})
        ClavierListeACocher(liste, 0, 1);
    // The field list: a drag handle, the tick, the field's label.
    ClavierListeACocher(LBListeChamps(), 1, 2, 2);
    // cellChanged is also sent for changes made by code. CocherTousScripts relies on that to move
    // the files, while InitListeScripts and the handler itself block it.
    connect(LBScripts(), &QTableWidget::cellChanged, this, &WPrefs3::LBScripts_CellAction);
    connect(PBToutCocher(), &QPushButton::clicked, this, [this] { CocherTousScripts(true); });
    connect(BBToutDecocher(), &QPushButton::clicked, this, [this] { CocherTousScripts(false); });
    connect(BBMiseAJourListe(), &QPushButton::clicked, this, &WPrefs3::BBMiseAJourListe_Action);
    // gestionScripts may be left empty by whoever opens the window; the button is then disabled,
    // and its handler tests the function again before calling it.
    BBMiseAJourListe()->setEnabled(bool(services_.gestionScripts));
    connect(PBAddReglage(), &QPushButton::clicked, this, &WPrefs3::PBAddReglage_Action);
    connect(PBRemoveReglage(), &QPushButton::clicked, this, &WPrefs3::PBRemoveReglage_Action);

    // Each built-in source's flag follows its box at once.
    const std::pair<QCheckBox*, const char*> sources[] = {{CBDVDfr(), "scripts_internet/DVDfr"},
                                                          {CBMovieCovers(), "scripts_internet/MovieCovers"},
                                                          {CBActiverTMDB(), "scripts_internet/TMDB_Activer"}};
    for (const auto& [boite, cle] : sources) {
        // The key is copied into a QString held by the lambda, which outlives the loop and its
        // local array.
        connect(boite, &QCheckBox::toggled, this, [this, cle = QString::fromLatin1(cle)](bool coche) {
            magasin().DefinirValeurGlobale(cle, coche);
        });
    }
    connect(LBTMDB(), &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const QString code = item->data(Qt::UserRole).toString();
        // The code is checked against the known list so that a cell without one writes no key. A
        // ticked cell whose code is "fr", if listed, stores true under scripts_internet/TMDB_FR.
        if (item->column() == 0 && NomsLangues::CodesTMDb().contains(code))
            magasin().DefinirValeurGlobale(QStringLiteral("scripts_internet/TMDB_") + code.toUpper(),
                                           item->checkState() == Qt::Checked);
    });

    // The two template pages are wired alike: a list, the buttons that need a selected row, and
    // the button that opens the name for editing. The Edit button of the site page is handled
    // apart, below, since it depends on a service.
    for (auto [liste, boutons, renommer] :
         {std::tuple{LBTemplate(), QList<QPushButton*>{PBRenommer(), PBSupprimer()}, PBRenommer()},
          std::tuple{LBSiteTemplate(), QList<QPushButton*>{PBSiteRenommer(), BBSiteSupprimer()},
                     PBSiteRenommer()}}) {
        liste->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        connect(liste, &QTableWidget::itemSelectionChanged, this, [liste, boutons] {
            for (QPushButton* b : boutons)
                b->setEnabled(!liste->selectedItems().isEmpty());
        });
        connect(renommer, &QPushButton::clicked, this, [this, liste] {
            // The button merely opens the editor; the file is renamed later, when the edited text
            // comes back through itemChanged. Without a current row item() returns null and
            // nothing opens.
            if (QTableWidgetItem* item = liste->item(liste->currentRow(), 0))
                liste->editItem(item);
        });
        // The end of an edit reaches the list as a change of column 0.
        connect(liste, &QTableWidget::itemChanged, this, [this, liste](QTableWidgetItem* item) {
            // Column 1 holds the name on disk, which is not typed by the user, so a change there
            // must not start a rename.
            if (item->column() != 0)
                return;
            if (liste == LBTemplate())
                LBTemplate_CellLostFocus(item->row());
            else
                LBSiteTemplate_CellLostFocus(item->row());
        });
    }
    connect(PBSupprimer(), &QPushButton::clicked, this, &WPrefs3::PBSupprimer_Action);
    connect(BBSiteSupprimer(), &QPushButton::clicked, this, &WPrefs3::BBSiteSupprimer_Action);
    // Stays disabled when no editerSite service is given, as the connection that would enable it
    // is made just in the block below.
    PBSiteEditer()->setEnabled(false);
    if (services_.editerSite) {
        connect(LBSiteTemplate(), &QTableWidget::itemSelectionChanged, this,
                [this] { PBSiteEditer()->setEnabled(!LBSiteTemplate()->selectedItems().isEmpty()); });
        connect(PBSiteEditer(), &QPushButton::clicked, this, [this] {
            if (QTableWidgetItem* item = LBSiteTemplate()->item(LBSiteTemplate()->currentRow(), 0))
                services_.editerSite(this, item->text());
        });
    }
}

// Rebuilds the list from the scripts folder: rows are added with signals and sorting off, then
// sorted by name. The name cell keeps the file's path under UserRole, which LBScripts_CellAction
// needs to move the file.
void WPrefs3::InitListeScripts() {
    QTableWidget* liste = LBScripts();
    // Setting even a tooltip on column 0 sends cellChanged, which LBScripts_CellAction would take
    // for a tick and answer by moving the file.
    const QSignalBlocker bloque(liste);
    // With sorting on, a row could move as soon as its sorted cell is set, and the following
    // setItem calls, which use the same row number, would fill another script's row.
    liste->setSortingEnabled(false);
    liste->setRowCount(0);
    QList<ScriptsInstalles::Script> scripts;
    if (!ScriptsInstalles::Lister(magasin().DossierScripts(), scripts)) {
        const QString dossier = magasin().DossierScripts();
        // With no scripts folder known there is no path to show, so the general text stands alone;
        // otherwise the folder is named below it. The list stays empty in both cases.
        alerter(dossier.isEmpty()
                    ? lsCommuns::kFichierIntrouvable()
                    : lsCommuns::kFichierIntrouvable() + QStringLiteral("\n\n") +
                          Commun::LibelleDynamique(TextesPreferences::kDossierScriptsIntrouvable(),
                                                   QDir::toNativeSeparators(dossier)));
        return;
    }
    const QString interface = PageGenerale::CodeInterface();
    const QString format =
        magasin().ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString();
    for (const ScriptsInstalles::Script& s : scripts) {
        const int ligne = liste->rowCount();
        liste->insertRow(ligne);
        auto* coche = new CelluleScript;
        // Without ItemIsEditable the box can be ticked but no text can be typed beside it.
        coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        coche->setCheckState(s.actif ? Qt::Checked : Qt::Unchecked);
        // This sort key repeats the tick and must change with it. In ascending order "0" comes
        // first, so inactive scripts precede active ones.
        coche->setData(Qt::UserRole + 1, s.actif ? QStringLiteral("1") : QStringLiteral("0"));
        liste->setItem(ligne, 0, coche);
        auto* nom = new CelluleScript(s.nomSite);
        // UserRole carries the path and UserRole + 1 is the sort key. The name cell has no sort
        // key, so it is ordered by its text.
        nom->setData(Qt::UserRole, s.chemin);
        liste->setItem(ligne, 1, nom);
        liste->setItem(ligne, 2, new CelluleScript(s.version));
        auto* date = new CelluleScript(dateAffichee(s.dateSQL, format));
        date->setData(Qt::UserRole + 1, s.dateSQL);
        liste->setItem(ligne, 3, date);
        liste->setItem(ligne, 4, new CelluleScript(NomsLangues::Nom(s.codeLangue, interface)));
        liste->setItem(ligne, 5, new CelluleScript(s.erreur.isEmpty() ? s.url : s.erreur));
        // Starts at column 1 because column 0 was given its own flags above and would lose its
        // tick box here.
        for (int c = 1; c < 6; ++c)
            liste->item(ligne, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A long name or address, cut at its column's edge, shows whole over its cell.
        nom->setToolTip(BulleTexte(s.nomSite));
        liste->item(ligne, 5)->setToolTip(BulleTexte(s.url));
        // A file that could not be read says why, in its last column and over its row.
        if (!s.erreur.isEmpty()) {
            liste->item(ligne, 5)->setForeground(QColor(0xFF, 0x00, 0x00));
            // Comes after the two tooltips above because setToolTip replaces the one a cell
            // already has: on a failed row the reason wins over the name and the address.
            for (int c = 0; c < 6; ++c)
                liste->item(ligne, c)->setToolTip(BulleTexte(s.erreur));
        }
    }
    liste->setSortingEnabled(true);
    liste->sortItems(1, Qt::AscendingOrder);
}

// A tick moves the script's file between the active and inactive folders at once. The row is then
// brought into line with the outcome: new path on success, old tick on failure.
void WPrefs3::LBScripts_CellAction(int ligne, int colonne) {
    QTableWidget* liste = LBScripts();
    QTableWidgetItem* coche = liste->item(ligne, 0);
    QTableWidgetItem* nom = liste->item(ligne, 1);
    if (colonne != 0 || !coche || !nom)
        return;
    const bool actif = coche->checkState() == Qt::Checked;
    // The writes below touch column 0 again. Unblocked, restoring a refused tick would come back
    // here as a new request to move the file.
    const QSignalBlocker bloque(liste);
    // If the list is sorted by the Active column, the changed key may move the row. From here on
    // the row is reached through its two items and no longer through the row number.
    coche->setData(Qt::UserRole + 1, actif ? QStringLiteral("1") : QStringLiteral("0"));
    QString chemin = nom->data(Qt::UserRole).toString();
    QString pourquoi;
    switch (ScriptsInstalles::Deplacer(magasin().DossierScripts(), chemin, actif, &pourquoi)) {
    case ScriptsInstalles::Deplacement::Fait:
        // The path is stored again after the move so that the next tick starts from the file's new
        // place.
        nom->setData(Qt::UserRole, chemin);
        break;
    case ScriptsInstalles::Deplacement::Disparu:
        break;
    case ScriptsInstalles::Deplacement::Echec:
        // The tick shows where the file still lies.
        coche->setCheckState(actif ? Qt::Unchecked : Qt::Checked);
        // The key was already changed above, so it has to be put back together with the tick, or
        // the row would sort as the opposite of what it shows.
        coche->setData(Qt::UserRole + 1, actif ? QStringLiteral("0") : QStringLiteral("1"));
        alerter(lsmrtDB::kErreurLorsDeLaMiseAJour() + QStringLiteral("\n\n") +
                Commun::LibelleDynamique(TextesPreferences::kScriptNonDeplace(), nom->text(),
                                         QDir::toNativeSeparators(ScriptsInstalles::DossierCible(
                                             magasin().DossierScripts(), actif)),
                                         pourquoi));
        break;
    }
}

// Each change of tick runs LBScripts_CellAction before setCheckState returns, so the files move
// one after the other. Signals must therefore not be blocked here, or the ticks would change and
// the files stay put.
void WPrefs3::CocherTousScripts(bool actif) {
    QTableWidget* liste = LBScripts();
    // The rows are taken first: a list sorted by its Active column moves them as they change.
    QList<QTableWidgetItem*> coches;
    for (int ligne = 0; ligne < liste->rowCount(); ++ligne)
        coches << liste->item(ligne, 0);
    for (QTableWidgetItem* coche : coches) {
        // Rows already in the wanted state are passed over, so their files are not touched.
        if (!coche || (coche->checkState() == Qt::Checked) == actif)
            continue;
        coche->setCheckState(actif ? Qt::Checked : Qt::Unchecked);
        // A refused move restored the tick and said so: the rows after it are left as they are.
        if ((coche->checkState() == Qt::Checked) != actif)
            return;
    }
}

void WPrefs3::BBMiseAJourListe_Action() {
    const QString dossier = magasin().DossierScripts();
    QString pourquoi;
    const auto lignes = VerificationScripts::VerifierScripts(
        QDir(magasin().DossierCache()).filePath(QStringLiteral("marovinta_scripts.xml")),
        QDir(dossier).filePath(QStringLiteral("Actifs")), QDir(dossier).filePath(QStringLiteral("Inactifs")),
        &pourquoi);
    // A false result means the comparison could not be made, with the reason in pourquoi; an empty
    // one means it was made and found nothing to update. The first must be tested before isEmpty()
    // is called.
    if (!lignes) {
        alerter(TextesPreferences::kListeScriptsIllisible() + QStringLiteral("\n\n") + pourquoi);
        return;
    }
    if (lignes->isEmpty()) {
        alerter(TextesPreferences::kScriptsAJour());
        return;
    }
    if (services_.gestionScripts)
        services_.gestionScripts(this);
    // The folder is read again once the service returns, so that the rows match the files then on
    // disk.
    InitListeScripts();
}

void WPrefs3::LBTemplate_Open() {
    const QString dossier = magasin().DossierJaquettes();
    // An empty path means no folder is known, so nothing is created. mkpath also succeeds when the
    // folder already exists, which makes this harmless on later openings.
    if (!dossier.isEmpty())
        QDir().mkpath(dossier);
    remplirModeles(LBTemplate(), ModelesFichiers::Jaquettes(dossier));
    // remplirModeles clears the selection with signals blocked, so the handler that follows the
    // selection does not run and the buttons are switched off here.
    PBRenommer()->setEnabled(false);
    PBSupprimer()->setEnabled(false);
}

void WPrefs3::LBSiteTemplate_Open() {
    const QString dossier = magasin().DossierThemes();
    if (!dossier.isEmpty())
        QDir().mkpath(dossier);
    remplirModeles(LBSiteTemplate(), ModelesFichiers::Themes(dossier));
    PBSiteRenommer()->setEnabled(false);
    BBSiteSupprimer()->setEnabled(false);
    // The Edit button also follows the selection through its own connection, and needs the same
    // reset.
    PBSiteEditer()->setEnabled(false);
}

namespace {

// Shows the outcome of a rename (`pourquoi`: why it failed); the stored name comes back into the row
// unless it succeeded.
void finirRenommage(QTableWidget* liste, int ligne, ModelesFichiers::Renommage r, const QString& pourquoi,
                    const QString& messageInterdit, const std::function<void(const QString&)>& alerter) {
    using R = ModelesFichiers::Renommage;
    // Read before the switch, while the cell still holds what was typed; the last line of the
    // function overwrites it. If "Rouge" is changed to "Bleu" and that name exists, the alert is
    // shown and column 0 reads "Rouge" again.
    const QString nouveau = texte(liste, ligne, 0);
    // Putting the old name back changes column 0, which would otherwise be handled as another
    // rename.
    const QSignalBlocker bloque(liste);
    switch (r) {
    case R::Fait:
        // After a successful rename both columns are equal again, so the next edit starts from the
        // right name on disk. The other cases leave column 1 alone.
        liste->item(ligne, 1)->setText(nouveau);
        return;
    case R::Identique:
        break;
    case R::Interdit:
        alerter(Commun::LibelleDynamique(messageInterdit, nouveau));
        break;
    case R::Existe:
        alerter(lsCommuns::kCeNomExisteDeja());
        break;
    case R::Echec:
        alerter(lsmrtDB::kErreurLorsDeLaMiseAJour() + QStringLiteral("\n\n") +
                Commun::LibelleDynamique(TextesPreferences::kModeleNonRenomme(), texte(liste, ligne, 1),
                                         nouveau, pourquoi));
        break;
    }
    liste->item(ligne, 0)->setText(texte(liste, ligne, 1));
}

} // namespace

void WPrefs3::LBTemplate_CellLostFocus(int ligne) {
    QTableWidget* liste = LBTemplate();
    // Without the hidden name there is nothing to rename from, as in a row still being filled.
    if (!liste->item(ligne, 1))
        return;
    // Both names are copied before finirRenommage, which rewrites column 0 or 1; suivreJaquette
    // needs the old one afterwards.
    const QString ancien = texte(liste, ligne, 1);
    const QString nouveau = texte(liste, ligne, 0);
    QString pourquoi;
    const auto r = ModelesFichiers::RenommerJaquette(magasin().DossierJaquettes(), ancien, nouveau,
                                                     nomsReserves(), &pourquoi);
    finirRenommage(liste, ligne, r, pourquoi, lsCommuns::kNomReglageInterdit(),
                   [this](const QString& m) { alerter(m); });
    if (r == ModelesFichiers::Renommage::Fait)
        suivreJaquette(ancien, nouveau);
}

void WPrefs3::suivreJaquette(const QString& ancien, const QString& nouveau) {
    // Written at once, as the file was renamed: Cancel keeps it.
    session_.SuivreModele(QStringLiteral("preferences_generales/modele_reglage_jaquette"), ancien, nouveau);
    // The profile shown keeps its choice in the menu, which OK stores.
    const QString montre = PMThemes()->currentText();
    // The menu's rows are rebuilt here, hence the shown name kept just before.
    InitMenuJaquettes();
    // If the menu showed the renamed template it now looks for the new name, otherwise for the one
    // it had. MatchFixedString compares whole texts without regard to case.
    const int ligne = PMThemes()->findText(
        montre.compare(ancien, Qt::CaseInsensitive) == 0 ? nouveau : montre, Qt::MatchFixedString);
    // findText returns -1 when the name is no longer listed; the first row is then chosen so that
    // the menu is not left without a choice.
    PMThemes()->setCurrentIndex(std::max(ligne, 0));
}

void WPrefs3::LBSiteTemplate_CellLostFocus(int ligne) {
    QTableWidget* liste = LBSiteTemplate();
    if (!liste->item(ligne, 1))
        return;
    const QString ancien = texte(liste, ligne, 1);
    const QString nouveau = texte(liste, ligne, 0);
    QString pourquoi;
    const auto r =
        ModelesFichiers::RenommerTheme(magasin().DossierThemes(), ancien, nouveau, nomsReserves(), &pourquoi);
    finirRenommage(liste, ligne, r, pourquoi, lsCommuns::kNomModeleInterdit(),
                   [this](const QString& m) { alerter(m); });
    // finirRenommage has already told the user and restored the row, so nothing else may change.
    if (r != ModelesFichiers::Renommage::Fait)
        return;
    // The profiles that chose the theme follow it, at once, as its folder did.
    session_.SuivreModele(QStringLiteral("publication/modele_site"), ancien, nouveau);
    InitMenuThemes();
    // The caption is held in the form menus need, where "&" has a meaning of its own. It is turned
    // back into a plain name to be compared, and the new name is converted before it is shown.
    if (Commun::TexteSansMarque(PBPubThemesSite()->text()) == ancien)
        PBPubThemesSite()->setText(Commun::TexteMenu(nouveau));
}

QString WPrefs3::supprimerModele(QTableWidget* liste,
                                 const std::function<bool(const QString& nom, QString* pourquoi)>& jeter) {
    // Shared by both Delete buttons: the caller says through jeter how the item is discarded. The
    // result is the removed name, or an empty string when no row was current or the removal was
    // refused, so callers act on a non-empty name alone.
    const int ligne = liste->currentRow();
    if (ligne < 0 || !liste->item(ligne, 1))
        return QString();
    // Taken from the hidden column, which holds the name on disk, and copied because removeRow
    // destroys the cell.
    const QString nom = texte(liste, ligne, 1);
    // Nothing is asked: the Trash keeps what is removed. A file already gone leaves only its row to remove.
    QString pourquoi;
    if (!jeter(nom, &pourquoi)) {
        alerter(Commun::LibelleDynamique(TextesPreferences::kCorbeilleRefusee(), nom, pourquoi));
        return QString();
    }
    liste->removeRow(ligne);
    // Another row may become current after the removal. Clearing the selection switches the
    // buttons off through the connection made in connecterPages, so a second press does not remove
    // a neighbour.
    liste->clearSelection();
    return nom;
}

void WPrefs3::PBSupprimer_Action() {
    const QString nom = supprimerModele(LBTemplate(), [this](const QString& nom, QString* pourquoi) {
        return ModelesFichiers::JeterJaquette(magasin().DossierJaquettes(), nom, pourquoi);
    });
    if (!nom.isEmpty())
        suivreJaquette(nom, lsCommuns::kDefaut());
}

void WPrefs3::BBSiteSupprimer_Action() {
    const QString nom = supprimerModele(LBSiteTemplate(), [this](const QString& nom, QString* pourquoi) {
        return ModelesFichiers::Jeter(QDir(magasin().DossierThemes()).filePath(nom), pourquoi);
    });
    if (nom.isEmpty())
        return;
    // The button would otherwise go on showing the deleted theme, and ValeursProfil would store
    // that name with the profile.
    if (Commun::TexteSansMarque(PBPubThemesSite()->text()) == nom)
        PBPubThemesSite()->setText(lsCommuns::kDefaut());
    InitMenuThemes();
}

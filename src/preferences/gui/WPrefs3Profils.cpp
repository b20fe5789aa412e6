// The preferences window's profiles page: its four tabs loaded from and stored into a profile, the
// profile list's commands and the buttons of the tabs.
#include "controls/gui/Accessibilite.h"
#include "controls/gui/ClavierListes.h"
#include "controls/gui/MenuDuBouton.h"
#include "preferences/gui/WPrefs3.h"

#include "core/AdresseWeb.h"
#include "core/Commun.h"
#include "core/TexteMenu.h"
#include "core/gui/AlertBox.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "core/lsExporter.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"
#include "preferences/CommandesProfils.h"
#include "preferences/OngletBase.h"
#include "preferences/OngletDefaut.h"
#include "preferences/PageGenerale.h"
#include "preferences/TextesPreferences.h"
#include "preferences/gui/WPrefs_Confirmation.h"
#include "preferences/gui/wProfil.h"
#include "prefs/MPref2Textes.h"
#include "prefs/MagasinPreferences.h"
#include "sauvegarde/ReglagesSauvegarde.h"
#include "scripts/gui/MenuSources.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardPaths>

namespace {

namespace T = TextesPreferences;

// Marks the heading row of the profile list, under UserRole. Profile rows added here carry no such
// data, so some commands simply test whether it is valid.
const QString kProfilsTag = QStringLiteral("PROFILS");
const QColor kSucces(0, 150, 0);
// Also serves as a sign: PBCreerTables_Action recognises a failed connection test by this colour,
// so the test must keep using the same constant.
const QColor kEchec(200, 0, 0);

bool egal(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The combo row whose text equals `texte`, else `defaut`.
int ligneTexte(const QComboBox* menu, const QString& texte, int defaut) {
    // The first match counts, whatever its case. When none matches, as with a template that no
    // longer exists, the caller's default row is returned.
    for (int i = 0; i < menu->count(); ++i) {
        if (egal(menu->itemText(i), texte))
            return i;
    }
    return defaut;
}

// The backup's folder chooser: its title, prompt and action button all read "Backup".
QString choisirDossierSauvegarde(QWidget* parent, const QString& depart) {
    QFileDialog dialogue(parent, lsExporter::kSauvegarde(), depart);
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    dialogue.setLabelText(QFileDialog::Accept, lsExporter::kSauvegarde());
    dialogue.setLabelText(QFileDialog::FileName, lsExporter::kSauvegarde());
    // An empty string stands for a cancelled dialog as well as for one closed with nothing
    // selected.
    return dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()
               ? dialogue.selectedFiles().constFirst()
               : QString();
}

// The profile list's menu at `pos` of its viewport, its choice carried out.
void menuProfils(WPrefs3& w, const QPoint& pos) {
    QMenu menu(&w);
    // The menu owns its actions, so the chosen one is carried out before the menu goes out of
    // scope. exec returns null when the menu is dismissed.
    w.LBProfils_ConstructContextualMenu(&menu);
    if (const QAction* choisi = menu.exec(w.LBProfils()->viewport()->mapToGlobal(pos)))
        w.LBProfils_ContextualMenuAction(choisi);
}

// From the keyboard, the menu opens at the bottom left of the current row, brought into view, which becomes
// the selection when there is none: the menu acts on that row.
void menuProfilsAuClavier(WPrefs3& w) {
    QTableWidget* liste = w.LBProfils();
    const QModelIndex courant = liste->currentIndex();
    // Selecting through the selection model leaves the current row where it is, so
    // currentCellChanged is not sent and no profile is loaded just by opening the menu.
    if (courant.isValid() && !liste->selectionModel()->hasSelection())
        liste->selectionModel()->select(courant,
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QMenu menu(&w);
    w.LBProfils_ConstructContextualMenu(&menu);
    if (const QAction* choisi = MenuAuClavier(menu, *liste))
        w.LBProfils_ContextualMenuAction(choisi);
}

void colorer(QLabel* etiquette, const QColor& couleur) {
    CouleursLisibles::Texte(etiquette, couleur);
}

} // namespace

// Joins the controls to their handlers. Qt would keep both connections if this ran twice, and each
// command would then be carried out twice.
void WPrefs3::connecterProfils() {
    QTableWidget* profils = LBProfils();
    PreparerListeLaterale(profils, TextesPreferences::kNomDuProfil());
    // The list button opens before a profile is shown, which then sets its caption.
    PMPubListeDefaut()->setSourceListe(services_.sourceListe);
    PMPubListeDefaut()->Ouvrir();
    // Once Popup is sent, the value read with the profile no longer belongs to the button's list,
    // so it is dropped. ValeursProfil then gives an empty listeStockee beside the name shown.
    connect(PMPubListeDefaut(), &PBRechercheLibrairie::Popup, this, [this] { listeStockee_.clear(); });
    profils->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(profils, &QTableWidget::currentCellChanged, this, [this] { LBProfils_Change(); });
    connect(profils, &QTableWidget::cellDoubleClicked, this, [this] { LBProfils_DoubleClick(); });
    // closeEditor is sent for a cancelled edit as well as for a finished one; a cancelled one
    // leaves the name unchanged, which LBProfils_CellAction accepts quietly. The row is reset to
    // -1 first, so another closeEditor during a message box does not handle the same edit again.
    connect(profils->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        const int ligne = ligneEditee_;
        ligneEditee_ = -1;
        if (ligne >= 0)
            LBProfils_CellAction(ligne);
    });
    connect(profils, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menuProfils(*this, pos); });
    // The menu keys and the window system's keyboard menu event (eventFilter).
    profils->installEventFilter(this);
    connect(PBAddProfile(), &QPushButton::clicked, this, &WPrefs3::PBAddProfile_Action);
    connect(PBRemoveProfile(), &QPushButton::clicked, this, &WPrefs3::PBRemoveProfile_Action);
    connect(PBDupliquer(), &QPushButton::clicked, this, &WPrefs3::PBDupliquer_Action);
    connect(TabPanel1(), &QTabWidget::currentChanged, this, &WPrefs3::TabPanel1_Change);
    // toggled is also sent to the radio button being switched off, hence the test: just the one
    // switched on chooses the page.
    connect(RBLocalSQL(), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBLocalSQL_Action();
    });
    connect(RBMySQL(), &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBMySQL_Action();
    });
    connect(PBTesterConnexion(), &QPushButton::clicked, this, &WPrefs3::PBTesterConnexion_Action);
    connect(PBCreerTables(), &QPushButton::clicked, this, &WPrefs3::PBCreerTables_Action);
    connect(PBVoirLeDossier(), &QPushButton::clicked, this, &WPrefs3::PBVoirLeDossier_Action);
    connect(PBVerifierChemin(), &QPushButton::clicked, this, &WPrefs3::PBVerifierChemin_Action);
    connect(PBSauvegarderBase(), &QPushButton::clicked, this, &WPrefs3::PBSauvegarderBase_Action);
    connect(PBRestaurerBase(), &QPushButton::clicked, this, &WPrefs3::PBRestaurerBase_Action);
    connect(CBAfficherLesArticlesALaFin(), &QCheckBox::toggled, this,
            &WPrefs3::CBAfficherLesArticlesALaFin_Action);
    connect(PBModifierReglages(), &QPushButton::clicked, this, &WPrefs3::PBModifierReglages_Action);
    PBModifierReglages()->setEnabled(static_cast<bool>(services_.assistantPublication));
    // These three buttons get one function to fill their menu and one to take the choice. The
    // fillers read the current captions and settings to decide which entry is ticked.
    MenuDuBouton(
        PBSiteRecherche(), [this](QMenu* menu) { ConstruireMenuSiteRecherche(menu); },
        [this](QAction* choisi) { ChoisirSiteRecherche(choisi); });
    MenuDuBouton(
        PBTailleMaxAffiches(), [this](QMenu* menu) { ConstruireMenuTailleAffiches(menu); },
        [this](QAction* choisi) { ChoisirTailleAffiches(choisi); });
    MenuDuBouton(
        PBPubThemesSite(), [this](QMenu* menu) { ConstruireMenuThemesSite(menu); },
        [this](QAction* choisi) { ChoisirThemeSite(choisi); });
    STPubURLSite()->setCursor(Qt::PointingHandCursor);
    // The address label is watched through the event filter, where its mouse presses and keys are
    // turned into a click.
    STPubURLSite()->installEventFilter(this);
    // A link Tab reaches after the website group while it shows an address, which shows the focus and which
    // Space or Return follows; a screen reader's press follows it as a click does.
    CouleursLisibles::CadreAuFocus(STPubURLSite());
    Accessibilite::DonnerRole(STPubURLSite(), QAccessible::Link);
    Accessibilite::PresserPar(STPubURLSite(), [this] { STPubURLSite_Clic(); });
}

bool WPrefs3::eventFilter(QObject* objet, QEvent* evenement) {
    // The press is acted on but not consumed: it goes on to the base class at the end of this
    // method.
    if (objet == STPubURLSite() && evenement->type() == QEvent::MouseButtonPress)
        STPubURLSite_Clic();
    if (objet == STPubURLSite() && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<const QKeyEvent*>(evenement);
        // Enter on the numeric keypad carries KeypadModifier, so that modifier is ignored. With
        // Ctrl, Shift or Alt the key is not taken here.
        if ((touche->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (touche->key() == Qt::Key_Space || touche->key() == Qt::Key_Return ||
             touche->key() == Qt::Key_Enter)) {
            // A key held down opens the address once; its repeats are still consumed, so they do
            // not reach another control.
            if (!touche->isAutoRepeat())
                STPubURLSite_Clic();
            return true;
        }
    }
    if (objet == LBProfils()) {
        const auto* touche =
            evenement->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(evenement) : nullptr;
        // A context menu event caused by the mouse is left to the list, which answers with
        // customContextMenuRequested. Taking it here too would show the menu twice.
        if ((touche && ToucheDeMenu(*touche)) ||
            (evenement->type() == QEvent::ContextMenu &&
             static_cast<const QContextMenuEvent*>(evenement)->reason() == QContextMenuEvent::Keyboard)) {
            if (!touche || !touche->isAutoRepeat())
                menuProfilsAuClavier(*this);
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

// Messages of the window's pages pass through here, so whoever opens the window can replace the
// alert box with a function of its own.
void WPrefs3::alerter(const QString& message) {
    if (services_.alerte)
        services_.alerte(this, message);
    else
        Commun::AlertBox(message, this);
}

// The counterpart of alerter for errors that carry a code and a title, with its own replaceable
// function.
void WPrefs3::rapporter(qint64 code, const QString& titre, const QString& detail) {
    if (services_.session.rapport)
        services_.session.rapport(code, titre, detail);
    else
        RapportProgramme().Erreur(code, titre, detail);
}

// Gathers the names a profile may refer to, for FicheProfil::Lire to use when it reads the stored
// values. They come from the menus and lists as they are now, so those have to be filled first.
FicheProfil::Choix WPrefs3::choixProfil() const {
    FicheProfil::Choix c;
    // Row 0 is skipped: it is the row AfficherProfil falls back on, not a template of its own.
    for (int i = 1; i < PMThemes()->count(); ++i)
        c.modelesJaquette << PMThemes()->itemText(i);
    c.themes = ListeThemes;
    if (const SourceListe* s = services_.sourceListe) {
        // Row 0 and the two search rows are left out. With the last search at row 5, the search at
        // row 6 and 9 rows in total, the lists kept are rows 1 to 4, then 7 and 8.
        for (int i = 1; i < s->IndiceDerniereRecherche(); ++i)
            c.listes << s->TexteLigne(i);
        for (int i = s->IndiceRecherche() + 1; i < s->NombreLignes(); ++i)
            c.listes << s->TexteLigne(i);
    }
    return c;
}

// --- The tabs and the profile's values ---------------------------------------------------------

void WPrefs3::AfficherProfil(const FicheProfil::Valeurs& v) {
    // Fills the tabs that ValeursProfil later reads back. A field added on one side has to be
    // added on the other, or storing the profile would write something else than what was shown.
    STUUIDValue()->setText(v.uuid);
    EFSupport()->setText(v.support);
    PBZone()->setText(v.zone);
    PMNote()->setCurrentIndex(v.note);
    EFMonnaie()->setText(v.monnaie);
    PMFormatDates()->setCurrentIndex(FicheProfil::LigneFormat(FicheProfil::FormatsDates(), v.formatDates));
    PMSeparateurDecimal()->setCurrentIndex(
        FicheProfil::LigneFormat(FicheProfil::Separateurs(), v.separateur));
    CBConfirmerSuppression()->setChecked(v.confirmerSuppression);
    PMThemes()->setCurrentIndex(ligneTexte(PMThemes(), v.modeleJaquette, 0));
    CBRechercheInternetAuto()->setChecked(v.rechercheAuto);
    // The number is kept apart because the button shows its label alone; ValeursProfil returns
    // this member and does not parse the caption.
    ReductionAffiche = v.reductionAffiches;
    PBTailleMaxAffiches()->setText(FicheProfil::LibelleReduction(v.reductionAffiches));
    // Reads the store for NomProfil and not the values passed in, so NomProfil must already name
    // this profile. ActiverProfil sets it just before.
    SelectionSiteRecherche();
    CBAfficherInfosSupport()->setChecked(v.infosSupport);
    CBAfficherLangue()->setChecked(v.langues);
    CBAfficherSousTitres()->setChecked(v.sousTitres);
    CBAfficherAudio()->setChecked(v.audio);
    CBAfficherEntree()->setChecked(v.entree);
    CBAfficherSortie()->setChecked(v.sortie);
    // Stored sizes start at -1 and rows at 0: -1 selects row 0, and 2 selects row 3. ValeursProfil
    // takes the 1 off again.
    PMPoliceTailleListe()->setCurrentIndex(v.policeDetail + 1);
    CBAfficherFilmsSortis()->setChecked(v.afficherSorties);
    CBTrierSansLesArticles()->setChecked(v.triSansArticles);
    CBAfficherLesArticlesALaFin()->setChecked(v.articlesALaFin);
    // Called directly because setChecked sends toggled just when the state changes, and the
    // dependent controls must match in either case.
    CBAfficherLesArticlesALaFin_Action();
    (v.modeArticles == 1 ? RBTitreArticleMode1() : RBTitreArticleMode2())->setChecked(true);

    (v.mysql ? RBMySQL() : RBLocalSQL())->setChecked(true);
    // The page follows the kind also when the button was already the selected one.
    v.mysql ? RBMySQL_Action() : RBLocalSQL_Action();
    if (!v.mysql) {
        const bool interne = v.emplacement == u"Interne";
        // The visible label is translated, so the code itself goes into the hidden label, where
        // PBRestaurerBase_Action and ValeursProfil read it.
        STEmplacement()->setText(interne ? lsCommuns::kInterne() : lsCommuns::kExterne());
        STEmplacementInvisible()->setText(v.emplacement);
        // The same button does two things: for an internal database it replaces the file with a
        // backup, for an external one it points the profile to another file.
        PBRestaurerBase()->setText(interne ? lsCommuns::kRestaurer() : MPref2::kOuvrirUneBase());
        PBVoirLeDossier()->setVisible(!interne);
        PBVerifierChemin()->setVisible(!interne);
        PBVoirLeDossier()->setEnabled(!v.fichier.isEmpty());
        PBVerifierChemin()->setEnabled(!v.fichier.isEmpty());
        if (!v.fichier.isEmpty())
            mrtRoundedMessageError()->setText(QString());
    }
    PBSauvegarderBase()->setEnabled(true);
    PBRestaurerBase()->setEnabled(true);
    EFDBHote()->setText(v.hote);
    EFDBDatabaseName()->setText(v.base);
    EFDBPort()->setText(v.port);
    EFDBUserName()->setText(v.utilisateur);
    EFDBPassword()->setText(v.motDePasse);
    EFDBPrefix()->setText(v.prefixe);
    EFCheminBase()->setText(v.fichier);

    // The full address stays in urlSite_, and the label shows it without its credentials.
    // ValeursProfil stores the member; reading the label instead would lose them.
    urlSite_ = v.urlSite;
    STPubURLSite()->setText(AdresseWeb::SansIdentifiants(urlSite_));
    // Without an address the label leaves the Tab order, as there would be nothing to follow.
    STPubURLSite()->setFocusPolicy(urlSite_.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    PMPubTailleAffiches()->setCurrentIndex(FicheProfil::LigneLargeur(v.largeurAffiches));
    PBPubThemesSite()->setText(Commun::TexteMenu(v.modeleSite));
    PMPubListeDefaut()->DefinirNom(v.listeDefaut);
    listeStockee_ = v.listeStockee;
    if (const SourceListe* s = services_.sourceListe) {
        // Finds the row of the profile's default list to set the button's index. The two search
        // rows are skipped, so one that happens to have the same text is not taken for the list.
        for (int i = 1; i < s->NombreLignes(); ++i) {
            if (i != s->IndiceDerniereRecherche() && i != s->IndiceRecherche() &&
                s->TexteLigne(i) == v.listeDefaut) {
                PMPubListeDefaut()->indiceLibrairie = i;
                break;
            }
        }
    }
    // In the shown profile's own format of dates.
    STSauvegardeDateProfil()->setText(
        PageGenerale::TexteDerniereSauvegarde(v.derniereSauvegarde, v.formatDates));
}

// Reads the tabs as they stand, stored or not. The last backup's date is not among the values:
// session_ records it when the backup is made.
FicheProfil::Valeurs WPrefs3::ValeursProfil() const {
    FicheProfil::Valeurs v;
    v.uuid = STUUIDValue()->text();
    v.support = EFSupport()->text();
    v.zone = PBZone()->text();
    // A combo box without a choice has index -1, which is stored as 0.
    v.note = std::max(0, PMNote()->currentIndex());
    v.confirmerSuppression = CBConfirmerSuppression()->isChecked();
    v.modeleJaquette = PMThemes()->currentText();
    v.rechercheAuto = CBRechercheInternetAuto()->isChecked();
    v.reductionAffiches = ReductionAffiche;
    v.afficherSorties = CBAfficherFilmsSortis()->isChecked();
    v.monnaie = EFMonnaie()->text();
    // The row's data holds the code to store; the text beside it is for display.
    v.formatDates = PMFormatDates()->currentData().toString();
    v.separateur = PMSeparateurDecimal()->currentData().toString();
    v.infosSupport = CBAfficherInfosSupport()->isChecked();
    v.langues = CBAfficherLangue()->isChecked();
    v.sousTitres = CBAfficherSousTitres()->isChecked();
    v.audio = CBAfficherAudio()->isChecked();
    v.entree = CBAfficherEntree()->isChecked();
    v.sortie = CBAfficherSortie()->isChecked();
    // The reverse of the shift in AfficherProfil: row 3 gives 2, row 0 gives -1, and no choice at
    // all is first raised to row 0 and so gives -1 too.
    v.policeDetail = std::max(0, PMPoliceTailleListe()->currentIndex()) - 1;
    v.triSansArticles = CBTrierSansLesArticles()->isChecked();
    v.articlesALaFin = CBAfficherLesArticlesALaFin()->isChecked();
    // Anything but mode 1 counts as mode 2, just as AfficherProfil selects it.
    v.modeArticles = RBTitreArticleMode1()->isChecked() ? 1 : 2;
    v.mysql = RBMySQL()->isChecked();
    v.emplacement = STEmplacementInvisible()->text();
    v.fichier = EFCheminBase()->Text();
    v.hote = EFDBHote()->text();
    v.base = EFDBDatabaseName()->text();
    v.port = EFDBPort()->text();
    v.utilisateur = EFDBUserName()->text();
    v.motDePasse = EFDBPassword()->text();
    v.prefixe = EFDBPrefix()->text();
    v.urlSite = urlSite_;
    v.largeurAffiches = PMPubTailleAffiches()->currentText().toInt();
    // The caption may have been adapted for menu display, so the plain theme name is restored
    // before it is stored.
    v.modeleSite = Commun::TexteSansMarque(PBPubThemesSite()->text());
    v.listeDefaut = PMPubListeDefaut()->Nom();
    v.listeStockee = listeStockee_;
    return v;
}

// Replaces the profile shown in the tabs. The order matters: the old values are stored while the
// tabs still hold them, then NomProfil changes, then the new values are shown, and dernierProfil
// follows last. enregistrer is false when the tabs are already stored or belong to a removed
// profile.
void WPrefs3::ActiverProfil(const QString& nom, bool enregistrer) {
    // The path check's result and the location label speak of the previous profile's file.
    STVerifierChemin()->clear();
    STEmplacement()->clear();
    if (enregistrer && nom != dernierProfil)
        EnregistrerProfil(dernierProfil);
    NomProfil = nom;
    AfficherProfil(FicheProfil::Lire(magasin(), nom, choixProfil()));
    dernierProfil = nom;
}

void WPrefs3::EnregistrerProfil(const QString& nom) {
    // An empty name means that the tabs belong to no profile, as after a removal; nothing is
    // written.
    if (!nom.isEmpty())
        FicheProfil::Ecrire(magasin(), ValeursProfil(), nom);
}

// --- The profile list ----------------------------------------------------------------------------

void WPrefs3::LBProfils_Change() {
    QTableWidget* profils = LBProfils();
    // Row 0 is the heading, so three rows mean two profiles. With two rows just one profile is
    // left, and it cannot be removed.
    PBRemoveProfile()->setEnabled(profils->rowCount() >= 3);
    if (profils->currentRow() < 1 && profils->rowCount() >= 2) {
        // Never the heading: the first profile instead (this runs again, nested).
        profils->setCurrentCell(1, 0);
        return;
    }
    const QTableWidgetItem* item = profils->item(profils->currentRow(), 0);
    // The tabs are left alone when they already show this profile, as when a command loads it
    // first and then moves the current row to it.
    if (item && item->text() != dernierProfil)
        ActiverProfil(item->text(), true);
    TabPanel1()->setCurrentIndex(0);
}

void WPrefs3::LBProfils_DoubleClick() {
    QTableWidgetItem* item = LBProfils()->item(LBProfils()->currentRow(), 0);
    if (!item || item->data(Qt::UserRole).toString() == kProfilsTag)
        return;
    // The row is noted before the editor opens: the closeEditor connection handles an edit just
    // when this number is not negative.
    ligneEditee_ = item->row();
    LBProfils()->editItem(item);
}

// Renames the profile shown in the tabs: dernierProfil is its old name and the row's text the new
// one. On each path that ends without a rename the row gets the old name back.
void WPrefs3::LBProfils_CellAction(int ligne) {
    QTableWidgetItem* item = LBProfils()->item(ligne, 0);
    if (!item)
        return;
    const QString nouveau = item->text().trimmed();
    if (nouveau == dernierProfil) {
        // Spaces typed around an unchanged name still have to go: " Films " trims to "Films",
        // which equals the old name, and the row is rewritten without them.
        item->setText(dernierProfil);
        return;
    }
    // Another profile's name (whatever its case), or a name that no profile may have.
    if (const auto refus = CommandesProfils::RefusNouveauNom(magasin(), dernierProfil, nouveau);
        !refus.titre.isEmpty()) {
        rapporter(0, refus.titre, refus.detail);
        item->setText(dernierProfil);
        return;
    }
    // Changes still in the tabs are written under the old name first, so that the rename carries
    // them along.
    EnregistrerProfil(dernierProfil);
    if (magasin().RenommerProfil(dernierProfil, nouveau)) {
        session_.NoterProfilRenomme(dernierProfil, nouveau);
        // The row shows the name the store took, without the spaces typed around it.
        item->setText(nouveau);
        // Both members must follow the rename; otherwise the next change of profile would store
        // the tabs under the name that was just given up.
        dernierProfil = nouveau;
        NomProfil = nouveau;
    } else {
        item->setText(dernierProfil);
    }
}

// The entries carry an untranslated tag as data, and LBProfils_ContextualMenuAction decides by
// that tag, so the displayed texts may change with the language.
void WPrefs3::LBProfils_ConstructContextualMenu(QMenu* menu) {
    const std::pair<QString, const char*> entrees[] = {{T::kNouveau(), "Nouveau"},
                                                       {lsCommuns::kRenommer(), "Renommer"},
                                                       {T::kDupliquer(), "Dupliquer"},
                                                       {lsCommuns::kSupprimer(), "Supprimer"}};
    for (const auto& [texte, tag] : entrees) {
        QAction* a = menu->addAction(texte);
        a->setData(QString::fromLatin1(tag));
    }
    // Relies on Delete being the last entry added. It needs three rows, the heading and two
    // profiles, like the button.
    menu->actions().last()->setEnabled(LBProfils()->rowCount() >= 3);
}

void WPrefs3::LBProfils_ContextualMenuAction(const QAction* item) {
    // A null action gives an empty tag, which matches no command.
    const QString tag = item ? item->data().toString() : QString();
    if (tag == u"Nouveau")
        PBAddProfile_Action();
    else if (tag == u"Renommer")
        LBProfils_DoubleClick();
    else if (tag == u"Dupliquer")
        PBDupliquer_Action();
    else if (tag == u"Supprimer" && LBProfils()->rowCount() >= 3)
        PBRemoveProfile_Action();
}

void WPrefs3::PBAddProfile_Action() {
    QString type = QStringLiteral("LocalSQL");
    QString emplacement = QStringLiteral("Interne");
    QString dossier;
    const QString propose = CommandesProfils::NomPropose(magasin());
    wProfil::Services dialogue;
    dialogue.magasin = &magasin();
    // Type, location and folder go in with default values for the dialog to work on, and are used
    // below as they come back. An empty name means that the user gave up.
    const QString nom =
        services_.nouveauProfil
            ? services_.nouveauProfil(this, propose, type, emplacement, dossier)
            : wProfil::ChoisirNomTemplate(this, propose, type, emplacement, dossier, dialogue);
    if (nom.isEmpty())
        return;
    QString erreur;
    if (magasin().CreerProfil(nom, type, dossier, &erreur) != ProfileManager::Creation::Created) {
        // When the store gives no reason of its own, the refusal is explained as a name already in
        // use.
        alerter(erreur.isEmpty() ? Commun::LibelleDynamique(T::kProfilDejaUtilise(), nom) : erreur);
        return;
    }
    // The file name is read back from the new profile, since the store may have made a database
    // for it; session_ is then told of it.
    const QString fichier = magasin().ValeurProfil(QStringLiteral("database/filename"), nom).toString();
    if (!fichier.isEmpty())
        session_.NoterBaseCreee(fichier);
    const int ligne = LBProfils()->rowCount();
    LBProfils()->insertRow(ligne);
    LBProfils()->setItem(ligne, 0, new QTableWidgetItem(nom));
    // What the tabs showed stays with its profile, as Duplicate keeps it.
    ActiverProfil(nom, true);
    // Comes after ActiverProfil: LBProfils_Change then finds the new profile already shown and
    // does not load it a second time.
    LBProfils()->setCurrentCell(ligne, 0);
}

void WPrefs3::PBDupliquer_Action() {
    const QTableWidgetItem* source = LBProfils()->item(LBProfils()->currentRow(), 0);
    // The heading carries data under UserRole and profile rows do not, so this refuses to copy the
    // heading.
    if (!source || source->data(Qt::UserRole).isValid())
        return;
    // The tabs may hold changes not yet stored: the copy takes them.
    EnregistrerProfil(dernierProfil);
    const QString copie = magasin().DupliquerProfil(source->text());
    if (copie.isEmpty())
        return;
    const QString fichier = magasin().ValeurProfil(QStringLiteral("database/filename"), copie).toString();
    // compare returns 0 for equal texts, so the negation means that the type is LocalSQL. For a
    // copy with another type, no file is noted as created.
    if (!fichier.isEmpty() && !magasin()
                                   .ValeurProfil(QStringLiteral("database/type"), copie)
                                   .toString()
                                   .compare(QStringLiteral("LocalSQL"), Qt::CaseInsensitive))
        session_.NoterBaseCreee(fichier);
    const int ligne = LBProfils()->rowCount();
    LBProfils()->insertRow(ligne);
    auto* item = new QTableWidgetItem(copie);
    LBProfils()->setItem(ligne, 0, item);
    // Passes false because the source was stored a few lines above and the tabs have not changed
    // since.
    ActiverProfil(copie, false);
    // The row highlighted is the profile the tabs show: the copy, never its source.
    LBProfils()->setCurrentCell(ligne, 0);
    // The copy's name opens for editing straight away. With the row noted, the end of the edit
    // goes through LBProfils_CellAction like an ordinary rename.
    ligneEditee_ = ligne;
    LBProfils()->editItem(item);
}

void WPrefs3::PBRemoveProfile_Action() {
    QTableWidget* profils = LBProfils();
    const QTableWidgetItem* item = profils->item(profils->currentRow(), 0);
    // The row count is tested here as well as on the button, so that at least one profile remains
    // whichever way the command was called.
    if (!item || item->data(Qt::UserRole).isValid() || profils->rowCount() < 3)
        return;
    const QString nom = item->text();
    // Found out before the removal, because the question put to the user depends on whether the
    // database is internal.
    const bool interne = CommandesProfils::BaseInterne(magasin(), nom);
    const bool confirme = services_.confirmerSuppression ? services_.confirmerSuppression(this, interne)
                                                         : WPrefs_Confirmation::Confirmer(interne, this);
    if (!confirme)
        return;
    const QString fichier = CommandesProfils::Supprimer(magasin(), nom);
    session_.NoterProfilSupprime(nom);
    // Supprimer returns the database file concerned, or an empty string when there is none to
    // note.
    if (!fichier.isEmpty())
        session_.NoterBaseSupprimee(fichier);
    // The tabs showed the removed profile: nothing of them is stored.
    dernierProfil.clear();
    // Removing the current row may run LBProfils_Change at once, which loads another profile and
    // asks for the old one to be stored. With dernierProfil already empty, EnregistrerProfil
    // writes nothing, so the removed profile does not come back.
    profils->removeRow(item->row());
    profils->setCurrentCell(1, 0);
    // Covers the case where row 1 was already current and no signal came. If LBProfils_Change has
    // loaded the profile, the names are equal and nothing is done twice.
    if (const QTableWidgetItem* premier = profils->item(1, 0); premier && premier->text() != dernierProfil)
        ActiverProfil(premier->text(), false);
    PBRemoveProfile()->setEnabled(profils->rowCount() >= 3);
}

void WPrefs3::TabPanel1_Change(int onglet) {
    // Arrows going along the tab bar leave the focus there, to go on to the next tab.
    if (onglet == 1 && !TabPanel1()->tabBar()->hasFocus()) {
        EFSupport()->setFocus();
        EFSupport()->selectAll();
    }
}

// --- Database tab --------------------------------------------------------------------------------

void WPrefs3::RBLocalSQL_Action() {
    // Page 1 holds the controls of a local file and page 0 those of a server.
    PagePanel1()->setCurrentIndex(1);
}

void WPrefs3::RBMySQL_Action() {
    PagePanel1()->setCurrentIndex(0);
}

namespace {

OngletBase::ParametresMySQL parametres(const WPrefs3& w) {
    // The order must be that of the structure's members: host, port, user, password, database,
    // prefix. They are all strings, so the compiler would not notice two of them swapped. The
    // values come from the fields, so they need not be stored to be tried.
    return {w.EFDBHote()->text(),     w.EFDBPort()->text(),         w.EFDBUserName()->text(),
            w.EFDBPassword()->text(), w.EFDBDatabaseName()->text(), w.EFDBPrefix()->text()};
}

} // namespace

void WPrefs3::PBTesterConnexion_Action() {
    const OngletBase::Resultat r = OngletBase::TesterConnexion(parametres(*this));
    const QColor couleur = r.ok ? kSucces : kEchec;
    // The same colour is set for both display modes. The light one is read back by
    // PBCreerTables_Action to learn whether the last test failed.
    mrtRoundedMessageError()->setLightModeTextColor(couleur);
    mrtRoundedMessageError()->setDarkModeTextColor(couleur);
    mrtRoundedMessageError()->setText(r.texte);
}

void WPrefs3::PBCreerTables_Action() {
    const OngletBase::Resultat r = OngletBase::CreerBase(parametres(*this));
    if (r.ok) {
        // A connection test's failure shown under the buttons is out of date once the database is made.
        if (mrtRoundedMessageError()->LightModeTextColor() == kEchec)
            mrtRoundedMessageError()->setText(QString());
        alerter(r.texte);
    } else
        rapporter(r.code, lsCommuns::kErreurSQL(), r.texte);
}

void WPrefs3::PBVoirLeDossier_Action() {
    STVerifierChemin()->clear();
    const QString chemin = EFCheminBase()->Text();
    // An empty path is kept apart from QFileInfo and leads to the alert, since there is no folder
    // to derive from it.
    const QString dossier = chemin.isEmpty() ? QString() : QFileInfo(chemin).absolutePath();
    if (dossier.isEmpty()) {
        alerter(T::kLeDossierNAPasEteTrouve());
        return;
    }
    const QUrl adresse = QUrl::fromLocalFile(dossier);
    if (services_.ouvrirAdresse)
        services_.ouvrirAdresse(adresse);
    else
        QDesktopServices::openUrl(adresse);
}

void WPrefs3::PBVerifierChemin_Action() {
    // The result holds for the path as shown now. Changing profile, opening the folder or choosing
    // another file clears it.
    const OngletBase::Resultat r = OngletBase::VerifierChemin(EFCheminBase()->Text());
    colorer(STVerifierChemin(), r.ok ? kSucces : kEchec);
    STVerifierChemin()->setText(r.texte);
}

QString WPrefs3::dossierSauvegardes() const {
    const QString dossier = magasin().ValeurGlobale(QStringLiteral("repertoire_sauvegarde")).toString();
    // The stored folder counts just while it exists; otherwise an empty string lets the callers
    // choose another starting point. The backup and the restore dialogs both begin from here.
    return !dossier.isEmpty() && QFileInfo(dossier).isDir() ? dossier : QString();
}

void WPrefs3::PBSauvegarderBase_Action() {
    const QString affiche = EFCheminBase()->Text();
    if (affiche.isEmpty() || !QFileInfo::exists(affiche)) {
        // With no file to back up, the call serves to obtain the message that explains it, and the
        // user is not asked for a folder.
        alerter(OngletBase::Sauvegarder(affiche, QString(), QString(), QString()).message);
        return;
    }
    const QTableWidgetItem* item = LBProfils()->item(LBProfils()->currentRow(), 0);
    // Falls back on the profile shown in the tabs when the list has no current row.
    const QString profil = item ? item->text() : dernierProfil;
    const QString depart = DossierDepartSauvegarde(
        dossierSauvegardes(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QDir::homePath());
    const QString dossier = services_.choisirDossier
                                ? services_.choisirDossier(this, lsExporter::kSauvegarde(), depart)
                                : choisirDossierSauvegarde(this, depart);
    // The path in the field may have been changed without being stored, so both the shown and the
    // stored one are passed on.
    const QString stocke = magasin().ValeurProfil(QStringLiteral("database/filename"), profil).toString();
    const OngletBase::Sauvegarde s = OngletBase::Sauvegarder(affiche, stocke, dossier, profil);
    if (s.ok) {
        // Kept whichever button closes the window: the profile's last backup, and the program's (which the
        // General page and the reminder read) once every profile has one.
        session_.NoterSauvegarde(profil, s.horodate);
        // Dates are written in a profile's own format: the backed-up profile's for its own label,
        // and the one found under an empty name for the General page.
        const auto format = [this](const QString& nom) {
            return magasin()
                .ValeurProfil(QStringLiteral("preferences_generales/format_dates"), nom)
                .toString();
        };
        STSauvegardeDateProfil()->setText(PageGenerale::TexteDerniereSauvegarde(s.horodate, format(profil)));
        STSauvegardeDate()->setText(PageGenerale::TexteDerniereSauvegarde(
            magasin().ValeurGlobale(QStringLiteral("derniere_sauvegarde")).toString(), format(QString())));
    }
    alerter(s.message);
}

void WPrefs3::PBRestaurerBase_Action() {
    // Shared by both branches, so the same file dialog serves to pick a backup for an internal
    // database and a new file for an external one. An empty result means cancelled.
    const auto choisir = [this] {
        if (services_.choisirFichier)
            return services_.choisirFichier(this, lsCommuns::kRestaurer());
        // Backups are looked for where the backups go.
        const QString sauvegardes = dossierSauvegardes();
        return QFileDialog::getOpenFileName(this, lsCommuns::kRestaurer(),
                                            sauvegardes.isEmpty() ? QDir::homePath() : sauvegardes,
                                            QStringLiteral("Marovinta (*.data)"));
    };
    if (STEmplacementInvisible()->text() == u"Interne") {
        const QString sauvegarde = choisir();
        if (sauvegarde.isEmpty())
            return;
        // The main window's connection lets go of the file before it is replaced, its pending writes
        // done there first; the main window connects again when this window closes, whichever button
        // closes it.
        if (services_.finirEcritures)
            services_.finirEcritures();
        if (Commun::currentDB)
            Commun::currentDB->CloseDatabase();
        // Set before the outcome is known: the connection is already closed, so the need to
        // connect again does not depend on whether the restore succeeds.
        baseRestauree_ = true;
        alerter(OngletBase::Restaurer(sauvegarde, EFCheminBase()->Text()).texte);
        return;
    }
    // Cancelled: the profile keeps its file.
    const QString fichier = choisir();
    if (fichier.isEmpty())
        return;
    STVerifierChemin()->clear();
    // Nothing on disk changes here: the profile is pointed to another file, and the new path is
    // stored when ValeursProfil next reads the tabs.
    EFCheminBase()->setText(QDir::toNativeSeparators(fichier));
    // AfficherProfil disables both buttons for a profile without a file; now there is one.
    PBVoirLeDossier()->setEnabled(true);
    PBVerifierChemin()->setEnabled(true);
}

// --- Default tab ---------------------------------------------------------------------------------

namespace {

bool interfaceFrancaise() {
    return PageGenerale::CodeInterface() == u"fr";
}

} // namespace

// The search site is not part of FicheProfil::Valeurs as handled here. It is read from the store
// under NomProfil, where ChoisirSiteRecherche writes it as soon as it is chosen.
void WPrefs3::SelectionSiteRecherche() {
    const QString stocke =
        magasin()
            .ValeurProfil(QStringLiteral("preferences_generales/site_recherche_v2"), NomProfil)
            .toString();
    PBSiteRecherche()->setText(Commun::TexteMenu(
        OngletDefaut::LibelleStocke(stocke, interfaceFrancaise(), globales(), magasin().DossierScripts())));
}

void WPrefs3::ConstruireMenuSiteRecherche(QMenu* menu) const {
    // The stored value is read afresh when the menu is filled, so a choice made a moment ago is
    // taken into account.
    const QString stocke =
        magasin()
            .ValeurProfil(QStringLiteral("preferences_generales/site_recherche_v2"), NomProfil)
            .toString();
    MenuSources::Remplir(
        *menu, OngletDefaut::Menu(globales(), magasin().DossierScripts(), interfaceFrancaise(), stocke),
        false);
}

void WPrefs3::ChoisirSiteRecherche(const QAction* item) {
    const QString entree = item ? item->data().toString() : QString();
    // An entry without data is not a source, so it changes neither the caption nor the store.
    if (entree.isEmpty())
        return;
    PBSiteRecherche()->setText(Commun::TexteMenu(OngletDefaut::Libelle(entree)));
    // Just one field of the entry is stored, not its label. It is written at once because
    // ValeursProfil does not return the site, so storing the tabs would not save it.
    magasin().DefinirValeurProfil(QStringLiteral("preferences_generales/site_recherche_v2"),
                                  SourcesRecherche::Champ(entree, 3), NomProfil);
}

void WPrefs3::ConstruireMenuTailleAffiches(QMenu* menu) const {
    for (const int regle : OngletDefaut::ReglesAffiches()) {
        // The separator goes in before this rule, setting it and those after it apart from the
        // earlier ones.
        if (regle == 400)
            menu->addSeparator();
        QAction* a = menu->addAction(FicheProfil::LibelleReduction(regle));
        a->setData(regle);
        a->setCheckable(true);
        // The ticked entry is found by its label. This works because the button's caption comes
        // from LibelleReduction as well.
        a->setChecked(egal(a->text(), PBTailleMaxAffiches()->text()));
    }
}

void WPrefs3::ChoisirTailleAffiches(const QAction* item) {
    if (!item || !item->data().isValid())
        return;
    PBTailleMaxAffiches()->setText(item->text());
    // Kept with the caption so that the number ValeursProfil returns is the one whose label is
    // shown.
    ReductionAffiche = item->data().toInt();
}

// --- Sort and view, and Publishing ---------------------------------------------------------------

void WPrefs3::CBAfficherLesArticlesALaFin_Action() {
    // The two modes and their label have a meaning just while articles go at the end. Disabling
    // them leaves the chosen mode in place, and it is still stored with the profile.
    const bool on = CBAfficherLesArticlesALaFin()->isChecked();
    RBTitreArticleMode1()->setEnabled(on);
    RBTitreArticleMode2()->setEnabled(on);
    STAfficher()->setEnabled(on);
}

void WPrefs3::ConstruireMenuThemesSite(QMenu* menu) const {
    // Names show as typed, their "&" included.
    const QString caption = Commun::TexteSansMarque(PBPubThemesSite()->text());
    QAction* defaut = menu->addAction(lsCommuns::kDefaut());
    // Themes get no data, so this untranslated tag tells the default entry from them, whatever the
    // language of its text.
    defaut->setData(QStringLiteral("Défaut"));
    defaut->setCheckable(true);
    defaut->setChecked(egal(caption, lsCommuns::kDefaut()));
    menu->addSeparator();
    for (const QString& theme : ListeThemes) {
        // Put into menu form so that an "&" in a name is shown and not read as a shortcut.
        // ChoisirThemeSite copies this text to the button unchanged, which keeps both in the same
        // form.
        QAction* a = menu->addAction(Commun::TexteMenu(theme));
        a->setCheckable(true);
        a->setChecked(egal(theme, caption));
    }
}

void WPrefs3::ChoisirThemeSite(const QAction* item) {
    if (!item)
        return;
    PBPubThemesSite()->setText(item->data().toString() == u"Défaut" ? lsCommuns::kDefaut() : item->text());
}

void WPrefs3::PBModifierReglages_Action() {
    if (!services_.assistantPublication)
        return;
    // The wizard starts from the theme now on the button, even if it is not stored yet. The same
    // member is used to set the caption afterwards.
    NomModelePub = Commun::TexteSansMarque(PBPubThemesSite()->text());
    bool fichiersEcrits = false;
    // The wizard writes the preferences file: only its own settings go into it while this window is open.
    if (!services_.assistantPublication(session_.MagasinAssistant(), NomProfil, NomModelePub,
                                        fichiersEcrits)) {
        // The controls below are left as they were, since they are refreshed from the store just
        // after a successful run.
        alerter(T::kAucunFichierGenere());
        return;
    }
    // The values are read again for the profile shown. Without this the tabs would keep the former
    // ones, and storing the profile would write them over the wizard's.
    const auto valeur = [this](const char* cle) {
        return magasin().ValeurProfil(QString::fromLatin1(cle), NomProfil);
    };
    PMPubTailleAffiches()->setCurrentIndex(
        FicheProfil::LigneLargeur(valeur("publication/taille_affiches").toInt()));
    PBPubThemesSite()->setText(Commun::TexteMenu(NomModelePub));
    // Treated as in AfficherProfil: full address in the member, shortened one in the label, focus
    // according to whether there is one. The three have to change together.
    urlSite_ = valeur("publication/url_site_publication").toString();
    STPubURLSite()->setText(AdresseWeb::SansIdentifiants(urlSite_));
    STPubURLSite()->setFocusPolicy(urlSite_.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    // The files to copy to the site: only when some were written.
    if (fichiersEcrits)
        alerter(T::kFichierARecopier() + QStringLiteral("\r\r") + T::kFichierARecopierSuite());
}

void WPrefs3::STPubURLSite_Clic() {
    // The address opened is the one on the label, without credentials, so these are not handed to
    // the browser.
    const QString adresse = STPubURLSite()->text();
    if (adresse.isEmpty())
        return;
    // Only a web address goes to the browser: a stored "file:" or script address is refused.
    if (!OngletBase::AdresseOuvrable(adresse)) {
        alerter(Commun::LibelleDynamique(T::kAdresseRefusee(), adresse));
        return;
    }
    // Spaces around the address are removed so that they do not become part of the URL.
    const QUrl url(adresse.trimmed());
    if (services_.ouvrirAdresse)
        services_.ouvrirAdresse(url);
    else
        QDesktopServices::openUrl(url);
}

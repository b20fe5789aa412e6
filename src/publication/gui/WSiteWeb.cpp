/*
 * Lets the user edit a web site theme in a modal window and returns the resulting settings to the
 * caller. leSite holds the working theme: lireModele fills it from the themes folder,
 * InitialiserValeurs copies it into the controls, EnregistrerReglages copies the controls back and
 * EnregistrerModele writes it to disk. Between those two copies the controls run ahead of leSite.
 * Two flags are shared throughout: modifie_ records a change by the user, and remplissage_ keeps
 * the code's own filling from counting as one. A small second dialog asks for the name under which
 * a theme is saved.
 */
#include "publication/gui/WSiteWeb.h"

#include "controls/gui/Accessibilite.h"
#include "controls/gui/AjustementEcran.h"
#include "controls/gui/ColonnesAuProrata.h"
#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/MenuDuBouton.h"
#include "controls/gui/mrtPicture.h"
#include "controls/gui/mrtTextField.h"
#include "controls/gui/mrtTopTitle.h"
#include "core/Apparence.h"
#include "core/Commun.h"
#include "core/CommunImages.h"
#include "core/EcritureAtomique.h"
#include "core/Localisation.h"
#include "core/TexteMenu.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsSiteWeb.h"
#include "db/lsDB.h"
#include "mainwindow/lsPublication.h"
#include "prefs/MPref2.h"
#include "prefs/SupportFile.h"
#include "publication/TextesSiteWeb.h"
#include "publication/ThemesSite.h"
#include "publication/gui/TableLignesDeplacables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <vector>

namespace {

namespace T = lsPublication;
namespace S = lsSiteWeb;

// Shared by the editor and the naming dialog, so that the caption beside the theme's name reads
// the same in both.
QString texteModele() {
    return Localisation::Texte(QStringLiteral("lsImpression.kModele"), QStringLiteral("Template"));
}

// The rows of the list page's menus: text and tag.
const QList<std::pair<QString, QVariant>>& lignesSecondeColonne() {
    // The first half of a pair is the translated caption, the second the untranslated value that
    // leSite.ListeSecondeColonne holds. Changing a tag would make choisirTag miss it in themes
    // already saved. The list is built at the first call, so its captions stay in the language in
    // force at that moment.
    static const QList<std::pair<QString, QVariant>> l{
        {lsDB::kDBGenre(), "Genre"},         {lsDB::kDBTitreVO(), "TitreVO"},
        {lsDB::kDBActeurs(), "Acteurs"},     {lsDB::kDBRealisateurs(), "Realisateurs"},
        {lsDB::kDBReference(), "Reference"}, {lsDB::kDBAnnee(), "Annee"},
        {lsDB::kDBDuree(), "Duree"}};
    return l;
}

// Both lists draw a one-point line along the bottom of every cell, darker in the dark appearance.
class SeparateurCellules : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell is painted normally first, then the line goes over its last row of pixels: a cell
    // with top 0 and height 30 gets its line at y = 29, since QRect's bottom is top + height - 1.
    // The appearance is asked for at each paint, so a repaint is enough to follow a switch between
    // light and dark.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        // The view uses one painter for many cells; without the save and restore, this pen would
        // carry over to what is drawn next.
        p->save();
        p->setPen(Apparence::ModeSombre() ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
};

// The text of a cell; a missing cell reads as empty.
QString texteCellule(const QTableWidget* liste, int r, int c) {
    // QTableWidget returns null for a cell that was never given an item, hence the test before its
    // text is read.
    const QTableWidgetItem* cellule = liste->item(r, c);
    return cellule ? cellule->text() : QString();
}

// A file's path as two paths of one file compare.
QString cheminCompare(const QString& fichier) {
    // Works on the text of the path alone: the file need not exist, and symbolic links are not
    // resolved. illisibles_ holds paths in this form, so a lookup there must go through this
    // function too.
    return QDir::cleanPath(QFileInfo(fichier).absoluteFilePath());
}

// Selects the row of `menu` whose tag is `tag`; a value that no row offers (a file edited by hand) selects
// the row the menu starts on, `parDefaut`, whatever the theme shown before.
void choisirTag(QComboBox* menu, const QVariant& tag, bool texte, int parDefaut) {
    // Tags compare either as text, ignoring letter case, or as whole numbers. For example, a theme
    // asking for 40 films a page matches none of 25, 50, 75, 100, 150, 200 and 300, so the menu
    // falls back to row 1, which is 50. A value that is not a number converts to 0, which no
    // numeric row offers either.
    for (int i = 0; i < menu->count(); ++i) {
        const QVariant v = menu->itemData(i);
        if (texte ? v.toString().compare(tag.toString(), Qt::CaseInsensitive) == 0
                  : v.toLongLong() == tag.toLongLong()) {
            menu->setCurrentIndex(i);
            return;
        }
    }
    menu->setCurrentIndex(parDefaut);
}

// The rows that the list page's menus start on: 15 recent entries, 50 films a page, the genre.
constexpr int kLigneDernieresEntrees = 2;
// A row index, not a value: row 1 of 25, 50, 75 and so on is 50. A row inserted ahead of it in
// CreateControls shifts the default unless this constant follows.
constexpr int kLigneNbFilmsParPage = 1;
constexpr int kLigneSecondeColonne = 0;

} // namespace

// Builds the window with the built-in defaults only; the theme to edit arrives later, through
// EditerSite. The window flags give a title bar without a close button, so the user leaves through
// OK, Cancel or Escape.
WSiteWeb::WSiteWeb(Services services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("WSiteWeb"));
    setWindowTitle(S::kParametrageDuSite());
    formulaire_.Dimensionner({701, 750});
    setModal(true);
    CreateControls();
    // The window's opening: the saved themes, then one label row per label of the built-in theme.
    InitMenuThemes();
    // Has to come after CreateControls, because the picture is looked up by its name in the form.
    Controle<mrtPicture>("CImageHautDePage")->SetBackdrop(SiteWebClass::LogoIntegre());
    QTableWidget* libelles = LBLibelles();
    remplissage_ = true;
    // The label rows are made once, here, and InitialiserValeurs later changes only their second
    // column. remplissage_ is raised around the loop because setItem makes the table emit
    // itemChanged, which would mark the window as modified.
    for (const auto& [cle, texte] : leSite.Libelles.Entrees()) {
        const int r = libelles->rowCount();
        libelles->insertRow(r);
        // A label with no default text is named by a caption of its own.
        auto* reference = new QTableWidgetItem(SiteWebClass::LegendeLibelle(cle, texte));
        // The first column only names the label, so it cannot be edited. The label's key travels
        // in Qt::UserRole, because the caption shown can differ from it; InitialiserValeurs and
        // EnregistrerReglages both find the label by that key.
        reference->setFlags(reference->flags() & ~Qt::ItemIsEditable);
        reference->setData(Qt::UserRole, cle);
        libelles->setItem(r, 0, reference);
        libelles->setItem(r, 1, new QTableWidgetItem(texte));
    }
    remplissage_ = false;
}

QTabWidget* WSiteWeb::TabPanel1() const {
    return Controle<QTabWidget>("TabPanel1");
}

QPushButton* WSiteWeb::PMThemes() const {
    return Controle<QPushButton>("PMThemes");
}

// A folder given in the services wins over the one in the preferences. It is worked out again at
// each call, so a change of preference applies to the next read or save.
QString WSiteWeb::dossierThemes() const {
    return services_.dossierThemes.isEmpty() ? MPref2::PreferencesGetThemeFolder() : services_.dossierThemes;
}

// Creates the controls under fixed names, which are the only link to the rest of the class:
// InitialiserValeurs, EnregistrerReglages and appliquerActivations look them up by the same
// strings, so a renamed control must be renamed there as well. Rectangles are in the window's
// coordinates even for a child of a group: the label at y 150 lies in the group that spans 121 to
// 208.
void WSiteWeb::CreateControls() {
    FormulaireFixe& f = formulaire_;
    // The one slot behind the change signals of the fields, boxes, menus and lists. It ignores
    // what happens while remplissage_ is raised, so code that fills controls must raise that flag
    // first or reset modifie_ afterwards.
    const auto marquer = [this] {
        if (!remplissage_)
            modifie_ = true;
    };
    f.Bouton(this, QStringLiteral("PBOK"), lsCommuns::kOK(), {601, 709, 80, 20})->setDefault(true);
    f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {499, 710, 90, 20});
    auto* onglets = f.Ajouter(new QTabWidget(this), QStringLiteral("TabPanel1"), QRect(19, 87, 661, 610));
    auto* t1 = new QWidget;
    auto* t2 = new QWidget;
    onglets->addTab(t1, T::kParametresGeneraux());
    onglets->addTab(t2, S::kParametresComplementaires());

    const auto groupe = [&](QWidget* p, const char* nom, const QString& titre, QRect r) {
        return f.Ajouter(new QGroupBox(titre, p), QString::fromLatin1(nom), r);
    };
    const auto champ = [&](QWidget* p, const char* nom, const QString& texte, QRect r) {
        auto* e = f.Ajouter(new mrtTextField(p), QString::fromLatin1(nom), r);
        // The default text goes in before the signal is connected, so creating a field does not
        // mark the window as modified.
        e->setText(texte);
        connect(e, &QLineEdit::textChanged, this, marquer);
        return e;
    };
    const auto caseACocher = [&](QWidget* p, const char* nom, const QString& texte, bool coche, QRect r) {
        auto* c = f.CaseACocher(p, QString::fromLatin1(nom), texte, coche, r);
        connect(c, &QCheckBox::toggled, this, marquer);
        return c;
    };
    const auto menu = [&](QWidget* p, const char* nom, QRect r) {
        auto* m = f.Menu(p, QString::fromLatin1(nom), {}, r);
        // Unlike the fields and boxes, a menu is connected while still empty. Its rows are
        // therefore added further down with remplissage_ raised.
        connect(m, &QComboBox::currentIndexChanged, this, marquer);
        return m;
    };
    const auto droite = Qt::AlignRight | Qt::AlignVCenter;

    auto* general = groupe(t1, "GBParametresGeneraux", T::kParametresGeneraux(), {33, 121, 635, 87});
    f.Etiquette(general, QStringLiteral("STTitreDeLaFenetre"), S::kTitreDeLaFenetre(), {53, 150, 159, 20},
                droite);
    f.Etiquette(general, QStringLiteral("STNomDeLaPageIndex"), S::kPageDIndex(), {53, 178, 159, 20}, droite);
    champ(general, "EFTitreFenetre", QStringLiteral("Marovinta"), {232, 149, 416, 22});
    f.BoutonRadio(general, QStringLiteral("RBPHPIndex"), QStringLiteral("index.php"), {232, 178, 100, 20})
        ->setChecked(true);
    // Only one radio button of the pair is connected. They exclude each other within the group, so
    // this one toggles whichever of the two the user clicks, and a single change is reported.
    connect(f.BoutonRadio(general, QStringLiteral("RBPHPListe"), QStringLiteral("marovinta_liste.php"),
                          {353, 178, 186, 20}),
            &QRadioButton::toggled, this, marquer);

    auto* liste = groupe(t1, "GBPageDeListe", T::kPageDeListe(), {33, 328, 635, 157});
    f.Etiquette(liste, QStringLiteral("STDernieresEntrees"), lsCommuns::kAfficher(), {230, 359, 63, 20},
                droite);
    caseACocher(liste, "CBAfficherPrets", S::kAfficherLesPretsEnCours(), true, {420, 358, 232, 20});
    caseACocher(liste, "CBAfficherFilmsVus", S::kAfficherLesFilmsNonVisionnes(), true, {420, 382, 232, 20});
    auto* dernieres = menu(liste, "PMDernieresEntrees", {305, 358, 80, 20});
    f.Etiquette(liste, QStringLiteral("STNbFilmParPage"), T::kNombreDeFilmsParPage(), {135, 392, 158, 20},
                droite);
    auto* parPage = menu(liste, "PMNbFilmsParPage", {305, 391, 80, 20});
    caseACocher(liste, "CBPaginer", T::kPaginer(), true, {47, 392, 76, 20});
    caseACocher(liste, "CBDernieresEntrees", S::kDernieresEntrees(), true, {47, 359, 174, 20});
    caseACocher(liste, "CBListeCodePerso2", S::kCodePerso2(), false, {420, 453, 137, 20});
    caseACocher(liste, "CBListeCodePerso1", S::kCodePerso1(), false, {420, 430, 137, 20});
    f.Etiquette(liste, QStringLiteral("STSecondeColonne"), lsCommuns::k2ndColonne(), {47, 425, 120, 20},
                droite);
    auto* colonne = menu(liste, "PMSecondeColonne", {185, 424, 200, 20});
    caseACocher(liste, "CBDatePublication", S::kAfficherLaDateDePublication(), true, {47, 453, 232, 20});
    caseACocher(liste, "CBListeLiens", S::kLiens(), false, {420, 406, 137, 20});

    auto* detail = groupe(t1, "GBPageDeDetail", T::kPageDeDetail(), {33, 490, 635, 106});
    caseACocher(detail, "CBAfficherCommentaires", S::kAfficherLesCommentaires(), true, {47, 539, 232, 20});
    caseACocher(detail, "CBAfficherBonus", S::kAfficherLesBonus(), true, {47, 515, 232, 20});
    caseACocher(detail, "CBDetailLiens", S::kLiens(), false, {420, 515, 137, 20});
    caseACocher(detail, "CBDetailCodePerso2", S::kCodePerso2(), false, {420, 563, 137, 20});
    caseACocher(detail, "CBDetailCodePerso1", S::kCodePerso1(), false, {420, 539, 137, 20});
    caseACocher(detail, "CBAfficherInformationsSupport", T::kAfficherLesInformationsSupport(), true,
                {47, 563, 280, 20});

    auto* haut = groupe(t1, "GBHautDePage", T::kHautDePage(), {33, 214, 635, 109});
    f.Ajouter(new mrtPicture(haut), QStringLiteral("CImageHautDePage"), QRect(236, 237, 307, 46));
    auto* fichier =
        f.Bouton(haut, QStringLiteral("PBModifierImage"), lsCommuns::kFichier(), {555, 251, 93, 20});
    auto* rbImage = f.BoutonRadio(haut, QStringLiteral("RBHautDePageImage"), S::kImage(), {80, 250, 125, 20});
    rbImage->setChecked(true);
    f.BoutonRadio(haut, QStringLiteral("RBHautDePageTitre"), S::kTitreHautDePage(), {80, 290, 125, 20});
    // Starts disabled to agree with the image button ticked just above; appliquerActivations later
    // keeps the two in step.
    champ(haut, "EFTitreHautDePage", QStringLiteral("Marovinta"), {236, 290, 416, 22})->setEnabled(false);

    // Lays out one custom code block from its top edge y. With y = 270 the box spans 270 to 405,
    // the title field sits at 295 and the code area runs from 324 to 394; the second block, at
    // 409, therefore starts 4 points below the first.
    const auto code = [&](const char* g, const char* zone, const char* st, const char* ef,
                          const QString& titre, const QString& defaut, int y) {
        auto* gb = groupe(t2, g, titre, {39, y, 621, 135});
        auto* texte =
            f.Ajouter(new QPlainTextEdit(gb), QString::fromLatin1(zone), QRect(78, y + 54, 534, 70));
        // Tab leaves the area: a tab typed there would go into the theme file.
        texte->setTabChangesFocus(true);
        connect(texte, &QPlainTextEdit::textChanged, this, marquer);
        f.Etiquette(gb, QString::fromLatin1(st), T::kTitreDuBloc(), {68, y + 26, 157, 20}, droite);
        champ(gb, ef, defaut, {237, y + 25, 375, 22});
    };
    code("GBCodePerso1", "EFCodePerso1", "STTitreCodePerso1", "EFTitreCodePerso1", S::kCodePerso1(),
         QStringLiteral("Code perso 1"), 270);
    code("GBCodePerso2", "EFCodePerso2", "STTitreCodePerso2", "EFTitreCodePerso2", S::kCodePerso2(),
         QStringLiteral("Code perso 2"), 409);

    auto* pied = groupe(t1, "GBPiedDePage", T::kPiedDePage(), {33, 601, 635, 88});
    champ(pied, "EFCopyright", QString::number(QDate::currentDate().year()), {204, 627, 444, 22});
    f.Etiquette(pied, QStringLiteral("STCopyright"), T::kCopyright(), {126, 628, 66, 20}, droite);
    champ(pied, "EFMailNom", QString(), {204, 656, 139, 22});
    f.Etiquette(pied, QStringLiteral("STMail"), S::kNom(), {126, 657, 66, 20}, droite);
    champ(pied, "EFMailAdresse", QString(), {451, 657, 197, 22});
    // Both read "Show": a screen reader hears what each shows.
    caseACocher(pied, "CBCopyright", lsCommuns::kAfficher(), true, {47, 628, 75, 20})
        ->setAccessibleName(lsCommuns::kAfficher() + u' ' + T::kCopyright());
    caseACocher(pied, "CBMail", lsCommuns::kAfficher(), true, {47, 657, 75, 20})
        ->setAccessibleName(lsCommuns::kAfficher() + u' ' + S::kMail());
    f.Etiquette(pied, QStringLiteral("STMail1"), S::kMail(), {355, 657, 84, 20}, droite);

    auto* gbLibelles = groupe(t2, "GBLibelles", T::kLibelles(), {39, 545, 621, 145});
    auto* libelles =
        f.Ajouter(new QTableWidget(0, 2, gbLibelles), QStringLiteral("LBLibelles"), QRect(78, 571, 532, 106));
    libelles->setHorizontalHeaderLabels({S::kLibelle(), lsCommuns::kTexte()});
    // Two columns of equal width that the user does not resize; no horizontal scroll bar.
    libelles->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    libelles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    libelles->verticalHeader()->hide();
    libelles->setSelectionMode(QAbstractItemView::SingleSelection);
    libelles->setShowGrid(false);
    libelles->setItemDelegate(new SeparateurCellules(libelles));
    connect(libelles, &QTableWidget::itemChanged, this, marquer);

    auto* gbLiens = groupe(t2, "GBLiens", S::kLiens(), {39, 121, 621, 149});
    // Rows selected whole, moved by dragging or by Ctrl+Up and Ctrl+Down.
    auto* liens = f.Ajouter(new TableLignesDeplacables(0, 3, gbLiens), QStringLiteral("LBLiens"),
                            QRect(78, 174, 534, 87));
    liens->setHorizontalHeaderLabels({QStringLiteral(" "), S::kNom(), lsCommuns::kURL()});
    // A handle column 30 wide, then name and address sharing the rest; none is resized by the user.
    liens->horizontalHeader()->setMinimumSectionSize(1);
    // The order of these calls matters: the first sets all the columns to stretch, the next takes
    // the handle column out of that. Reversed, the handle would stretch like the others.
    liens->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    liens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    ColonnesAuProrata(liens, {30}, {534, 87});
    liens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liens->verticalHeader()->hide();
    liens->setShowGrid(false);
    liens->setItemDelegate(new SeparateurCellules(liens));
    // Edits and moves of the links are changes too.
    connect(liens, &QTableWidget::itemChanged, this, marquer);
    connect(liens, &TableLignesDeplacables::LigneDeplacee, this, marquer);
    f.Etiquette(gbLiens, QStringLiteral("STTitreLiens"), T::kTitreDuBloc(), {68, 148, 157, 20}, droite);
    champ(gbLiens, "EFTitreSiteFavoris", QStringLiteral("Mes sites favoris"), {237, 147, 375, 22});
    auto* plus = f.Bouton(gbLiens, QStringLiteral("PBAjouterLien"), QStringLiteral("+"), {622, 195, 27, 20});
    auto* moins =
        f.Bouton(gbLiens, QStringLiteral("BBSupprimerLien"), QStringLiteral("-"), {622, 218, 27, 20});
    // No row is selected at first, so there is nothing to remove; the selection handler connected
    // below turns the button on and off.
    moins->setEnabled(false);

    auto* bandeau = f.Ajouter(new mrtTopTitle(this), QStringLiteral("CTitreFenetre"), QRect(0, 0, 701, 45));
    bandeau->setCaption(S::kParametrageDuSite());
    bandeau->setTextColor(Qt::white);
    f.Etiquette(this, QStringLiteral("STModele"), texteModele(), {353, 57, 106, 20}, droite);
    auto* themes = f.Bouton(this, QStringLiteral("PMThemes"), QStringLiteral("Untitled"), {471, 57, 211, 20});
    Accessibilite::BoutonDeChoix(themes);

    // The menus' rows.
    remplissage_ = true;
    // The first row added to an empty menu makes it current and emits currentIndexChanged, which
    // remplissage_ silences here. The number is stored as the row's tag as well as its text,
    // because choisirTag and EnregistrerReglages work on tags and never parse the caption.
    for (int n : {5, 10, 15, 20})
        dernieres->addItem(QString::number(n), n);
    dernieres->setCurrentIndex(kLigneDernieresEntrees);
    for (int n : {25, 50, 75, 100, 150, 200, 300})
        parPage->addItem(QString::number(n), n);
    parPage->setCurrentIndex(kLigneNbFilmsParPage);
    for (const auto& [texte, tag] : lignesSecondeColonne())
        colonne->addItem(texte, tag);
    colonne->setCurrentIndex(kLigneSecondeColonne);
    remplissage_ = false;

    // These boxes are already connected to the change marker by caseACocher; this second
    // connection updates the controls that depend on them. A new box that governs other controls
    // needs an entry here and one in appliquerActivations.
    for (const char* nom : {"CBPaginer", "CBDernieresEntrees", "CBCopyright", "CBMail"})
        connect(Controle<QCheckBox>(nom), &QCheckBox::toggled, this, &WSiteWeb::appliquerActivations);
    // Clicking the title button unticks this one, so its toggled signal covers both directions of
    // the choice. It also does the marking that the other radio button does not do.
    connect(rbImage, &QRadioButton::toggled, this, [this, marquer] {
        appliquerActivations();
        marquer();
    });
    connect(Controle<QPushButton>("PBOK"), &QPushButton::clicked, this, &WSiteWeb::PBOK_Action);
    connect(Controle<QPushButton>("PBAnnuler"), &QPushButton::clicked, this, &WSiteWeb::PBAnnuler_Action);
    connect(plus, &QPushButton::clicked, this, &WSiteWeb::PBAjouterLien_Action);
    connect(moins, &QPushButton::clicked, this, &WSiteWeb::BBSupprimerLien_Action);
    connect(fichier, &QPushButton::clicked, this, &WSiteWeb::PBModifierImage_Action);
    // Rows are selected whole, so any selected cell means there is a row to remove.
    connect(liens, &QTableWidget::itemSelectionChanged, this,
            [this, moins] { moins->setEnabled(!LBLiens()->selectedItems().isEmpty()); });
    MenuDuBouton(
        themes,
        [this, themes](QMenu* m) {
            // Names show as typed, their "&" included.
            const QString montre = Commun::TexteSansMarque(themes->text());
            // With no saved theme, its two separators show in a row.
            m->setSeparatorsCollapsible(false);
            // The rows are asked for as the menu is filled, so the saved themes come from the
            // latest ListeThemes and the management command follows bGererModele, which EditerSite
            // sets only after this connection is made.
            for (const auto& [texte, tag] : LignesMenuThemes()) {
                if (texte == u"-") {
                    m->addSeparator();
                    continue;
                }
                QAction* a = m->addAction(Commun::TexteMenu(texte));
                // The tag travels with the action because captions are translated and cannot
                // identify a command. A saved theme has an empty tag and is recognised by its
                // text.
                a->setData(tag);
                // The save and the management are commands, never ticked.
                if (tag != u"Enregistrer ce modèle" && tag != u"Gérer les modèles") {
                    a->setCheckable(true);
                    // The tick goes by the name on the button, since saved themes share the same
                    // empty tag.
                    a->setChecked(texte == montre);
                }
            }
        },
        [this](QAction* choisi) {
            // The menu mark added by TexteMenu is taken off again, so that ChoisirTheme receives
            // the plain theme name, which it uses to find the theme's folder.
            ChoisirTheme(Commun::TexteSansMarque(choisi->text()), choisi->data().toString());
        });

    // Each caption names the field beside it; a radio button or a box, the field it turns on.
    for (const auto& [legende, nomme] : std::initializer_list<std::pair<const char*, const char*>>{
             {"STTitreDeLaFenetre", "EFTitreFenetre"},
             {"RBHautDePageTitre", "EFTitreHautDePage"},
             {"STDernieresEntrees", "PMDernieresEntrees"},
             {"STNbFilmParPage", "PMNbFilmsParPage"},
             {"STSecondeColonne", "PMSecondeColonne"},
             {"STCopyright", "EFCopyright"},
             {"STMail", "EFMailNom"},
             {"STMail1", "EFMailAdresse"},
             {"STTitreLiens", "EFTitreSiteFavoris"},
             {"STTitreCodePerso1", "EFTitreCodePerso1"},
             {"STTitreCodePerso2", "EFTitreCodePerso2"},
             {"STModele", "PMThemes"}})
        NommerChamp(Controle(QString::fromLatin1(legende)), Controle(QString::fromLatin1(nomme)));

    // Tab follows each page from the top: the groups one under the other, each read line by line, each
    // block's title field before the list or code area below it; then the buttons and the themes button.
    const std::vector<std::vector<const char*>> groupes{
        {"EFTitreFenetre", "RBPHPIndex", "RBPHPListe"},
        {"RBHautDePageImage", "RBHautDePageTitre", "PBModifierImage", "EFTitreHautDePage"},
        {"CBDernieresEntrees", "PMDernieresEntrees", "CBAfficherPrets", "CBAfficherFilmsVus", "CBPaginer",
         "PMNbFilmsParPage", "CBListeLiens", "PMSecondeColonne", "CBListeCodePerso1", "CBDatePublication",
         "CBListeCodePerso2"},
        {"CBAfficherBonus", "CBDetailLiens", "CBAfficherCommentaires", "CBDetailCodePerso1",
         "CBDetailCodePerso2", "CBAfficherInformationsSupport"},
        {"CBCopyright", "EFCopyright", "CBMail", "EFMailNom", "EFMailAdresse"},
        {"EFTitreSiteFavoris", "LBLiens", "PBAjouterLien", "BBSupprimerLien"},
        {"EFTitreCodePerso1", "EFCodePerso1"},
        {"EFTitreCodePerso2", "EFCodePerso2"},
        {"LBLibelles"},
        {"PBAnnuler", "PBOK", "PMThemes"}};
    // Built at the end because the names are looked up among the controls created above. A control
    // added to the form needs its place in these groups, in the order in which the eye meets it.
    QList<QWidget*> ordre;
    for (const auto& groupe : groupes)
        for (const char* nom : groupe)
            ordre << Controle<QWidget>(nom);
    FormulaireFixe::OrdreTabulation(ordre);
    f.AjusterLegendes();
    // A screen lower than the form scrolls its tabs, OK and Cancel in view below them.
    formulaire_.DeclarerPied({Controle<QWidget>("PBAnnuler"), Controle<QWidget>("PBOK")});
}

// Sets the dependent controls from the current state of the boxes rather than from what has just
// changed, so it can be called at any time and repeated without effect. Disabling a field does not
// empty it: with CBPaginer unticked, the page size is greyed out, yet EnregistrerReglages still
// stores it in the theme.
void WSiteWeb::appliquerActivations() {
    const auto activer = [this](std::initializer_list<const char*> noms, bool actif) {
        for (const char* n : noms)
            Controle(QString::fromLatin1(n))->setEnabled(actif);
    };
    activer({"STNbFilmParPage", "PMNbFilmsParPage"}, Controle<QCheckBox>("CBPaginer")->isChecked());
    activer({"STDernieresEntrees", "PMDernieresEntrees"},
            Controle<QCheckBox>("CBDernieresEntrees")->isChecked());
    const bool image = Controle<QRadioButton>("RBHautDePageImage")->isChecked();
    activer({"PBModifierImage"}, image);
    activer({"EFTitreHautDePage"}, !image);
    activer({"STCopyright", "EFCopyright"}, Controle<QCheckBox>("CBCopyright")->isChecked());
    activer({"STMail", "EFMailAdresse", "EFMailNom"}, Controle<QCheckBox>("CBMail")->isChecked());
}

// Runs one editing session from start to finish and returns the settings by value, so the result
// outlives the local window.
SiteWebClass WSiteWeb::EditerSite(Services services, QWidget* parent, const QString& nomTheme,
                                  bool sansGestion, bool verrouille) {
    // Every editing works on a window of its own.
    WSiteWeb editeur(std::move(services), parent);
    return editeur.EditerSite(nomTheme, sansGestion, verrouille);
}

// Loads the named theme, shows the window and returns leSite. The result of exec is not needed: OK
// leaves the edited settings in leSite, and Cancel has already put the opening ones back.
// verrouille disables the themes button, so the user cannot switch theme; sansGestion only removes
// the management command from its menu.
SiteWebClass WSiteWeb::EditerSite(const QString& nomTheme, bool sansGestion, bool verrouille) {
    leSite.NomModele = nomTheme;
    NomModele = nomTheme;
    // Stays untouched for the whole session, while NomModele follows the theme chosen or saved;
    // Cancel goes back to this one.
    NomModeleSource = nomTheme;
    // The default theme is built in and has no file to read, so leSite keeps its initial settings.
    // For another theme, messages are put off, because the window is not on screen yet.
    if (nomTheme.compare(lsCommuns::kDefaut(), Qt::CaseInsensitive) != 0)
        lireModele(nomTheme, true);
    InitialiserValeurs();
    PMThemes()->setEnabled(!verrouille);
    bGererModele = !sansGestion;
    modifie_ = false;
    exec();
    return leSite;
}

// Appends a row to the links list. Each setItem makes the table emit itemChanged, so a caller that
// is only loading a theme must have remplissage_ raised, as InitialiserValeurs does.
void WSiteWeb::ajouterLien(const QString& nom, const QString& url) {
    QTableWidget* liens = LBLiens();
    const int r = liens->rowCount();
    liens->insertRow(r);
    auto* poignee = new QTableWidgetItem(QIcon(QStringLiteral(":/images/picto_deplacer.svg")), QString());
    // The handle cell can be selected and dragged but not edited, so a double click on it opens no
    // editor.
    poignee->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    liens->setItem(r, 0, poignee);
    liens->setItem(r, 1, new QTableWidgetItem(nom));
    liens->setItem(r, 2, new QTableWidgetItem(url));
}

// Shows leSite in the controls, replacing whatever they held, and leaves the window unmodified.
// Input not yet copied by EnregistrerReglages is lost. It mirrors that method: a new setting must
// be added to both, or it will be shown without being saved, or saved without being shown.
void WSiteWeb::InitialiserValeurs() {
    // The calls below emit the same signals as a user's edit; without the flag, merely opening a
    // theme would ask for a save on the way out.
    remplissage_ = true;
    Controle<QLineEdit>("EFTitreFenetre")->setText(leSite.TitreFenetre);
    (leSite.NomPageIndex == u"index.php" ? Controle<QRadioButton>("RBPHPIndex")
                                         : Controle<QRadioButton>("RBPHPListe"))
        ->setChecked(true);
    (leSite.HautDePageFormat == u"Image" ? Controle<QRadioButton>("RBHautDePageImage")
                                         : Controle<QRadioButton>("RBHautDePageTitre"))
        ->setChecked(true);
    // A theme without a header picture shows the built-in logo, which its top.png will hold.
    Controle<mrtPicture>("CImageHautDePage")
        ->SetBackdrop(leSite.HautDePageImage.isNull() ? SiteWebClass::LogoIntegre() : leSite.HautDePageImage,
                      false, QString());
    Controle<QLineEdit>("EFTitreHautDePage")->setText(leSite.HautDePageTitre);
    const auto cocher = [this](const char* nom, bool v) { Controle<QCheckBox>(nom)->setChecked(v); };
    cocher("CBDernieresEntrees", leSite.ListeDernieresEntrees);
    choisirTag(Controle<QComboBox>("PMDernieresEntrees"), leSite.ListeDernieresEntreesNombre, false,
               kLigneDernieresEntrees);
    cocher("CBPaginer", leSite.ListePaginer);
    choisirTag(Controle<QComboBox>("PMNbFilmsParPage"), leSite.ListePaginerNombre, false,
               kLigneNbFilmsParPage);
    choisirTag(Controle<QComboBox>("PMSecondeColonne"), leSite.ListeSecondeColonne, true,
               kLigneSecondeColonne);
    cocher("CBDatePublication", leSite.ListeDatePublication);
    cocher("CBAfficherPrets", leSite.ListePretsEnCours);
    cocher("CBAfficherFilmsVus", leSite.ListeNonVus);
    cocher("CBListeLiens", leSite.ListeLiens);
    cocher("CBListeCodePerso1", leSite.ListeCodePerso1);
    cocher("CBListeCodePerso2", leSite.ListeCodePerso2);
    cocher("CBAfficherBonus", leSite.DetailBonus);
    cocher("CBAfficherCommentaires", leSite.DetailCommentaires);
    cocher("CBAfficherInformationsSupport", leSite.DetailInformationsSupport);
    cocher("CBDetailLiens", leSite.DetailLiens);
    cocher("CBDetailCodePerso1", leSite.DetailCodePerso1);
    cocher("CBDetailCodePerso2", leSite.DetailCodePerso2);
    cocher("CBCopyright", leSite.PiedCopyright);
    Controle<QLineEdit>("EFCopyright")->setText(leSite.PiedCopyrightLibelle);
    cocher("CBMail", leSite.PiedMail);
    Controle<QLineEdit>("EFMailNom")->setText(leSite.PiedMailNom);
    Controle<QLineEdit>("EFMailAdresse")->setText(leSite.PiedMailAdresse);
    // The rows of the theme shown before go first, since ajouterLien only appends.
    LBLiens()->setRowCount(0);
    Controle<QLineEdit>("EFTitreSiteFavoris")->setText(leSite.LiensTitre);
    for (const auto& [nom, url] : leSite.LiensURL.Entrees())
        ajouterLien(nom, url);
    Controle<QLineEdit>("EFTitreCodePerso1")->setText(leSite.CodePerso1Titre);
    Controle<QPlainTextEdit>("EFCodePerso1")->setPlainText(leSite.CodePerso1Valeur);
    Controle<QLineEdit>("EFTitreCodePerso2")->setText(leSite.CodePerso2Titre);
    Controle<QPlainTextEdit>("EFCodePerso2")->setPlainText(leSite.CodePerso2Valeur);
    QTableWidget* libelles = LBLibelles();
    for (int r = 0; r < libelles->rowCount(); ++r) {
        // The row is matched through its stored key, not its caption. A label that the theme does
        // not contain leaves the row's text as it is.
        const QString cle = libelles->item(r, 0)->data(Qt::UserRole).toString();
        if (leSite.Libelles.Contient(cle))
            libelles->item(r, 1)->setText(leSite.Libelles.Valeur(cle));
    }
    // Called outright because a box emits toggled only when its state changes: a theme with the
    // same ticks as the previous one would trigger nothing.
    appliquerActivations();
    PMThemes()->setText(Commun::TexteMenu(leSite.NomModele));
    remplissage_ = false;
    modifie_ = false;
}

// Copies the controls into leSite without writing to disk and without checking anything. Links are
// stored under their names, so callers run liensDistincts first; otherwise two rows with one name
// would compete for the same entry.
void WSiteWeb::EnregistrerReglages() {
    leSite.TitreFenetre = Controle<QLineEdit>("EFTitreFenetre")->text();
    leSite.NomPageIndex = Controle<QRadioButton>("RBPHPIndex")->isChecked()
                              ? QStringLiteral("index.php")
                              : QStringLiteral("marovinta_liste.php");
    leSite.HautDePageFormat = Controle<QRadioButton>("RBHautDePageImage")->isChecked()
                                  ? QStringLiteral("Image")
                                  : QStringLiteral("Texte");
    leSite.HautDePageTitre = Controle<QLineEdit>("EFTitreHautDePage")->text();
    const auto coche = [this](const char* nom) { return Controle<QCheckBox>(nom)->isChecked(); };
    leSite.ListeDernieresEntrees = coche("CBDernieresEntrees");
    leSite.ListeDernieresEntreesNombre =
        Controle<QComboBox>("PMDernieresEntrees")->currentData().toLongLong();
    leSite.ListePaginer = coche("CBPaginer");
    leSite.ListePaginerNombre = Controle<QComboBox>("PMNbFilmsParPage")->currentData().toLongLong();
    leSite.ListeSecondeColonne = Controle<QComboBox>("PMSecondeColonne")->currentData().toString();
    leSite.ListeDatePublication = coche("CBDatePublication");
    leSite.ListePretsEnCours = coche("CBAfficherPrets");
    leSite.ListeNonVus = coche("CBAfficherFilmsVus");
    leSite.ListeLiens = coche("CBListeLiens");
    leSite.ListeCodePerso1 = coche("CBListeCodePerso1");
    leSite.ListeCodePerso2 = coche("CBListeCodePerso2");
    leSite.DetailBonus = coche("CBAfficherBonus");
    leSite.DetailCommentaires = coche("CBAfficherCommentaires");
    leSite.DetailInformationsSupport = coche("CBAfficherInformationsSupport");
    leSite.DetailLiens = coche("CBDetailLiens");
    leSite.DetailCodePerso1 = coche("CBDetailCodePerso1");
    leSite.DetailCodePerso2 = coche("CBDetailCodePerso2");
    leSite.PiedCopyright = coche("CBCopyright");
    leSite.PiedCopyrightLibelle = Controle<QLineEdit>("EFCopyright")->text();
    leSite.PiedMail = coche("CBMail");
    leSite.PiedMailNom = Controle<QLineEdit>("EFMailNom")->text();
    leSite.PiedMailAdresse = Controle<QLineEdit>("EFMailAdresse")->text();
    leSite.LiensTitre = Controle<QLineEdit>("EFTitreSiteFavoris")->text();
    // Without this, a link that the user removed from the list would remain in leSite.
    leSite.LiensURL.Vider();
    for (int r = 0; r < LBLiens()->rowCount(); ++r)
        leSite.LiensURL.Definir(texteCellule(LBLiens(), r, 1), texteCellule(LBLiens(), r, 2));
    leSite.CodePerso1Titre = Controle<QLineEdit>("EFTitreCodePerso1")->text();
    leSite.CodePerso1Valeur = Controle<QPlainTextEdit>("EFCodePerso1")->toPlainText();
    leSite.CodePerso2Titre = Controle<QLineEdit>("EFTitreCodePerso2")->text();
    leSite.CodePerso2Valeur = Controle<QPlainTextEdit>("EFCodePerso2")->toPlainText();
    for (int r = 0; r < LBLibelles()->rowCount(); ++r)
        leSite.Libelles.Definir(LBLibelles()->item(r, 0)->data(Qt::UserRole).toString(),
                                LBLibelles()->item(r, 1)->text());
    // The picture comes from the control, not from the file it was chosen from. A theme opened
    // without a picture therefore takes the built-in logo that InitialiserValeurs displayed.
    const QImage image = Controle<mrtPicture>("CImageHautDePage")->imageOriginal();
    leSite.HautDePageImage = image;
}

// ListeThemes is a snapshot of the folder, used both for the menu and for the overwrite question.
// It has to be taken again after a save or after the management window, which can change the
// folder's content.
void WSiteWeb::InitMenuThemes() {
    ListeThemes = ThemesSite::Liste(dossierThemes());
}

// Gives the menu's rows as text and tag, a text of "-" standing for a separator. With two saved
// themes and management allowed there are eight rows: the default, a separator, the two themes, a
// separator, the save, a separator and the management. Tags are fixed strings, whatever the
// language of the captions; ChoisirTheme compares against the same ones.
QList<std::pair<QString, QString>> WSiteWeb::LignesMenuThemes() const {
    QList<std::pair<QString, QString>> lignes{{lsCommuns::kDefaut(), QStringLiteral("Défaut")},
                                              {QStringLiteral("-"), QString()}};
    for (const QString& t : ListeThemes)
        lignes.append({t, QString()});
    lignes.append({QStringLiteral("-"), QString()});
    lignes.append({lsCommuns::kEnregistrerCeModele(), QStringLiteral("Enregistrer ce modèle")});
    // Both conditions are needed: the caller allowed management, and a service exists to carry it
    // out.
    if (bGererModele && services_.gererModeles) {
        lignes.append({QStringLiteral("-"), QString()});
        lignes.append({lsCommuns::kGererLesModeles(), QStringLiteral("Gérer les modèles")});
    }
    return lignes;
}

// Writes the controls' settings as a theme and returns true only once that has succeeded. An empty
// name or the default one leads to a request for a name, since the built-in theme is not
// overwritten. False covers a refusal, a cancelled question and a failed write alike, so callers
// stop and leave the window open.
bool WSiteWeb::EnregistrerModele(const QString& nom) {
    if (!liensDistincts())
        return false;
    const QString dossier = dossierThemes();
    if (dossier.isEmpty() || !QDir().mkpath(dossier)) {
        alerter(Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(),
                                         QDir::toNativeSeparators(dossier)));
        return false;
    }
    // The controls are copied before a name is asked for, so leSite holds the current input even
    // when the user then cancels; NomModele does not move in that case.
    EnregistrerReglages();
    // The theme in force becomes the one written only once it is: a failed save leaves it as it was.
    QString cible = NomModele;
    if (nom.isEmpty() || nom.compare(lsCommuns::kDefaut(), Qt::CaseInsensitive) == 0) {
        const QString propose = Commun::TexteSansMarque(PMThemes()->text());
        // The service, when supplied, replaces the built-in naming dialog. The name on the button
        // is proposed in both cases, and an empty answer counts as a cancellation.
        const QString nouveau = services_.choisirNom ? services_.choisirNom(this, propose)
                                                     : wAjouterTemplate::ChoisirNomTemplate(this, propose);
        if (nouveau.isEmpty())
            return false;
        // The question is asked only for a name obtained just above. Saving the theme in force
        // under its own name goes straight to the write.
        if (ThemesSite::Contient(ListeThemes, nouveau)) {
            bool remplacer = false;
            if (services_.confirmerEcrasement) {
                remplacer = services_.confirmerEcrasement(this, nouveau);
            } else {
                QMessageBox q(QMessageBox::Warning, windowTitle(), S::kCeThemeExisteDeja(),
                              QMessageBox::NoButton, this);
                q.setInformativeText(Commun::LibelleDynamique(S::kSouhaitezVousRemplacerLeTheme(), nouveau));
                QPushButton* garder = q.addButton(lsCommuns::kNePasRemplacer(), QMessageBox::AcceptRole);
                QPushButton* oui = q.addButton(lsCommuns::kRemplacer(), QMessageBox::RejectRole);
                q.setDefaultButton(garder);
                // Escape keeps the existing theme.
                q.setEscapeButton(garder);
                q.exec();
                // The decision rests on the button clicked, not on its role: here it is the
                // replacing button that carries RejectRole.
                remplacer = q.clickedButton() == oui;
            }
            if (!remplacer)
                return false;
        }
        // A replaced theme keeps its own folder, whatever letter case was typed.
        cible = ThemesSite::NomListe(ListeThemes, nouveau);
    }
    // The name becomes a folder name, so it is checked just before the path is built. Placed here,
    // the check also covers names that did not pass through the naming dialog: those from the
    // choisirNom service and the one EditerSite was given.
    if (!SiteWebClass::NomValide(cible)) {
        alerter(Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), cible));
        return false;
    }
    const QString dossierTheme = QDir(dossier).filePath(cible);
    // Both files are dealt with before anything is written. If either cannot be kept, the save
    // stops with the theme's files not yet overwritten.
    if (!garderSiIllisible(SiteWebClass::FichierModele(dossierTheme, cible)) ||
        !garderSiIllisible(SiteWebClass::FichierImage(dossierTheme)))
        return false;
    // A failed write is said; the theme stays modified.
    QString fichier, cause;
    if (!leSite.EnregistrerModele(dossierTheme, cible, &fichier, &cause)) {
        alerter(EcritureAtomique::TexteEchec(cible, fichier, cause));
        return false;
    }
    // Reached only after a successful write. The button's caption and leSite.NomModele are left to
    // the callers, ChoisirTheme and PBOK_Action.
    NomModele = cible;
    return true;
}

// Reads a theme into leSite, notes which of its two files did not read, and reports the causes in
// a single message. The controls are not touched; InitialiserValeurs must follow for the theme to
// be seen.
void WSiteWeb::lireModele(const QString& nom, bool plusTard) {
    QString pourquoi;
    const bool lu = leSite.LireModele(dossierThemes(), nom, &pourquoi);
    const QString dossierTheme = QDir(dossierThemes()).filePath(nom);
    const QString fichier = cheminCompare(SiteWebClass::FichierModele(dossierTheme, nom));
    const QString image = cheminCompare(SiteWebClass::FichierImage(dossierTheme));
    // The earlier verdict on these two files is dropped before the new one is recorded. A file
    // repaired in the meantime is then no longer treated as unreadable, and a path is never listed
    // twice, which matters because garderSiIllisible removes a single entry.
    illisibles_.removeAll(fichier);
    illisibles_.removeAll(image);
    // A file that is there and does not read is said, and kept before a save writes over it.
    QStringList causes;
    if (!lu) {
        illisibles_.append(fichier);
        causes << pourquoi;
    }
    if (!leSite.HautDePageIllisible.isEmpty()) {
        illisibles_.append(image);
        causes << leSite.HautDePageIllisible;
    }
    if (causes.isEmpty())
        return;
    const QString message = causes.join(QStringLiteral("\n\n"));
    // A zero timer fires once the event loop runs, so EditerSite's message appears over the open
    // window instead of before it. Passing this as the context cancels the call if the window is
    // destroyed first.
    if (plusTard)
        QTimer::singleShot(0, this, [this, message] { alerter(message); });
    else
        alerter(message);
}

// Returns true when the save may go on: the file was not listed as unreadable, it no longer
// exists, or it has been kept. When keeping fails, the path stays in illisibles_, so the next save
// tries again instead of overwriting the file.
bool WSiteWeb::garderSiIllisible(const QString& fichier) {
    const qsizetype i = illisibles_.indexOf(cheminCompare(fichier));
    if (i < 0)
        return true;
    // Never written over without a copy: KeepUnreadable says where the copy is, or why nothing was written.
    const auto rapport = [this](qint64, const QString&, const QString& detail) { alerter(detail); };
    // The existence test comes first because a file that has gone leaves nothing to keep. In the
    // failure message the file appears without its extension, so top.png is named as top.
    if (QFileInfo::exists(fichier) &&
        !SupportFile::KeepUnreadable(fichier, SupportFile::JournalEcriture(fichier), rapport,
                                     Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(),
                                                              QFileInfo(fichier).completeBaseName()) +
                                         u'.'))
        return false;
    // Once the copy is made, the next save in this session writes over this window's own file and
    // needs no further copy.
    illisibles_.removeAt(i);
    return true;
}

// Carries out a choice in the themes menu: a fixed tag names a command or the default theme, and
// any other row is a saved theme identified by its text. An early return leaves the theme in
// force, the button and the controls as they were.
void WSiteWeb::ChoisirTheme(const QString& texte, const QString& tag) {
    if (tag != u"Enregistrer ce modèle" && modifie_) {
        // Declining to save goes on and gives up the changes; accepting goes on only if the save
        // succeeds. If the write fails or the naming is cancelled, the current theme stays in
        // place with its edits.
        if (demanderEnregistrement() && !EnregistrerModele(NomModele))
            return;
    }
    if (tag == u"Défaut") {
        // Both steps are needed: the first resets leSite to the built-in settings, the second
        // brings them into the controls and clears modifie_.
        leSite.Initialiser();
        InitialiserValeurs();
        NomModele = lsCommuns::kDefaut();
    } else if (tag == u"Enregistrer ce modèle") {
        const bool modifie = modifie_;
        // The empty name forces the naming dialog even for a theme already saved, which is how a
        // copy is made under another name. Keeping the proposed name instead leads to the
        // overwrite question.
        if (!EnregistrerModele(QString()))
            return;
        // Without a fresh list, the theme just saved would be missing from the menu and from the
        // overwrite check.
        InitMenuThemes();
        modifie_ = modifie;
    } else if (tag == u"Gérer les modèles") {
        if (services_.gererModeles)
            services_.gererModeles(this);
        InitMenuThemes();
        InitialiserValeurs();
        NomModele = lsCommuns::kDefaut();
    } else {
        NomModele = texte;
        // The window is already open, so a reading problem is reported at once, before the
        // controls change to the new theme.
        lireModele(NomModele, false);
        InitialiserValeurs();
    }
    // InitialiserValeurs has captioned the button from leSite.NomModele before NomModele was
    // settled in some branches. Here the field and the caption both take the final name, whichever
    // branch ran.
    leSite.NomModele = NomModele;
    PMThemes()->setText(Commun::TexteMenu(NomModele));
}

// Returns true to save and false to go on without saving; there is no third answer that cancels
// the action under way. Enter saves, Escape does not.
bool WSiteWeb::demanderEnregistrement() {
    if (services_.enregistrerModifications)
        return services_.enregistrerModifications(this);
    QMessageBox q(QMessageBox::Warning, windowTitle(), lsCommuns::kVousAvezEffectueDesModifications(),
                  QMessageBox::NoButton, this);
    q.setInformativeText(lsCommuns::kSouhaitezVousEnregistrerCesModifications());
    QPushButton* oui = q.addButton(lsCommuns::kEnregistrer(), QMessageBox::AcceptRole);
    QPushButton* non = q.addButton(lsCommuns::kNePasEnregistrer(), QMessageBox::RejectRole);
    q.setDefaultButton(oui);
    q.setEscapeButton(non);
    q.exec();
    return q.clickedButton() == oui;
}

// The window's messages all pass through here, so supplying the alerte service is enough to
// redirect them. The naming dialog shows its own refusals separately.
void WSiteWeb::alerter(const QString& message) {
    if (services_.alerte)
        services_.alerte(this, message);
    else
        Commun::AlertBox(message, this);
}

// Checks that no two links share a name, since leSite.LiensURL stores an address under its link's
// name. A negative index means that there is no duplicate; otherwise it is the row to correct, and
// the user is taken there with the name open for editing.
bool WSiteWeb::liensDistincts() {
    QStringList libelles;
    for (int r = 0; r < LBLiens()->rowCount(); ++r)
        libelles << texteCellule(LBLiens(), r, 1);
    const int double_ = ThemesSite::LibelleEnDouble(libelles);
    if (double_ < 0)
        return true;
    // The list is on the second tab, index 1. That tab has to be in front before the focus and the
    // cell editor are requested, because a hidden list can receive neither.
    TabPanel1()->setCurrentIndex(1);
    alerter(T::kLabelDejaUtilise());
    LBLiens()->setFocus();
    LBLiens()->editItem(LBLiens()->item(double_, 1));
    return false;
}

// Closes the window with the controls' values in leSite. Declining the save still returns the
// edited settings to the caller, only without writing a file; a save that fails or is cancelled
// keeps the window open.
void WSiteWeb::PBOK_Action() {
    if (!liensDistincts())
        return;
    EnregistrerReglages();
    if (modifie_) {
        if (demanderEnregistrement() && !EnregistrerModele(NomModele))
            return;
        // Taken after the save, which may have given the theme a new name.
        leSite.NomModele = NomModele;
    }
    accept();
}

void WSiteWeb::PBAnnuler_Action() {
    // What the editor opened on: the built-in theme, with the theme's file read over it. A file that is
    // missing or does not read leaves the built-in settings, not those of a theme chosen since.
    leSite = SiteWebClass();
    // Reads with leSite's own method rather than lireModele, so leaving the window raises no
    // message. The file is read as it is now: if the opening theme was saved during the session,
    // that saved version is what the caller gets back.
    if (NomModeleSource.compare(lsCommuns::kDefaut(), Qt::CaseInsensitive) != 0)
        leSite.LireModele(dossierThemes(), NomModeleSource);
    leSite.NomModele = NomModeleSource;
    // The base class is named explicitly: this window's own reject calls PBAnnuler_Action, so a
    // plain call would recurse without end.
    QDialog::reject();
}

// QDialog calls this on Escape. Without the override, Escape would close the window with the edits
// made to leSite still in the result.
void WSiteWeb::reject() {
    PBAnnuler_Action();
}

// Adds a row with a default name and the start of an address, then opens the name for editing. Two
// rows left with the default name share a key, which liensDistincts refuses at the next save or
// OK.
void WSiteWeb::PBAjouterLien_Action() {
    ajouterLien(T::kSiteWeb(), QStringLiteral("https://"));
    const int r = LBLiens()->rowCount() - 1;
    LBLiens()->editItem(LBLiens()->item(r, 1));
    modifie_ = true;
}

// Removes the first fully selected row and does nothing when there is none.
void WSiteWeb::BBSupprimerLien_Action() {
    const auto choisis = LBLiens()->selectionModel()->selectedRows();
    if (choisis.isEmpty())
        return;
    LBLiens()->removeRow(choisis.first().row());
    LBLiens()->clearSelection();
    // With the selection cleared and the button off, a second click cannot remove the row that has
    // moved up into the freed place.
    Controle<QPushButton>("BBSupprimerLien")->setEnabled(false);
    // Set by hand because removing a row emits no itemChanged, the signal through which edits are
    // otherwise noticed.
    modifie_ = true;
}

// Replaces the header picture with a file of the user's choice; a cancelled choice or a picture
// that does not read leaves the previous one in place.
void WSiteWeb::PBModifierImage_Action() {
    const QString fichier =
        services_.choisirImage
            ? services_.choisirImage(this)
            : QFileDialog::getOpenFileName(this, S::kImage(), QString(), QStringLiteral("PNG (*.png)"));
    if (fichier.isEmpty())
        return;
    // Only a PNG picture: its signature is checked before it is decoded, as a stream that reads no more than
    // the picture it declares.
    // A pipe or a device is not opened: the picture reader says why.
    const bool ordinaire = QFileInfo(fichier).isFile();
    QFile f(fichier);
    // The tests run left to right, so a path that is not a regular file is never opened here. As
    // an example, a JPEG renamed to logo.png is a regular file, but its first eight bytes differ:
    // png is false, nothing is decoded, and the image stays null.
    const bool png =
        ordinaire && f.open(QIODevice::ReadOnly) && f.peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
    // Closed before the reader is given the path, since it works from the file's name and not from
    // this handle.
    f.close();
    const Commun::ImageLue lue = png || !ordinaire ? Commun::LireImageFichier(fichier) : Commun::ImageLue{};
    const QImage image = lue.image;
    if (image.isNull()) {
        // Two causes arrive here with a null image. If the reader was called, its own explanation
        // is shown; if the signature stopped the file beforehand, the message says that it is not
        // a PNG.
        alerter(png || !ordinaire
                    ? lue.erreur
                    : Commun::LibelleDynamique(Commun::kImageIllisible(), QDir::toNativeSeparators(fichier),
                                               Commun::kPasUnPNG()));
        return;
    }
    leSite.HautDePageImage = image;
    // The control has to receive the picture as well as leSite, because EnregistrerReglages takes
    // it back from the control and would otherwise restore the old one.
    Controle<mrtPicture>("CImageHautDePage")->SetBackdrop(image, false, QString());
    // The picture control is not connected to the change marker, so the change is recorded here.
    modifie_ = true;
}

// Asks for a theme name. Save goes through PBEnregistrer_Action, which checks the name, while
// Cancel goes straight to QDialog::reject and leaves theResult unset.
wAjouterTemplate::wAjouterTemplate(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("wAjouterTemplate"));
    setWindowTitle(T::kEnregistrerLeModele());
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({499, 152});
    QPushButton* enregistrer =
        f.Bouton(this, QStringLiteral("PBEnregistrer"), lsCommuns::kEnregistrer(), {379, 101, 100, 20});
    enregistrer->setDefault(true);
    QPushButton* annuler =
        f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {255, 101, 100, 20});
    QLabel* titre =
        f.Etiquette(this, QStringLiteral("STTitre1"), texteModele(), {20, 58, 106, 20}, Qt::AlignRight);
    nom_ = f.Ajouter(new mrtTextField(this), QStringLiteral("EFNomModele"), {138, 57, 341, 22});
    NommerChamp(titre, nom_);
    auto* bandeau = f.Ajouter(new mrtTopTitle(this), QStringLiteral("mrtTopTitle1"), {0, 0, 499, 45});
    bandeau->setCaption(T::kEnregistrerLeModele());
    bandeau->setTextColor(Qt::white);
    f.DeclarerPied({annuler, enregistrer});
    f.AjusterLegendes();
    connect(enregistrer, &QPushButton::clicked, this, &wAjouterTemplate::PBEnregistrer_Action);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty text from RefusNom means that the name is accepted. Otherwise the reason is shown and
// the dialog stays open with the typed name, so that it can be corrected.
void wAjouterTemplate::PBEnregistrer_Action() {
    const QString refus = ThemesSite::RefusNom(nom_->text());
    if (!refus.isEmpty()) {
        Commun::AlertBox(refus, this);
        return;
    }
    theResult = nom_->text();
    accept();
}

// Returns the accepted name, or an empty string on cancel, which EnregistrerModele takes as giving
// up the save. The proposed name starts selected, so typing replaces it at once.
QString wAjouterTemplate::ChoisirNomTemplate(QWidget* parent, const QString& nom) {
    wAjouterTemplate dialogue(parent);
    dialogue.nom_->setText(nom);
    dialogue.nom_->selectAll();
    dialogue.nom_->setFocus();
    // Set before exec, which keeps it: only the parent window is blocked, not the whole
    // application.
    dialogue.setWindowModality(Qt::WindowModal);
    if (dialogue.exec() != QDialog::Accepted)
        return {};
    return dialogue.theResult;
}

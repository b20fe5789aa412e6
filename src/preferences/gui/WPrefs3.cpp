// The preferences window's frame: opening on a page, the toolbar, loading, OK and Cancel, and the
// General page.
#include "preferences/gui/WPrefs3.h"
#include "controls/gui/AjustementEcran.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/AjustementTexte.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "preferences/CleTMDb.h"
#include "preferences/DemandePreferences.h"
#include "preferences/ModelesFichiers.h"
#include "preferences/NomsLangues.h"
#include "preferences/PagesPreferences.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2.h"
#include "prefs/MagasinPreferences.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <algorithm>

namespace {

// The design height the foot's places are given against: the tallest pages'.
constexpr int kHauteurPied = 535;

namespace P = PagesPreferences;

// A page's picture, grey strokes on nothing, drawn in a grey that reads on the bar's window colour at each
// paint: the design's on a light window, lighter (or darker on a middle grey) on a dark one.
class IconeDePage : public QIconEngine {
public:
    explicit IconeDePage(const QString& chemin) : chemin_(chemin) {}
    // Nothing drawn is kept between paints, so the path is all a copy needs.
    QIconEngine* clone() const override { return new IconeDePage(chemin_); }
    void paint(QPainter* peintre, const QRect& place, QIcon::Mode mode, QIcon::State) override {
        const qreal ratio = peintre->device() ? peintre->device()->devicePixelRatioF() : 1.0;
        // The image is made in device pixels: a 32 x 32 place at a ratio of 2 gives 64 x 64, which
        // setDevicePixelRatio below brings back to 32 when drawn, with sharp strokes.
        QImage image(place.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            QSvgRenderer(chemin_).render(&p);
            // SourceIn keeps the coverage of what is already drawn and takes the colour of the
            // fill: only the strokes are tinted, their smooth edges kept, and the rest stays
            // transparent.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(),
                       CouleursLisibles::SurLaFenetre(QColor(0x7A, 0x7A, 0x7A), QApplication::palette()));
        }
        image.setDevicePixelRatio(ratio);
        peintre->save();
        if (mode == QIcon::Disabled)
            peintre->setOpacity(0.35);
        peintre->drawImage(place, image);
        peintre->restore();
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        QPixmap image(taille);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(&p, QRect(QPoint(0, 0), taille), mode, etat);
        return image;
    }

private:
    QString chemin_;
};

const QString kProfilsTag = QStringLiteral("PROFILS");
const QString kReglagesTag = QStringLiteral("REGLAGES");

// A side list's heading row: drawn apart, never selected nor current. The view's clicks and arrow
// keys pass over a disabled row; the list's delegate draws it as the heading all the same.
void insererEntete(QTableWidget* liste, const QString& texte, const QString& tag) {
    // Existing rows move down by one, so a row number noted before this call must be raised by one
    // after it.
    liste->insertRow(0);
    auto* item = new QTableWidgetItem(texte);
    // The presence of this data is what marks a heading: texteSelection and DelegueListeLaterale
    // test that it is valid, not which tag it holds. An ordinary row of a side list must therefore
    // leave Qt::UserRole unset in its first cell.
    item->setData(Qt::UserRole, tag);
    item->setFlags(Qt::NoItemFlags);
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    liste->setItem(0, 0, item);
    // The other cells of the heading (the margin) cannot be chosen either.
    for (int c = 1; c < liste->columnCount(); ++c) {
        auto* marge = new QTableWidgetItem;
        marge->setFlags(Qt::NoItemFlags);
        liste->setItem(0, c, marge);
    }
}

int ajouterLigne(QTableWidget* liste, const QString& texte) {
    const int ligne = liste->rowCount();
    liste->insertRow(ligne);
    liste->setItem(ligne, 0, new QTableWidgetItem(texte));
    return ligne;
}

// Gives an empty string when no row is current, when the row has no first cell or when it is the
// heading, so callers need only test for empty.
QString texteSelection(const QTableWidget* liste) {
    const int ligne = liste->currentRow();
    const QTableWidgetItem* item = ligne >= 0 ? liste->item(ligne, 0) : nullptr;
    if (!item || item->data(Qt::UserRole).isValid())
        return QString();
    return item->text();
}

// The TMDb key of a language code; "" for a code that is none of the eleven.
QString cleTMDb(const QString& code) {
    if (!NomsLangues::CodesTMDb().contains(code))
        return QString();
    // A listed code "fr" gives "scripts_internet/TMDB_FR". Event_Open reads and PBOK_Action writes
    // through this same function, which keeps both on the same key.
    return QStringLiteral("scripts_internet/TMDB_") + code.toUpper();
}

// The session's services over the window's store.
SessionPreferences::Services sessionSur(const WPrefs3::Services& services) {
    SessionPreferences::Services s = services.session;
    // A store given for the session itself is kept; only a null one is replaced by the window's.
    if (!s.magasin)
        s.magasin = services.magasin;
    return s;
}

} // namespace

MagasinProfils& WPrefs3::magasin() const {
    return MagasinOuProgramme(services_.magasin);
}

std::function<QVariant(const QString&)> WPrefs3::globales() const {
    // The function captures the window and reads the store when it is called, not now: it must not
    // outlive the window.
    return [this](const QString& cle) { return magasin().ValeurGlobale(cle); };
}

// session_ is built from services_ and not from the parameter, which has been moved from by then.
// This relies on services_ being declared before session_ in the class, as members are initialised
// in that order.
WPrefs3::WPrefs3(int page, Services services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), session_(sessionSur(services_)) {
    setObjectName(QStringLiteral("WPrefs3"));
    Layout();
    CreateControls();
    // The foot's places are those of the tallest pages; it follows the bottom edge of the others.
    formulaire_->Dimensionner({P::kLargeur, kHauteurPied});
    formulaire_->DeclarerPied({PBOK(), PBAnnuler(), STEtat(), ProgressBar1()});

    // A page number out of range opens the profiles page.
    const int p = (page >= 0 && page < P::kNombrePages) ? page : P::kProfils;
    PPPrefs()->setCurrentIndex(p);
    definirHauteur(P::HauteurOuverture(p));

    connect(TBPrefs1(), &QToolBar::actionTriggered, this, &WPrefs3::TBPrefs1_Action);
    connect(PBOK(), &QPushButton::clicked, this, &WPrefs3::PBOK_Action);
    connect(PBAnnuler(), &QPushButton::clicked, this, &WPrefs3::PBAnnuler_Action);
    connect(CBSauvegardeAuto(), &QCheckBox::toggled, this, &WPrefs3::CBSauvegardeAuto_Action);
    connecterProfils();
    connecterReglages();

    // The order matters: ouvrirControles fills the menus and tables, Event_Open then selects and
    // ticks among their entries, and ajusterMenus comes last because it measures the menus with
    // their entries in.
    ouvrirControles();
    Event_Open();
    connecterPages();
    ajusterMenus();
}

void WPrefs3::ajusterMenus() {
    // With a larger system font, a menu whose longest entry is cut gets slightly smaller letters, from those
    // of the font now. A menu keeps the size hint it had before its entries came: it is measured again over
    // all of them.
    for (QComboBox* m : findChildren<QComboBox*>()) {
        // A menu adjusted before gets its unadjusted font back first; otherwise each change of
        // font would shrink letters that are already reduced.
        if (m->property(kTailleAvantAjustement).isValid()) {
            m->setProperty(kTailleAvantAjustement, QVariant());
            m->setFont(m->property(kPointsConception).isValid() ? PoliceAvantAjustement(m) : QFont());
        }
        const QComboBox::SizeAdjustPolicy politique = m->sizeAdjustPolicy();
        m->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m->setSizeAdjustPolicy(politique);
        AjusterTexte(m, m->width(), 0.75);
    }
}

void WPrefs3::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    // Once the form is laid out at the new font.
    if (evenement->type() == QEvent::FontChange)
        QMetaObject::invokeMethod(this, &WPrefs3::ajusterMenus, Qt::QueuedConnection);
}

WPrefs3::~WPrefs3() = default;

void WPrefs3::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, Services services) {
    // The callers' page constants and the window's own must stay equal: a change to one of them
    // alone stops the build here instead of opening the wrong page.
    static_assert(Fenetres::kPagePreferencesColonnes == PagesPreferences::kReglageListe &&
                  Fenetres::kPagePreferencesScripts == PagesPreferences::kScriptsInternet);
    WPrefs3 fenetre(demande.Requete<DemandePreferences>().page, std::move(services), hote.FenetreHote());
    // exec returns only once the dialog is closed, so the window can live on the stack and the
    // request and host stay valid throughout.
    fenetre.exec();
}

int WPrefs3::HauteurContenu() const {
    return contenu_->height();
}

void WPrefs3::definirHauteur(int hauteur) {
    if (hauteur <= 0)
        return;
    // Remembered so that TBPrefs1_Open can apply the same height again once the toolbar has its
    // buttons. A height of zero or less has returned above and leaves the current one in place.
    hauteurDessin_ = hauteur;
    // Heights are those of the design: for 535 the separator below goes to y = 480, 55 above the
    // bottom edge.
    formulaire_->Dimensionner({P::kLargeur, hauteur});
    // The separator above the foot follows the bottom edge; the page panel keeps its place.
    formulaire_->Deplacer(Separator1(), QRect(0, hauteur - 55, P::kLargeur, 1));
    // The window takes the tool bar's size (its buttons in by now) and the form's at once, as its code reads
    // it.
    TBPrefs1()->layout()->activate();
    // Activating the layout at once, and not at the next event, gives the window its new size
    // before this method returns.
    layout()->invalidate();
    layout()->activate();
}

// Fills the controls with their choices, before Event_Open puts the stored values in them. The
// toolbar comes last, since TBPrefs1_Open also sets the focus and the final height.
void WPrefs3::ouvrirControles() {
    CBVerifierVersion_Open();

    InitMenuJaquettes();

    // Each entry carries a fixed tag as its data, which does not depend on the text shown to the
    // user.
    const std::pair<QString, const char*> formats[] = {{MPref2::kDateJJMMAAAA(), "JJ/MM/AAAA"},
                                                       {MPref2::kDateMMJJAAAA(), "MM/JJ/AAAA"},
                                                       {MPref2::kDateAAAAMMJJ(), "AAAA-MM-JJ"}};
    for (const auto& [texte, tag] : formats)
        PMFormatDates()->addItem(texte, QString::fromLatin1(tag));
    PMSeparateurDecimal()->addItem(MPref2::kSeparateurVirgule(), QStringLiteral(","));
    PMSeparateurDecimal()->addItem(MPref2::kSeparateurPoint(), QStringLiteral("."));

    // The poster widths of the application: 75 to 250 by 25, then 300 to 800 by 50.
    for (int l = 75; l <= 250; l += 25)
        PMPubTailleAffiches()->addItem(QString::number(l));
    for (int l = 300; l <= 800; l += 50)
        PMPubTailleAffiches()->addItem(QString::number(l));
    // Index 3 is 150, the entries starting 75, 100, 125, 150.
    PMPubTailleAffiches()->setCurrentIndex(3);

    LBListeChamps()->setHorizontalHeaderLabels(
        {QStringLiteral(" "), QStringLiteral(" "), TextesPreferences::kChamps()});
    for (const char* police : {"Arial", "Geneva", "Helvetica", "Verdana", "System"})
        PMPoliceListe()->addItem(QString::fromLatin1(police), QString::fromLatin1(police));
    // A combo box selects its first entry as soon as it gets one; -1 takes that choice back.
    PMPoliceListe()->setCurrentIndex(-1);

    CBVerifierVersionScripts_Open();

    const auto langues = NomsLangues::Lignes(NomsLangues::CodesTMDb(), PageGenerale::CodeInterface(), false);
    for (const NomsLangues::Ligne& l : langues) {
        const int ligne = LBTMDB()->rowCount();
        LBTMDB()->insertRow(ligne);
        auto* coche = new QTableWidgetItem;
        // The row can be ticked, but this cell can be neither selected nor edited.
        coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        coche->setCheckState(Qt::Checked);
        // The language code travels with the tick: Event_Open and PBOK_Action derive the row's key
        // from it, so the order of the rows does not matter to them.
        coche->setData(Qt::UserRole, l.code);
        LBTMDB()->setItem(ligne, 0, coche);
        LBTMDB()->setItem(ligne, 1, new QTableWidgetItem(l.texte));
    }
    LBScripts()->setHorizontalHeaderLabels({lsCommuns::kActif(), TextesPreferences::kListeScripts(),
                                            lsCommuns::kVersion(), lsCommuns::kDate(),
                                            TextesPreferences::kLangue(), lsCommuns::kURL()});
    InitListeScripts();
    // A heading longer than its column, with a larger system font, widens the column.
    const QHeaderView* entetes = LBScripts()->horizontalHeader();
    const int marges = 2 * entetes->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entetes) + 4;
    // The last column is left out, and std::max lets a column grow but never shrink.
    for (int c = 0; c < LBScripts()->columnCount() - 1; ++c) {
        const int besoin =
            entetes->fontMetrics().horizontalAdvance(LBScripts()->horizontalHeaderItem(c)->text());
        LBScripts()->setColumnWidth(c, std::max(LBScripts()->columnWidth(c), besoin + marges));
    }
    LBTemplate_Open();
    LBSiteTemplate_Open();
    PMLangueApp_Open();
    TBPrefs1_Open();
}

void WPrefs3::TBPrefs1_Open() {
    const int p = PPPrefs()->currentIndex();
    // This array must keep the order of P::Boutons(), as one index walks both: a mismatch would
    // store a page's action in another page's member.
    QAction** champs[] = {&TBProfil, &TBGeneral, &TBScriptsInternet, &TBJaquette, &TBSite, &TBReglageListe};
    QList<QAction*> boutons;
    for (int i = 0; i < P::kNombrePages; ++i) {
        const P::Bouton& b = P::Boutons().at(i);
        auto* a = new QAction(P::Libelle(b.page), TBPrefs1());
        // The name is set before addActions because TBPrefs copies it to the button on adding, and
        // TBPrefs1_Action finds the page from it.
        a->setObjectName(QString::fromLatin1(b.nom));
        a->setIcon(QIcon(new IconeDePage(QStringLiteral(":/images/") + QString::fromLatin1(b.icone) +
                                         QStringLiteral(".svg"))));
        a->setCheckable(true);
        a->setChecked(p == b.page);
        // Opened on the profiles page, the window offers every page; opened on another, only that
        // one. PBOK_Action reads these enabled states again to decide how much to save, so
        // changing them elsewhere would change what OK writes.
        a->setEnabled(p == P::kProfils || p == b.page);
        *champs[i] = a;
        boutons << a;
    }
    if (p != P::kProfils)
        PBAnnuler()->hide();
    SelectionneFocus();
    TBPrefs1()->addActions(boutons);
    // The bar's height is known only now that it holds its buttons.
    definirHauteur(hauteurDessin_);
}

void WPrefs3::TBPrefs1_Action(QAction* item) {
    STEtat()->clear();
    // A null item, or a name that gives a negative page, changes neither the page nor the buttons:
    // only the status text is cleared and the focus set.
    const int p = item ? P::PageDuBouton(item->objectName()) : -1;
    if (p >= 0) {
        // A click on a checkable action has already toggled it, so clicking the current page's
        // button has just released it. Setting every button from the name presses it again and
        // releases the others, which leaves exactly one pressed, as TBPrefs needs.
        for (QAction* a : {TBProfil, TBGeneral, TBScriptsInternet, TBJaquette, TBSite, TBReglageListe}) {
            if (a)
                a->setChecked(a->objectName() == item->objectName());
        }
        definirHauteur(P::HauteurChoisie(p));
        PPPrefs()->setCurrentIndex(p);
    }
    SelectionneFocus();
}

void WPrefs3::SelectionneFocus() {
    switch (PPPrefs()->currentIndex()) {
    case P::kProfils:
        LBProfils()->setFocus();
        break;
    case P::kScriptsInternet:
        LBScripts()->setFocus();
        break;
    case P::kJaquette:
        LBTemplate()->setFocus();
        break;
    case P::kSite:
        LBSiteTemplate()->setFocus();
        break;
    case P::kReglageListe:
        LBListeChamps()->setFocus();
        break;
    // A page without a case here leaves the focus where it is.
    default:
        break;
    }
}

void WPrefs3::Event_Open() {
    // The side lists rise to the top edge, their bottoms where they were.
    for (QTableWidget* liste : {LBProfils(), LBListeReglages()})
        formulaire_->Deplacer(liste, formulaire_->Place(liste).adjusted(0, -2, 0, 0));
    // Unlike the side lists above, which grow by 2, this one moves up whole and keeps its height.
    formulaire_->Deplacer(LBListeChamps(), formulaire_->Place(LBListeChamps()).translated(0, -2));

    // The session is opened before the lines below read or change the settings. It ends with
    // Terminer on a successful OK, or with Annuler on Cancel.
    session_.Ouvrir();
    InitMenuThemes();

    // Profiles, the active one selected and shown.
    QTableWidget* profils = LBProfils();
    // The heading goes in before the profiles, so the row numbers that ajouterLigne returns are
    // final. The settings list further down does it the other way round and has to correct its
    // row.
    insererEntete(profils, TextesPreferences::kProfils(), kProfilsTag);
    const QString actif = magasin().ValeurGlobale(QStringLiteral("profil_defaut")).toString();
    for (const QString& nom : magasin().Profils()) {
        const int ligne = ajouterLigne(profils, nom);
        if (nom == actif) {
            // dernierProfil names the profile the controls now show, the one PBOK_Action saves
            // them to; it must change together with the activated profile.
            dernierProfil = nom;
            ActiverProfil(nom, false);
            profils->setCurrentCell(ligne, 0);
            TabPanel1()->setCurrentIndex(0);
        }
    }
    // Fewer than two rows means the heading alone: a default profile is created and lands on row
    // 1. An empty name means that none was created, and the list stays without a profile.
    if (profils->rowCount() < 2) {
        const QString nom = session_.CreerProfilParDefaut();
        if (!nom.isEmpty()) {
            ajouterLigne(profils, nom);
            dernierProfil = nom;
            ActiverProfil(nom, false);
            profils->setCurrentCell(1, 0);
        }
    }
    // Three rows are the heading and two profiles: the last remaining profile cannot be removed.
    PBRemoveProfile()->setEnabled(profils->rowCount() >= 3);

    // General page, then the built-in sources and the TMDb languages.
    const PageGenerale::Valeurs g = PageGenerale::Lire(globales());
    CBVerifierVersion()->setChecked(g.verifierVersion);
    CBVerifierVersionScripts()->setChecked(g.verifierVersionScripts);
    CBAfficherFenetreMaximisee()->setChecked(g.ouvrirMaximise);
    CBSauvegardeAuto()->setChecked(g.sauvegardeAuto);
    // Called directly because setChecked sends toggled only when the state changes: a box already
    // in the stored state would leave the menu's enabled state unset.
    majFrequence();
    QString format = magasin().ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString();
    STSauvegardeDate()->setText(PageGenerale::TexteDerniereSauvegarde(g.derniereSauvegarde, format));
    PMFrequenceSauvegarde()->setCurrentIndex(PageGenerale::LigneFrequence(g.frequence));

    CBDVDfr()->setChecked(magasin().ValeurGlobale(QStringLiteral("scripts_internet/DVDfr")).toBool());
    CBMovieCovers()->setChecked(
        magasin().ValeurGlobale(QStringLiteral("scripts_internet/MovieCovers")).toBool());
    CBActiverTMDB()->setChecked(
        magasin().ValeurGlobale(QStringLiteral("scripts_internet/TMDB_Activer")).toBool());
    for (int ligne = 0; ligne < LBTMDB()->rowCount(); ++ligne) {
        QTableWidgetItem* coche = LBTMDB()->item(ligne, 0);
        // A code without a key keeps the tick it got in ouvrirControles.
        const QString cle = cleTMDb(coche->data(Qt::UserRole).toString());
        if (!cle.isEmpty())
            coche->setCheckState(magasin().ValeurGlobale(cle).toBool() ? Qt::Checked : Qt::Unchecked);
    }
    // The key as read is kept, so that OK can tell whether the user changed it.
    cleTMDbLue_ = CleTMDb::Lire(magasin().Secrets());
    EFCleTMDb()->setText(cleTMDbLue_);

    // List settings: the main list's look goes into the default setting, in memory until OK.
    InitialiserListeColonnes();
    if (services_.apparenceListe) {
        const ApparenceListe a = services_.apparenceListe();
        MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("police"), a.police);
        MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("taille"), a.taille);
        MPrefsListe::PrefsListeSetSettingValue(QStringLiteral("largeurs_colonnes"), a.largeursColonnes);
    }
    QTableWidget* reglages = LBListeReglages();
    const QString defaut = MPrefsListe::PrefsListeGetDefautSettingName();
    int ligneDefaut = -1;
    for (const QString& nom : MPrefsListe::PrefsListeGetSettingList()) {
        const int ligne = ajouterLigne(reglages, nom);
        if (nom == defaut) {
            dernierReglageColonne = nom;
            ActiverReglageColonne(nom, false);
            ligneDefaut = ligne;
        }
    }
    // Added after the settings, the heading pushes them all down: a default setting noted at row 2
    // is now at row 3, hence the + 1 below.
    insererEntete(reglages, TextesPreferences::kReglagesColonne(), kReglagesTag);
    if (ligneDefaut >= 0)
        reglages->setCurrentCell(ligneDefaut + 1, 0);
    // Two rows are the heading and a single setting, which must stay.
    PBRemoveReglage()->setEnabled(reglages->rowCount() != 2);

    // When no entry has the stored language, the menu keeps the selection it already had.
    for (int ligne = 0; ligne < PMLangueApp()->count(); ++ligne) {
        if (PMLangueApp()->itemData(ligne).toString() == g.langue)
            PMLangueApp()->setCurrentIndex(ligne);
    }
}

PageGenerale::Valeurs WPrefs3::ValeursGenerales() const {
    // derniereSauvegarde, which the page only displays, is not filled in here.
    PageGenerale::Valeurs v;
    v.verifierVersion = CBVerifierVersion()->isChecked();
    v.verifierVersionScripts = CBVerifierVersionScripts()->isChecked();
    v.ouvrirMaximise = CBAfficherFenetreMaximisee()->isChecked();
    v.sauvegardeAuto = CBSauvegardeAuto()->isChecked();
    // The number is read from the entry's text; a text that is not a number gives 0.
    v.frequence = PMFrequenceSauvegarde()->currentText().toLongLong();
    v.langue = PMLangueApp()->currentData().toString();
    return v;
}

// What OK saves depends on which toolbar buttons are enabled, and so on the page the window was
// opened on. A return that comes before fermer leaves the window open with the user's entries
// still in the controls, so OK can be pressed again.
void WPrefs3::PBOK_Action() {
    const auto ecrire = [this](const QString& cle, const QVariant& valeur) {
        magasin().DefinirValeurGlobale(cle, valeur);
    };
    const auto sources = [&ecrire, this] {
        ecrire(QStringLiteral("scripts_internet/DVDfr"), CBDVDfr()->isChecked());
        ecrire(QStringLiteral("scripts_internet/MovieCovers"), CBMovieCovers()->isChecked());
        ecrire(QStringLiteral("scripts_internet/TMDB_Activer"), CBActiverTMDB()->isChecked());
        for (int ligne = 0; ligne < LBTMDB()->rowCount(); ++ligne) {
            const QTableWidgetItem* coche = LBTMDB()->item(ligne, 0);
            const QString cle = cleTMDb(coche->data(Qt::UserRole).toString());
            if (!cle.isEmpty())
                ecrire(cle, coche->checkState() == Qt::Checked);
        }
    };
    using Portee = SessionPreferences::Portee;
    const Portee portee = SessionPreferences::PorteeOK(TBProfil && TBProfil->isEnabled(),
                                                       TBReglageListe && TBReglageListe->isEnabled(),
                                                       TBScriptsInternet && TBScriptsInternet->isEnabled());
    // The TMDb key is checked before anything is written: an invalid one leaves the store as it
    // was. The other two cases do not save the key and so do not check it.
    if ((portee == Portee::Tout || portee == Portee::Sources) && !verifierCleTMDb())
        return;
    switch (portee) {
    case Portee::Tout: {
        // Losing the focus makes a field still being edited finish its edit before the controls
        // are read below.
        if (QWidget* f = focusWidget())
            f->clearFocus();
        EnregistrerProfil(dernierProfil);
        // No row selected (the active profile named none of the store's): the active profile stays.
        const QString choisi = texteSelection(LBProfils());
        if (!choisi.isEmpty())
            ecrire(QStringLiteral("profil_defaut"), choisi);
        const PageGenerale::Valeurs g = ValeursGenerales();
        PageGenerale::EcrirePremiere(g, ecrire);
        sources();
        PageGenerale::EcrireSeconde(g, ecrire);
        // This only records the setting being edited; the list settings are written by EcrireListe
        // further down.
        EnregistrerReglageColonne(dernierReglageColonne);
        // A failed write keeps the window open: nothing is applied from a file that was not written.
        if (!session_.EcrirePreferences())
            return;
        // The file written is the program's state from now on: however the window closes, it is applied.
        preferencesEcrites_ = true;
        // The key is saved only once the preferences are written, so a failed write leaves the
        // stored key alone too.
        enregistrerCleTMDb();
        // On a failure here the preferences are already written and preferencesEcrites_ stays
        // true: if the user then cancels, fermer still calls appliquer for them.
        if (!session_.EcrireListe()) {
            alerter(TextesPreferences::kListesNonEnregistrees());
            return;
        }
        session_.Terminer();
        // Both flags are lowered before fermer, which would otherwise call appliquer a second
        // time.
        baseRestauree_ = false;
        preferencesEcrites_ = false;
        if (services_.appliquer)
            services_.appliquer();
        fermer(true);
        return;
    }
    case Portee::Colonnes:
        // Opened for the columns, the window saves the list settings alone and reads no control of
        // the general or sources pages.
        EnregistrerReglageColonne(dernierReglageColonne);
        if (!session_.EcrireListe())
            return;
        session_.Terminer();
        // The window disappears before the list is rebuilt, and fermer then ends the dialog.
        hide();
        if (services_.reconstruireListe)
            services_.reconstruireListe();
        fermer(true);
        return;
    case Portee::Sources:
        // Only the source boxes, the languages and the TMDb key are saved; the profile and the
        // list settings are left as they are.
        sources();
        if (!session_.EcrirePreferences())
            return;
        enregistrerCleTMDb();
        session_.Terminer();
        fermer(true);
        return;
    case Portee::Rien:
        // Nothing is written, yet the dialog still ends as accepted.
        session_.Terminer();
        fermer(true);
        return;
    }
}

bool WPrefs3::verifierCleTMDb() {
    if (CleTMDb::Valable(EFCleTMDb()->text()))
        return true;
    // The field is shown, its text selected, before the user reads why.
    if (PPPrefs()->currentIndex() != P::kScriptsInternet && TBScriptsInternet)
        TBPrefs1_Action(TBScriptsInternet);
    // This must follow the change of page, since TBPrefs1_Action ends by giving the focus to the
    // page's script list.
    EFCleTMDb()->setFocus();
    EFCleTMDb()->selectAll();
    alerter(TextesPreferences::kCleTMDbIncorrecte());
    return false;
}

void WPrefs3::enregistrerCleTMDb() {
    // The comparison uses the normalised text, so a difference that Normaliser removes from an
    // unchanged key causes neither a write nor a message.
    const QString cle = CleTMDb::Normaliser(EFCleTMDb()->text());
    if (cle == cleTMDbLue_)
        return;
    if (CleTMDb::Enregistrer(magasin().Secrets(), cle) == CredentialStore::Result::SessionOnly) {
        // The keyring's reason follows the sentence.
        const QString raison = magasin().Secrets().Raison();
        alerter(raison.isEmpty()
                    ? TextesPreferences::kCleTMDbNonConservee()
                    : TextesPreferences::kCleTMDbNonConservee() + QStringLiteral("\n\n") + raison);
    }
    // The key counts as saved even when it was kept for the session only, so a second OK after a
    // failed list write does not repeat the message.
    cleTMDbLue_ = cle;
}

void WPrefs3::PBAnnuler_Action() {
    // Cancelling the session does not rule out appliquer: fermer still calls it if a database was
    // restored or the preferences were already written.
    session_.Annuler();
    fermer(false);
}

void WPrefs3::reject() {
    // Escape and the window manager's close: the same as Cancel.
    if (!ferme_)
        PBAnnuler_Action();
}

void WPrefs3::fermer(bool accepte) {
    // Raised first, so that a close request arriving during appliquer or done finds reject without
    // effect. The two flags below are lowered before the call for a similar reason: a nested call
    // would not apply twice.
    ferme_ = true;
    if ((baseRestauree_ || preferencesEcrites_) && services_.appliquer) {
        baseRestauree_ = false;
        preferencesEcrites_ = false;
        services_.appliquer();
    }
    done(accepte ? QDialog::Accepted : QDialog::Rejected);
}

void WPrefs3::CBVerifierVersion_Open() {
    // Event_Open sets this box again later, from PageGenerale::Lire.
    CBVerifierVersion()->setChecked(magasin().ValeurGlobale(QStringLiteral("verifier_version")).toBool());
}

void WPrefs3::CBVerifierVersionScripts_Open() {
    CBVerifierVersionScripts()->setChecked(
        magasin().ValeurGlobale(QStringLiteral("verifier_version_scripts")).toBool());
}

void WPrefs3::CBSauvegardeAuto_Action() {
    majFrequence();
}

void WPrefs3::majFrequence() {
    PMFrequenceSauvegarde()->setEnabled(CBSauvegardeAuto()->isChecked());
}

void WPrefs3::PMLangueApp_Open() {
    for (const NomsLangues::Ligne& l : PageGenerale::LignesLangues(PageGenerale::CodeInterface()))
        PMLangueApp()->addItem(l.texte, l.code);
}

void WPrefs3::InitialiserListeColonnes() {
    listeColonnes = {QStringLiteral("ID"),           QStringLiteral("TitreVF"),
                     QStringLiteral("TitreVO"),      QStringLiteral("Genre"),
                     QStringLiteral("Pays"),         QStringLiteral("Annee"),
                     QStringLiteral("Duree"),        QStringLiteral("Note"),
                     QStringLiteral("Synopsis"),     QStringLiteral("Acteurs"),
                     QStringLiteral("Realisateurs"), QStringLiteral("Commentaires"),
                     QStringLiteral("Support"),      QStringLiteral("NombreSupport"),
                     QStringLiteral("Edition"),      QStringLiteral("Zone"),
                     QStringLiteral("Langues"),      QStringLiteral("Audio"),
                     QStringLiteral("SousTitres"),   QStringLiteral("Bonus"),
                     QStringLiteral("EntreeType"),   QStringLiteral("EntreeSource"),
                     QStringLiteral("EntreeDate"),   QStringLiteral("EntreePrix"),
                     QStringLiteral("SortieType"),   QStringLiteral("SortieDestinataire"),
                     QStringLiteral("SortieDate"),   QStringLiteral("SortiePrix"),
                     QStringLiteral("Reference"),    QStringLiteral("BAChemin"),
                     QStringLiteral("MediaChemin"),  QStringLiteral("Emprunteur"),
                     QStringLiteral("DateEmprunt")};
    // The fields are sorted by the label the user sees, in the order of the locale, and not by
    // identifier. Positions in listeColonnes therefore vary with the language and must not be
    // stored; fields with equal labels keep the order written above.
    QCollator ordre;
    std::stable_sort(listeColonnes.begin(), listeColonnes.end(),
                     [&ordre](const QString& a, const QString& b) {
                         return ordre.compare(mrtDBRecord::GetDBLabel(a), mrtDBRecord::GetDBLabel(b)) < 0;
                     });
}

void WPrefs3::InitMenuJaquettes() {
    QComboBox* themes = PMThemes();
    // Clearing first lets the menu be filled again without duplicates. The default entry always
    // comes first, ahead of the templates found in the folder.
    themes->clear();
    themes->addItem(lsCommuns::kDefaut(), lsCommuns::kDefaut());
    for (const QString& nom : ModelesFichiers::Jaquettes(magasin().DossierJaquettes()))
        themes->addItem(nom, nom);
}

void WPrefs3::InitMenuThemes() {
    // Only the names of the subfolders are kept, sorted by name; a folder that does not exist
    // gives an empty list.
    ListeThemes.clear();
    const QDir themes(magasin().DossierThemes());
    // Themes named with a leading dot are themes too, as the theme list shows them.
    for (const QFileInfo& f :
         themes.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        ListeThemes << f.fileName();
}

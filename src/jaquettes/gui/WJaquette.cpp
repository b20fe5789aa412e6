/*
 * Runs the cover window, which shows one film's cover at preview scale, lets its settings be
 * changed and prints it. The controls hold most of the settings: Reglages() reads them into a
 * CoverSettings, AppliquerReglages() writes a template into them, and DessineJaquette() draws the
 * picture that peindreApercu() shows. Control signals lead to that redraw, so bLectureReglages is
 * raised while many controls are filled, and RafraichirFenetre is lowered while the picture is not
 * ready to be painted. ModificationEnCours records unsaved settings. A new format goes through
 * InitialiseJaquette(), which sizes the picture, before it is drawn.
 */
#include "jaquettes/gui/WJaquette.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/AjustementEcran.h"
#include "controls/gui/FormulaireFixe.h"
#include "controls/gui/MenuDuBouton.h"
#include "controls/gui/mrtSelectPict.h"
#include "core/Commun.h"
#include "core/CommunNombres.h"
#include "core/EcritureAtomique.h"
#include "core/SystemLog.h"
#include "core/TexteMenu.h"
#include "core/gui/AlertBox.h"
#include "core/gui/RapportProgramme.h"
#include "core/lsCommuns.h"
#include "db/mrtDBRecord.h"
#include "db/mrtDatabase.h"
#include "detailview/lsImpression.h"
#include "hote/ContexteFenetre.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "impression/PrintSurface.h"
#include "jaquettes/DessinJaquette.h"
#include "jaquettes/LignesVerso.h"
#include "jaquettes/ModeleJaquette.h"
#include "jaquettes/PolicesJaquette.h"
#include "jaquettes/gui/ControlesJaquette.h"
#include "jaquettes/gui/ImpressionJaquette.h"
#include "jaquettes/gui/WJaquettePerso.h"
#include "jaquettes/gui/wAjouterReglage.h"
#include "preferences/DemandePreferences.h"
#include "preferences/PagesPreferences.h"
#include "prefs/MPref2.h"
#include "prefs/ReglagesPreferences.h"
#include "prefs/SupportFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>

namespace {

QString n(const char* nom) {
    return QString::fromLatin1(nom);
}

struct BoutonFormat {
    const char* nom;
    FormatJaquette format;
};

// The format radio buttons in the order the geometry tests them (the slim DVD last: it is taken when
// none of the others is selected).
constexpr BoutonFormat kBoutonsFormat[] = {{"RBFormatDVD", FormatJaquette::DVD},
                                           {"RBFormatVHS", FormatJaquette::VHS},
                                           {"RBFormatCD", FormatJaquette::CD},
                                           {"RBFormatCDEntier", FormatJaquette::CDStandard},
                                           {"RBFormatCD1Face", FormatJaquette::CD1Face},
                                           {"RBFormatCD1FaceBoitier", FormatJaquette::CD1FaceBoitier},
                                           {"RBFormatPerso", FormatJaquette::Personnalise},
                                           {"RBFormatDVDSlim", FormatJaquette::DVDSlim}};

// A format outside the table falls back to the DVD button here, whereas FormatChoisi() takes the
// slim DVD when no button is selected.
const char* nomBouton(FormatJaquette format) {
    for (const BoutonFormat& b : kBoutonsFormat)
        if (b.format == format)
            return b.nom;
    return "RBFormatDVD";
}

// Any other value of Coche leaves the box as it is. setChecked() sends toggled when the state
// changes and not otherwise, so a box already right runs no handler.
void cocher(QCheckBox* boite, Coche coche) {
    if (coche == Coche::Cocher)
        boite->setChecked(true);
    else if (coche == Coche::Decocher)
        boite->setChecked(false);
}

} // namespace

WJaquette::WJaquette(Services services, QWidget* parent) : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("WJaquette"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A service handed in is kept; one left empty gets its default here, before any control exists
    // to call it. Those defaults that capture this live in services_, so they end with the window.
    if (!services_.bip)
        services_.bip = [] { QApplication::beep(); };
    if (!services_.choisirCouleur)
        services_.choisirCouleur = [this](const QColor& depart,
                                          const QString& titre) -> std::optional<QColor> {
            const QColor c = QColorDialog::getColor(depart, this, titre);
            // A cancelled dialog returns an invalid colour, turned here into no choice.
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        };
    if (!services_.demanderEnregistrement)
        services_.demanderEnregistrement = [this] {
            QMessageBox m(QMessageBox::Warning, QString(), lsCommuns::kVousAvezEffectueDesModifications(),
                          QMessageBox::NoButton, this);
            m.setInformativeText(lsCommuns::kSouhaitezVousEnregistrerCesModifications());
            QPushButton* enregistrer = m.addButton(lsCommuns::kEnregistrer(), QMessageBox::AcceptRole);
            m.addButton(lsCommuns::kNePasEnregistrer(), QMessageBox::RejectRole);
            // Return saves. Escape presses the one button of the reject role, so it counts as not
            // saving.
            m.setDefaultButton(enregistrer);
            m.exec();
            return m.clickedButton() == enregistrer;
        };
    if (!services_.demanderNom)
        services_.demanderNom = [this](const QString& propose) {
            wAjouterReglage d(this, propose);
            d.exec();
            return d.NouveauModele();
        };
    if (!services_.confirmerEcrasement)
        services_.confirmerEcrasement = [this](const QString& nom) {
            QMessageBox m(QMessageBox::Warning, QString(), lsImpression::kCeReglageExistedeja(),
                          QMessageBox::NoButton, this);
            m.setInformativeText(lsImpression::kSouhaitezVousRemplacerLeReglage() + QStringLiteral(" '") +
                                 nom + QStringLiteral("' ?"));
            QPushButton* garder = m.addButton(lsCommuns::kNePasRemplacer(), QMessageBox::RejectRole);
            QPushButton* remplacer = m.addButton(lsCommuns::kRemplacer(), QMessageBox::AcceptRole);
            // Return and Escape both keep the existing template; replacing it takes its own
            // button.
            m.setDefaultButton(garder);
            m.exec();
            return m.clickedButton() == remplacer;
        };
    if (!services_.erreur)
        services_.erreur = [this](const QString& titre, const QString& detail) {
            QMessageBox::warning(this, titre, detail);
        };
    if (!services_.dialoguesImpression)
        services_.dialoguesImpression = [](QPrinter& imprimante) { return DialoguesImpression(imprimante); };
    // The order counts: connecter() and remplirMenus() look the controls up by name, so these must
    // exist first. Filling the menus already sends change signals, which mark the settings as
    // modified but draw nothing, as there is no picture yet; Event_Open() clears the mark at its
    // end.
    CreateControls();
    formulaire_.AjusterLegendes();
    connecter();
    remplirMenus();
    // The spine's size menu shows its longest item whole.
    DonnerPlaceAuTexte(C<QComboBox>(n("PMTrancheTaillePolice")));
}

WJaquette::~WJaquette() = default;

void WJaquette::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande) {
    const ContexteFenetre& contexte = demande.Contexte();
    const ReglagesProfil& reglages = ReglagesOuProgramme(contexte.reglages);
    Services s;
    // The host's selection comes first, then the database's own; with neither, the window does not
    // open.
    s.selection = hote.FilmsSelectionnes();
    if (s.selection.isEmpty() && Commun::currentDB)
        s.selection = Commun::currentDB->selectedID;
    if (s.selection.isEmpty())
        return;
    s.lireFilm = [](qint64 id, EchecLecture& echec) -> std::shared_ptr<mrtDBRecord> {
        mrtDatabase* base = Commun::currentDB.get();
        // The title is set before the tests as that of an SQL failure, which is what a missing
        // connection reports.
        echec.titre = lsCommuns::kErreurSQL();
        if (!base) {
            echec.detail = lsCommuns::kMessageSQL() + u'\r' + lsCommuns::kErreurConnexionSQL();
            return nullptr;
        }
        const std::shared_ptr<mrtDBRecord> lu = base->ReadID(QString::number(id), true);
        // An error code counts as a failure even when a record came back.
        if (!lu || base->errorCode() != 0) {
            // A film deleted meanwhile is no SQL error: its ID is named as no longer in the database.
            echec.absent = base->FilmAbsent();
            echec.titre = echec.absent ? lsCommuns::kErreur() : lsCommuns::kErreurSQL();
            echec.detail =
                echec.absent ? base->errorMessage() : lsCommuns::kMessageSQL() + u'\r' + base->errorMessage();
            return nullptr;
        }
        // A copy: the connection's own record changes with its next read.
        return std::make_shared<mrtDBRecord>(*lu);
    };
    s.separateur =
        reglages.ValeurProfil(QStringLiteral("preferences_generales/separateur_decimal")).toString();
    s.modelePrefere =
        reglages.ValeurProfil(QStringLiteral("preferences_generales/modele_reglage_jaquette")).toString();
    s.dossierModeles = MPref2::Etat().dossiers.jaquette;
    // The screen of the window it opens over.
    const QWidget* dessous = hote.FenetreHote();
    // Without a host window the primary screen is measured; without any screen the width keeps its
    // default from Services.
    const QScreen* ecran = dessous ? dessous->window()->screen() : QGuiApplication::primaryScreen();
    if (ecran)
        s.largeurEcran = ecran->availableGeometry().width();
    // The report is held by address, and the host by reference in the next service, so both must
    // outlive the window, which stays open after this function returns.
    s.erreur = [erreurs = &RapportOuProgramme(contexte.erreurs)](
                   const QString& titre, const QString& detail) { erreurs->Erreur(0, titre, detail); };
    s.gererModeles = [&hote] {
        DemandeFenetre d;
        d.Requete<DemandePreferences>().page = PagesPreferences::kJaquette;
        hote.OuvrirFenetre(Fenetres::kPreferences, d);
    };
    auto* w = new WJaquette(std::move(s), hote.FenetreHote());
    // No cover without a film: the failures are told already.
    if (!w->Event_Open()) {
        // The window has not been opened yet, so it is deleted by hand; once it is open,
        // WA_DeleteOnClose takes care of it.
        delete w;
        return;
    }
    // open() returns at once: the window is modal to its parent and lives on by itself.
    w->open();
}

// Events --------------------------------------------------------------------------------------------

void WJaquette::connecter() {
    connect(C<QPushButton>(n("PBImprimer")), &QPushButton::clicked, this, &WJaquette::PBImprimer_Action);
    connect(C<QPushButton>(n("PBFermer")), &QPushButton::clicked, this, &QDialog::reject);
    connect(C<QPushButton>(n("PBJaquetteSuivante")), &QPushButton::clicked, this,
            &WJaquette::PBJaquetteSuivante_Action);
    connect(C<QPushButton>(n("PBJaquettePrecedente")), &QPushButton::clicked, this,
            &WJaquette::PBJaquettePrecedente_Action);
    connect(C<QPushButton>(n("PBModifierPerso")), &QPushButton::clicked, this,
            &WJaquette::PBModifierPerso_Action);
    MenuDuBouton(
        C<QPushButton>(n("PMThemes")), [this](QMenu* menu) { RemplirMenuThemes(menu); },
        [this](QAction* choix) {
            // The tag in the action's data tells the fixed lines from the templates; the text,
            // without its mnemonic mark, gives the template's name.
            ChoixMenuThemes(choix->data().toString(), Commun::TexteSansMarque(choix->text()));
        });

    // Check boxes and radio buttons that only mark and redraw; a radio button when it becomes selected.
    for (const char* nom : {"CBRectoTitreVF", "CBRectoTitreVO", "CBRectoGenre", "CBTrancheInverserTitre",
                            "CBTrancheTitreGras", "CBTrancheTitreItalique", "CBTrancheLogoInverser",
                            "CBVersoLogo", "CBVersoTitreOriginal", "CBVersoReferenceCD"})
        connect(C<QCheckBox>(n(nom)), &QCheckBox::toggled, this, [this] { marquer(); });
    for (const char* nom :
         {"RBTrancheGenreHaut", "RBTrancheGenreBas", "RBTrancheVignetteHaut", "RBTrancheVignetteBas",
          "RBTrancheLogoHaut", "RBTrancheLogoBas", "RBTrancheReferenceHaut", "RBTrancheReferenceBas",
          "RBGeneralLogoDVD", "RBGeneralLogoDivx", "RBGeneralLogoNero", "RBGeneralLogoBR"})
        connect(C<QRadioButton>(n(nom)), &QRadioButton::toggled, this, [this](bool on) {
            // A change within a group sends toggled twice, off for the old button and on for the
            // new one; taking the second alone redraws once.
            if (on)
                marquer();
        });
    auto dependants = [this](const char* boite, std::initializer_list<const char*> noms) {
        QCheckBox* b = C<QCheckBox>(n(boite));
        // Copied into a vector: the array behind an initializer_list ends with the call, while the
        // slot runs later.
        std::vector<const char*> liste(noms);
        // The dependent controls are enabled or greyed even while a template is being read, when
        // DessineJaquette() does nothing, so they match the box once the reading is done.
        connect(b, &QCheckBox::toggled, this, [this, b, liste] {
            ModificationEnCours = true;
            for (const char* nom : liste)
                C<QWidget>(n(nom))->setEnabled(b->isChecked());
            DessineJaquette();
        });
    };
    dependants("CBTrancheAfficherGenre", {"RBTrancheGenreHaut", "RBTrancheGenreBas"});
    dependants("CBTrancheAfficherReference", {"RBTrancheReferenceHaut", "RBTrancheReferenceBas"});
    dependants("CBTrancheAfficherVignette", {"RBTrancheVignetteHaut", "RBTrancheVignetteBas"});
    dependants("CBTrancheAfficherLogo", {"RBTrancheLogoHaut", "RBTrancheLogoBas", "CBTrancheLogoInverser"});
    dependants("CBVersoBonus", {"STLignesBonus", "EFLongueurBonus", "UDBonus"});
    dependants("CBVersoCommentaires", {"EFLongueurCommentaires", "STLignesCommentaires", "UDCommentaires"});

    for (const char* nom :
         {"PMTranchePolice", "PMTrancheTaillePolice", "PMGeneralFonte", "PMGeneralTaillePolice"})
        connect(C<QComboBox>(n(nom)), &QComboBox::currentIndexChanged, this, [this] { marquer(); });
    // Typed titles and free text redraw without setting ModificationEnCours, so by themselves they
    // bring no question about saving on close.
    for (const char* nom : {"EFTitre", "EFTitreVO", "EFSaisieLibre"})
        connect(C<QLineEdit>(n(nom)), &QLineEdit::textChanged, this, [this] { DessineJaquette(); });

    struct Ligne {
        const char* champ;
        const char* fleches;
        // A pointer to member rather than a value: DessineJaquette() changes the limits, and the
        // slots below must see the one in force when they run, not the one at connection time.
        qint64 WJaquette::*limite;
    };
    for (const Ligne& l :
         {Ligne{"EFLongueurSynopsis", "UpDownArrows2", &WJaquette::Hauteur_Synopsis},
          Ligne{"EFLongueurBonus", "UDBonus", &WJaquette::Hauteur_Bonus},
          Ligne{"EFLongueurCommentaires", "UDCommentaires", &WJaquette::Hauteur_Commentaires}}) {
        auto* champ = C<ChampLignes>(n(l.champ));
        connect(champ, &QLineEdit::textChanged, this, [this, champ, limite = l.limite] {
            if (const auto corrige =
                    LignesVerso::Corriger(LignesVerso::Valeur(champ->text()), this->*limite)) {
                bip();
                // The new text comes back through this same slot, so the corrected count is
                // checked too. Code that changes both a limit and its text must therefore set the
                // limit first.
                champ->setText(QString::number(*corrige));
            }
        });
        auto* fleches = C<FlechesHautBas>(n(l.fleches));
        auto pas = [this, champ, limite = l.limite](bool monter) {
            const qint64 v = LignesVerso::Valeur(champ->text());
            const auto suivant = monter ? LignesVerso::Monter(v, this->*limite) : LignesVerso::Descendre(v);
            // No next value means that the count is at the end of its range that way; it stays as
            // it is.
            if (!suivant) {
                bip();
                return;
            }
            champ->setText(QString::number(*suivant));
            // Setting the text redraws nothing by itself, since the slot above does no more than
            // correct it. RafraichirFenetre is lowered while a picture is being made, and no draw
            // is started then.
            if (RafraichirFenetre)
                DessineJaquette();
        };
        connect(fleches, &FlechesHautBas::Up, this, [pas] { pas(true); });
        connect(fleches, &FlechesHautBas::Down, this, [pas] { pas(false); });
        // Up and Down on the count step it as its arrows do.
        connect(champ, &ChampLignes::Up, this, [pas] { pas(true); });
        connect(champ, &ChampLignes::Down, this, [pas] { pas(false); });
    }

    // nom points to a string literal, so the captured pointer stays valid after the loop.
    for (const char* nom : {"CCouleurFondVerso", "CCouleurTexteVerso", "CCouleurFondTranche",
                            "CCouleurTexteTranche", "CCouleurFondRecto", "CCouleurTexteRecto"})
        connect(C<Nuancier>(n(nom)), &Nuancier::MouseDown, this, [this, nom] { choisirCouleur(nom); });

    QSlider* curseur = C<QSlider>(n("SliderEchelle"));
    connect(curseur, &QSlider::valueChanged, this, [this](int v) {
        ModificationEnCours = true;
        C<QLabel>(n("STSlider"))->setText(QString::number(v) + QStringLiteral(" %"));
        DessineJaquette();
    });
    // The redraw comes from valueChanged; with the slider already at 70 no signal is sent and
    // nothing is drawn.
    connect(C<QPushButton>(n("PB70")), &QPushButton::clicked, this, [curseur] { curseur->setValue(70); });
    connect(C<QPushButton>(n("PB100")), &QPushButton::clicked, this, [curseur] { curseur->setValue(100); });

    for (const BoutonFormat& b : kBoutonsFormat)
        connect(C<QRadioButton>(n(b.nom)), &QRadioButton::toggled, this, [this, f = b.format](bool on) {
            // Selecting the button carries out the whole change of format, so other code has just
            // to check the button, through SelectionnerFormat().
            if (on)
                formatChoisi(f);
        });
    for (const char* tuile :
         {"mrtSelectPict1", "Canvas15", "Canvas16", "Canvas17", "Canvas18", "Canvas19", "Canvas20"}) {
        auto* t = C<mrtSelectPict>(n(tuile));
        // The tile does no more than check the radio button, so a click on the tile of the format
        // in force changes nothing.
        connect(t, &mrtSelectPict::Action, this, [this, t] {
            SelectionnerFormat(static_cast<FormatJaquette>(t->property("format").toInt()));
        });
    }
}

// The font and size menus are filled once, as the window creates them (their Open events).
void WJaquette::remplirMenus() {
    // A list given in the services replaces the installed families.
    const QStringList polices =
        services_.polices.isEmpty() ? PolicesJaquette() : PolicesJaquette(services_.polices);
    QComboBox* fonte = C<QComboBox>(n("PMGeneralFonte"));
    for (const QString& p : polices) {
        fonte->addItem(p, p);
        // PolicesJaquette() guarantees this row; without the test the first family would be the
        // one selected.
        if (p == QLatin1String("Arial"))
            fonte->setCurrentIndex(fonte->count() - 1);
    }
    QComboBox* taille = C<QComboBox>(n("PMGeneralTaillePolice"));
    // The rows follow the order of TailleTexte: AppliquerReglages() and Reglages() cast between
    // row and value, so a row added or moved here must be matched there.
    taille->addItem(lsCommuns::kPlusPetite(), QStringLiteral("Plus petite"));
    taille->addItem(lsCommuns::kNormale(), QStringLiteral("Normale"));
    taille->addItem(lsCommuns::kPlusGrande(), QStringLiteral("Plus grande"));
    // No size is chosen until a template or the defaults set one; Reglages() reads row -1 as none.
    taille->setCurrentIndex(-1);

    QComboBox* policeTranche = C<QComboBox>(n("PMTranchePolice"));
    // The first row carries no data and stands for the cover's own font. The separator takes row
    // 1, so the fonts begin at row 2, which is why Reglages() tests for a row above 1.
    policeTranche->addItem(lsImpression::kIdemJaquette());
    policeTranche->insertSeparator(1);
    for (const QString& p : polices)
        policeTranche->addItem(p, p);
    policeTranche->setCurrentIndex(0);
    // Here too the separator shifts the sizes: "Plus petite" is row 2, "Normale" row 3 and "Plus
    // grande" row 4, for the values 0, 1 and 2.
    QComboBox* tailleTranche = C<QComboBox>(n("PMTrancheTaillePolice"));
    tailleTranche->addItem(lsImpression::kIdemJaquette(), QStringLiteral("(Idem jaquette)"));
    tailleTranche->insertSeparator(1);
    tailleTranche->addItem(lsCommuns::kPlusPetite(), QStringLiteral("Plus petite"));
    tailleTranche->addItem(lsCommuns::kNormale(), QStringLiteral("Normale"));
    tailleTranche->addItem(lsCommuns::kPlusGrande(), QStringLiteral("Plus grande"));
    tailleTranche->setCurrentIndex(-1);
}

// Tries the films from depart on, stepping by pas, and returns the index of the first one read, or
// -1. With five films, a start at 2 and a step of -1, it tries 2, then 1, then 0. tempFilm takes
// the new record on success and keeps the old one otherwise.
int WJaquette::lirePremier(int depart, int pas) {
    // Those deleted meanwhile are passed over and told together; any other failure stops there.
    constexpr int kAbsentsNommes = 10;
    QStringList absents;
    std::optional<EchecLecture> autre;
    int lu = -1;
    for (int i = depart; services_.lireFilm && i >= 0 && i < services_.selection.size(); i += pas) {
        EchecLecture echec;
        if (lireFilm(i, echec)) {
            lu = i;
            break;
        }
        // Another kind of failure, such as a lost connection, could come back for all the films
        // that follow: stopping here gives one message instead of a series.
        if (!echec.absent) {
            autre = echec;
            break;
        }
        absents << echec.detail;
    }
    if (!absents.isEmpty()) {
        const qsizetype tous = absents.size();
        // Thirteen missing films give ten lines and an ellipsis.
        absents = absents.mid(0, kAbsentsNommes);
        if (tous > kAbsentsNommes)
            absents << QStringLiteral("…");
        // Told even when a later film was read, since the counter then jumps over the numbers of
        // the missing ones.
        services_.erreur(lsCommuns::kErreur(), absents.join(u'\r'));
    }
    if (autre)
        services_.erreur(autre->titre, autre->detail);
    return lu;
}

bool WJaquette::Event_Open() {
    // An empty record, so that tempFilm is not null for the calls below even when no film reads.
    tempFilm = std::make_shared<mrtDBRecord>();
    const int nombre = services_.selection.size();
    // The first film that reads is shown.
    const int lu = lirePremier(0, 1);
    // -1 becomes 0, which keeps the index within the selection for montrerPosition().
    indiceSelection = std::max(lu, 0);
    if (nombre > 1) {
        C<QWidget>(n("PBJaquettePrecedente"))->show();
        C<QWidget>(n("PBJaquetteSuivante"))->show();
        C<QLabel>(n("STCompteur"))->show();
        montrerPosition();
    }
    // The texts set here send change signals, but no picture exists yet, so nothing is drawn.
    RemplirJaquette(*tempFilm);
    CouleurFondRecto = CouleurFondTranche = CouleurFondVerso = QColor(255, 255, 255);
    Perso = TaillesPerso();
    RafraichirFenetre = false;

    // A wide screen gets a wider window and preview, and the note under the preview.
    const int ecart = services_.largeurEcran > 1024 ? 110 : 0;
    // At exactly 1024 the window keeps its ordinary size; from 1025 on it becomes 1010 + 110 =
    // 1120 wide.
    EchelleApercu = ecart ? 4.8 : 5.6;
    C<QWidget>(n("STAideApercu"))->setVisible(ecart != 0);
    if (ecart) {
        formulaire_.Dimensionner({1010 + ecart, 713});
        for (const char* nom : {"GBApercu", "STAideApercu", "mrtTopTitle1"}) {
            QWidget* w = C<QWidget>(n(nom));
            // These keep their left edge and grow by 110; the two below keep their size and move
            // right by as much.
            formulaire_.Deplacer(w, formulaire_.Place(w).adjusted(0, 0, ecart, 0));
        }
        // The foot follows the right edge by itself.
        for (const char* nom : {"StaticText1", "PMThemes"}) {
            QWidget* w = C<QWidget>(n(nom));
            formulaire_.Deplacer(w, formulaire_.Place(w).translated(ecart, 0));
        }
    }
    // Centred on the screen of the window it opens over.
    AjustementEcran::Centrer(*this, AjustementEcran::ZoneEcran(*this));

    InitMenuThemes();
    // The tests run in this order so that a name missing from the list falls to the defaults
    // without a message; LireReglages() is reached for a listed name, and reports its own failure.
    if (!services_.modelePrefere.isEmpty() && ListeThemes.contains(services_.modelePrefere) &&
        LireReglages(ModeleJaquette::Fichier(services_.dossierModeles, services_.modelePrefere))) {
        NomModele = services_.modelePrefere;
    } else {
        // A preferred template that cannot be read has shown its error: the defaults, as for a missing one.
        NomModele = lsCommuns::kDefaut();
        InitDefaut();
    }
    C<QPushButton>(n("PMThemes"))->setText(Commun::TexteMenu(NomModele));
    // Lowered so that the draw below takes place: DessineJaquette() returns at once while this is
    // raised.
    bLectureReglages = false;
    // InitialiseJaquette() blanks the picture; nothing is to be painted from it until
    // DessineJaquette() has filled it.
    RafraichirFenetre = false;
    InitialiseJaquette();
    // The count starts at the limit itself, which DessineJaquette() takes to mean every line.
    C<QLineEdit>(n("EFLongueurSynopsis"))->setText(QString::number(Hauteur_Synopsis));
    RafraichirFenetre = true;
    DessineJaquette();
    C<QWidget>(n("Canvas1"))->update();
    // Cleared last: filling the controls has marked the settings as changed, and closing would ask
    // about changes that the user did not make.
    ModificationEnCours = false;
    // False makes Ouvrir() drop the window; the settings above have been put in place either way.
    return lu >= 0;
}

void WJaquette::done(int resultat) {
    // Escape, Close and the window's own close all end here, once it may close.
    if (!ferme_) {
        // Returning without calling the base class leaves the window open with its contents.
        if (!Event_CancelClose())
            return;
        // Set before the base call, so that a second pass through done() while the window closes
        // does not ask again.
        ferme_ = true;
    }
    QDialog::done(resultat);
}

// Changed settings are offered for saving first. False when the save chosen failed: the window and its
// changes stay, as on a change of template; a declined or cancelled save lets them go.
bool WJaquette::Event_CancelClose() {
    if (ModificationEnCours && services_.demanderEnregistrement()) {
        bool echec = false;
        // EnregistrerReglages() returns false both for a cancel and for a failure; echec tells
        // them apart, and the failure alone keeps the window open.
        if (!EnregistrerReglages(NomModele, &echec) && echec)
            return false;
    }
    return true;
}

void WJaquette::bip() {
    services_.bip();
}

void WJaquette::marquer() {
    // The mark is set even while a template is being read, when the draw is skipped, so code that
    // fills the controls in bulk has to clear it at the end.
    ModificationEnCours = true;
    DessineJaquette();
}

// Films ----------------------------------------------------------------------------------------------

bool WJaquette::lireFilm(int indice, EchecLecture& echec) {
    // An index out of range fails without filling echec; lirePremier() keeps its own indexes
    // within the selection, so it gets the service's account of a failure.
    if (indice < 0 || indice >= services_.selection.size() || !services_.lireFilm)
        return false;
    std::shared_ptr<mrtDBRecord> film = services_.lireFilm(services_.selection.at(indice), echec);
    if (!film)
        return false;
    // Replaced on success alone, so that a failed read leaves the film shown in place.
    tempFilm = std::move(film);
    return true;
}

void WJaquette::montrerPosition() {
    const int nombre = services_.selection.size();
    // The index counts from 0 and the text from 1: index 0 of three films reads "1/3", with the
    // button for the previous cover disabled.
    C<QLabel>(n("STCompteur"))
        ->setText(QString::number(indiceSelection + 1) + u'/' + QString::number(nombre));
    C<QWidget>(n("PBJaquetteSuivante"))->setEnabled(indiceSelection < nombre - 1);
    C<QWidget>(n("PBJaquettePrecedente"))->setEnabled(indiceSelection > 0);
}

void WJaquette::RemplirJaquette(const mrtDBRecord& film) {
    const QString titre = film.GetValue(QStringLiteral("TitreVF")).toString();
    C<QLineEdit>(n("EFTitre"))->setText(titre);
    C<QLineEdit>(n("EFTitreVO"))->setText(film.GetValue(QStringLiteral("TitreVO")).toString());
    // Compared in capitals, so "DivX" matches too; any other support leaves the chosen logo as it
    // is.
    if (film.GetValue(QStringLiteral("Support")).toString().toUpper() == QLatin1String("DIVX"))
        C<QRadioButton>(n("RBGeneralLogoDivx"))->setChecked(true);
    setWindowTitle(titre);
}

void WJaquette::changerFilm(int pas) {
    const int nombre = services_.selection.size();
    // Past either end nothing is read and no message appears: with three films, a step of 1 from
    // index 2 stops here.
    if (indiceSelection + pas < 0 || indiceSelection + pas >= nombre || !services_.lireFilm)
        return;
    // The next film that reads that way, past those deleted meanwhile; none leaves the window on the one
    // it shows, under its own number.
    const int lu = lirePremier(indiceSelection + pas, pas);
    if (lu < 0)
        return;
    // Raised so that the new titles and counts, set one after the other, end in the single draw
    // below.
    bLectureReglages = true;
    indiceSelection = lu;
    montrerPosition();
    RemplirJaquette(*tempFilm);
    // The new film's texts have other lengths: the counts go back to every line, and the draw
    // brings them down to what the back can take.
    remettreLignes();
    bLectureReglages = false;
    DessineJaquette();
}

void WJaquette::PBJaquetteSuivante_Action() {
    changerFilm(1);
}

void WJaquette::PBJaquettePrecedente_Action() {
    changerFilm(-1);
}

void WJaquette::remettreLignes() {
    // The limit is set before its text, here and for the two others: a change of text is checked
    // at once against the limit, and 9999 would otherwise meet the one measured for the former
    // text. The next DessineJaquette() measures again; if the text takes 14 lines, limit and field
    // both come down to 14.
    Hauteur_Synopsis = LignesVerso::kToutes;
    C<QLineEdit>(n("EFLongueurSynopsis"))->setText(QStringLiteral("9999"));
    Hauteur_Bonus = LignesVerso::kToutes;
    C<QLineEdit>(n("EFLongueurBonus"))->setText(QStringLiteral("9999"));
    Hauteur_Commentaires = LignesVerso::kToutes;
    C<QLineEdit>(n("EFLongueurCommentaires"))->setText(QStringLiteral("9999"));
}

// Formats and geometry -------------------------------------------------------------------------------

void WJaquette::placerApercu() {
    // The place is worked out from geometrie, which must already be that of the new format;
    // InitialiseJaquette() stores it just before the call.
    auto* groupe = C<QGroupBox>(n("GBApercu"));
    QWidget* canvas = C<QWidget>(n("Canvas1"));
    // The largest custom covers are wider than the group: the whole cover stays in view, within the
    // group's one-pixel frame and below its title.
    const QRect interieur = groupe->rect().adjusted(1, groupe->contentsRect().top(), -1, -1);
    // PlaceApercu() is given the group's rectangle in its parent's coordinates, while the canvas
    // is placed in the group's own, hence the position taken off below: with the group at (600,
    // 40), a place at (700, 90) puts the canvas at (100, 50).
    const QSize taille = ApercuDansPlace(TailleApercu(geometrie, EchelleApercu, Echelle), interieur.size());
    // Centred in the group box; the canvas is the group's child.
    canvas->setGeometry(QRect(PlaceApercu(groupe->geometry(), taille) - groupe->pos(), taille));
}

FormatJaquette WJaquette::FormatChoisi() const {
    for (const BoutonFormat& b : kBoutonsFormat)
        if (C<QRadioButton>(n(b.nom))->isChecked())
            return b.format;
    return FormatJaquette::DVDSlim;
}

void WJaquette::SelectionnerFormat(FormatJaquette format) {
    // If the button is already selected no toggled is sent and formatChoisi() does not run; code
    // that has also changed the custom sizes must call InitialiseJaquette() itself, as
    // LireReglages() does.
    C<QRadioButton>(n(nomBouton(format)))->setChecked(true);
}

void WJaquette::InitialiseJaquette() {
    const FormatJaquette format = FormatChoisi();
    // Brought within bounds in the member itself, so that the geometry and the settings returned
    // by Reglages() work from the same sizes.
    Perso = BornerTailles(Perso);
    const GeometrieJaquette g = CalculerGeometrie(format, Perso, Echelle);
    // For a custom cover the sizes say whether there is a spine and a front; for the other formats
    // formatChoisi() alone sets these states.
    if (format == FormatJaquette::Personnalise) {
        for (const char* nom : {"PTranche", "RReglagesTranche"})
            C<QWidget>(n(nom))->setEnabled(Perso.trancheAfficher);
        for (const char* nom : {"PRecto", "RReglagesRecto"})
            C<QWidget>(n(nom))->setEnabled(Perso.rectoAfficher);
    }
    geometrie = g;
    placerApercu();
    if (g.largeur <= 0 || g.hauteur <= 0)
        return;
    // Fractions of a pixel are cut off: a width of 812.7 gives 812.
    jaquette = QImage(static_cast<int>(g.largeur), static_cast<int>(g.hauteur), QImage::Format_RGB32);
    if (jaquette.isNull()) {
        // No picture: nothing is drawn until the next geometry makes one.
        Commun::AlertBox(lsCommuns::kPlusDeMemoire(), nullptr);
        return;
    }
    // The pixels of a new QImage are undefined until it is filled.
    jaquette.fill(Qt::white);
}

void WJaquette::formatChoisi(FormatJaquette format) {
    // Kept, and put back below: this also runs from inside AppliquerReglages() and InitDefaut(),
    // through the radio button, and there the flag must stay raised until they have finished. When
    // the user picks the format it was lowered, and the draw below takes place.
    const bool lecture = bLectureReglages;
    ModificationEnCours = true;
    bLectureReglages = true;
    RafraichirFenetre = false;
    InitialiseJaquette();
    // Worked out after InitialiseJaquette(), which has brought Perso within bounds.
    const EtatsFormat e = EtatsPourFormat(format, Perso);
    for (const char* nom : {"PTranche", "RReglagesTranche"})
        C<QWidget>(n(nom))->setEnabled(e.tranche);
    for (const char* nom : {"PRecto", "RReglagesRecto"})
        C<QWidget>(n(nom))->setEnabled(e.recto);
    QCheckBox* logoTranche = C<QCheckBox>(n("CBTrancheAfficherLogo"));
    // A change of this box also enables or greys the buttons that place the logo, through the slot
    // set in connecter().
    cocher(logoTranche, e.cocheLogoTranche);
    logoTranche->setEnabled(e.logoTranche);
    // "Blu-ray" stays enabled for every format.
    for (const char* nom : {"RBGeneralLogoDVD", "RBGeneralLogoDivx", "RBGeneralLogoNero", "STGeneralLogo"})
        C<QWidget>(n(nom))->setEnabled(e.logosGeneral);
    QCheckBox* logoVerso = C<QCheckBox>(n("CBVersoLogo"));
    logoVerso->setEnabled(e.logoVerso);
    cocher(logoVerso, e.cocheLogoVerso);
    if (format != FormatJaquette::Personnalise)
        C<QWidget>(n("PBModifierPerso"))->setEnabled(false);
    // The line limits measured on the former format's back do not hold for the new one.
    remettreLignes();
    bLectureReglages = lecture;
    RafraichirFenetre = true;
    DessineJaquette();
    if (format == FormatJaquette::Personnalise) {
        C<QWidget>(n("STValeursPerso"))->setEnabled(true);
        C<QWidget>(n("PBModifierPerso"))->setEnabled(true);
    }
}

void WJaquette::AfficheValeursPerso() {
    // The label is not tied to Perso, so this has to be called after the sizes change.
    C<QLabel>(n("STValeursPerso"))->setText(ResumePerso(Perso, services_.separateur).join(u'\n'));
}

void WJaquette::PBModifierPerso_Action() {
    WJaquettePerso dialogue(*this);
    dialogue.exec();
}

// Settings -------------------------------------------------------------------------------------------

void WJaquette::InitMenuThemes() {
    // Read again from the folder after a save and after the template manager, so that the menu,
    // filled from ListeThemes, follows the files.
    ListeThemes = ModeleJaquette::Liste(services_.dossierModeles);
}

// Saves the settings in force under nom, or under a name asked for when nom is empty or that of
// the defaults. True means that the file is written. False means a cancel, with *echec false, or a
// failure, with *echec true. When a name was asked for, NouveauModele keeps it after a success and
// is empty otherwise, which ChoixMenuThemes() relies on.
bool WJaquette::EnregistrerReglages(const QString& nom, bool* echec) {
    if (echec)
        *echec = false;
    // Nothing written: a name typed does not become the template in force.
    auto echoue = [this, echec] {
        NouveauModele.clear();
        if (echec)
            *echec = true;
        return false;
    };
    QString choisi = nom;
    // The defaults are set by InitDefaut() and not read from a template, so saving changes made to
    // them needs a new name.
    if (nom.isEmpty() || nom.compare(lsCommuns::kDefaut(), Qt::CaseInsensitive) == 0) {
        NouveauModele.clear();
        NouveauModele = services_.demanderNom(NomModele);
        if (NouveauModele.isEmpty())
            return false;
        const QString existant = ModeleJaquette::Fichier(services_.dossierModeles, NouveauModele);
        // The four characters cut off below are the extension: "Noir.XML" becomes "Noir".
        if (QFileInfo::exists(existant)) {
            // The template replaced keeps its name: "noir" typed where "Noir" is listed replaces "Noir".
            NouveauModele = QFileInfo(existant).fileName().chopped(4);
            if (!services_.confirmerEcrasement(NouveauModele)) {
                // A declined name does not become the template in force.
                NouveauModele.clear();
                return false;
            }
        }
        choisi = NouveauModele;
    }
    const QString fichier = ModeleJaquette::Fichier(services_.dossierModeles, choisi);
    // Handed to KeepUnreadable() together with a way to report errors; when that call returns
    // false, nothing is written.
    const QString detailEchec =
        Commun::LibelleDynamique(lsCommuns::kImpossibleDEnregistrer(), choisi + QStringLiteral(".XML")) +
        u'.';
    // The user's template that could not be read is never replaced without a copy kept beside it.
    if (fichier == modeleIllisible_ && QFileInfo::exists(fichier) &&
        !SupportFile::KeepUnreadable(
            fichier, SupportFile::JournalEcriture(fichier),
            [this](qint64, const QString& titre, const QString& detail) { services_.erreur(titre, detail); },
            detailEchec, pourquoiIllisible_))
        return echoue();
    QString erreur;
    // The log gets the bare reason and the user a fuller message; echoue() then tells the caller
    // that the changes are still unsaved.
    if (!ModeleJaquette::Ecrire(Reglages(), services_.dossierModeles, choisi, services_.version, &erreur)) {
        SystemLog::Erreur(QStringLiteral("Erreur à l'écriture de ") + choisi + QStringLiteral(".XML(") +
                          erreur + u')');
        services_.erreur(
            lsCommuns::kErreurEcritureFichier(),
            EcritureAtomique::TexteEchec(choisi + QStringLiteral(".XML"),
                                         ModeleJaquette::Fichier(services_.dossierModeles, choisi), erreur));
        // The settings stay unsaved.
        return echoue();
    }
    // The file now holds what this window wrote, so a later save needs no copy of it.
    if (fichier == modeleIllisible_)
        modeleIllisible_.clear();
    // Lowered after the write and not before: a failure leaves the changes marked, and they are
    // offered for saving again.
    ModificationEnCours = false;
    InitMenuThemes();
    return true;
}

// Writes a template into the controls and the colours. bLectureReglages must be raised by the
// caller, or the controls would redraw the cover one after the other as they change. The titles,
// line counts and free text in r are not applied: those in the window stay.
void WJaquette::AppliquerReglages(const CoverSettings& r) {
    // Comes first because formatChoisi() may check or uncheck the logo boxes; the template's own
    // values, set afterwards, replace what it did.
    SelectionnerFormat(r.format);
    Perso = r.perso;
    AfficheValeursPerso();
    QComboBox* fonte = C<QComboBox>(n("PMGeneralFonte"));
    // MatchFixedString ignores case, so "arial" finds "Arial". A font that is not in the menu
    // falls to Arial, and failing that to the first row.
    int ligne = fonte->findData(r.police, Qt::UserRole, Qt::MatchFixedString);
    if (ligne < 0)
        ligne = fonte->findData(QStringLiteral("Arial"), Qt::UserRole, Qt::MatchFixedString);
    fonte->setCurrentIndex(std::max(ligne, 0));
    // In this menu the row and the value are the same number; a template without a size gets the
    // normal one.
    C<QComboBox>(n("PMGeneralTaillePolice"))
        ->setCurrentIndex(static_cast<int>(r.taille.value_or(TailleTexte::Normale)));
    const char* logo = r.logo == LogoJaquette::Divx     ? "RBGeneralLogoDivx"
                       : r.logo == LogoJaquette::Nero   ? "RBGeneralLogoNero"
                       : r.logo == LogoJaquette::BluRay ? "RBGeneralLogoBR"
                                                        : "RBGeneralLogoDVD";
    C<QRadioButton>(n(logo))->setChecked(true);
    // A swatch asks for its colour when it paints, so setting the property and asking for a
    // repaint is enough.
    auto nuance = [this](const char* nom, QColor& propriete, const QColor& valeur) {
        propriete = valeur;
        C<QWidget>(n(nom))->update();
    };
    nuance("CCouleurTexteVerso", CouleurTexteVerso, r.texteVerso);
    nuance("CCouleurFondVerso", CouleurFondVerso, r.fondVerso);
    auto cocher = [this](const char* nom, bool valeur) { C<QCheckBox>(n(nom))->setChecked(valeur); };
    auto paire = [this](const char* haut, const char* bas, bool enHaut) {
        C<QRadioButton>(n(enHaut ? haut : bas))->setChecked(true);
    };
    cocher("CBVersoLogo", r.versoLogo);
    cocher("CBVersoTitreOriginal", r.versoTitreVO);
    cocher("CBVersoBonus", r.versoBonus);
    cocher("CBVersoCommentaires", r.versoCommentaires);
    cocher("CBVersoReferenceCD", r.versoReference);
    nuance("CCouleurTexteTranche", CouleurTexteTranche, r.texteTranche);
    nuance("CCouleurFondTranche", CouleurFondTranche, r.fondTranche);
    cocher("CBTrancheInverserTitre", r.trancheInverserTitre);
    QComboBox* policeTranche = C<QComboBox>(n("PMTranchePolice"));
    // An empty name stands for the cover's own font, in row 0.
    if (r.policeTranche.isEmpty()) {
        policeTranche->setCurrentIndex(0);
    } else {
        int l = policeTranche->findData(r.policeTranche, Qt::UserRole, Qt::MatchFixedString);
        if (l < 0)
            l = policeTranche->findData(QStringLiteral("Arial"), Qt::UserRole, Qt::MatchFixedString);
        policeTranche->setCurrentIndex(std::max(l, 0));
    }
    // Two rows come before the sizes: value 1 gives row 3, and no value gives row 0. Reglages()
    // takes off the same 2.
    C<QComboBox>(n("PMTrancheTaillePolice"))
        ->setCurrentIndex(r.tailleTranche ? static_cast<int>(*r.tailleTranche) + 2 : 0);
    cocher("CBTrancheTitreGras", r.trancheGras);
    cocher("CBTrancheTitreItalique", r.trancheItalique);
    cocher("CBTrancheAfficherGenre", r.trancheGenre);
    cocher("CBTrancheAfficherReference", r.trancheReference);
    paire("RBTrancheGenreHaut", "RBTrancheGenreBas", r.trancheGenreHaut);
    cocher("CBTrancheAfficherVignette", r.trancheVignette);
    paire("RBTrancheVignetteHaut", "RBTrancheVignetteBas", r.trancheVignetteHaut);
    cocher("CBTrancheAfficherLogo", r.trancheLogo);
    // The format's states were worked out with the sizes in force before: the spine's logo follows the
    // template's own (a custom spine too narrow for it).
    const EtatsFormat etats = EtatsPourFormat(r.format, Perso);
    // The "::" below reaches this file's function, which the lambda of the same name hides. It
    // comes after the template's own setting of the box, so that the state required by the format
    // has the last word.
    QCheckBox* logoTranche = C<QCheckBox>(n("CBTrancheAfficherLogo"));
    ::cocher(logoTranche, etats.cocheLogoTranche);
    logoTranche->setEnabled(etats.logoTranche);
    paire("RBTrancheLogoHaut", "RBTrancheLogoBas", r.trancheLogoHaut);
    cocher("CBTrancheLogoInverser", r.trancheLogoInverse);
    paire("RBTrancheReferenceHaut", "RBTrancheReferenceBas", r.trancheReferenceHaut);
    nuance("CCouleurTexteRecto", CouleurTexteRecto, r.texteRecto);
    nuance("CCouleurFondRecto", CouleurFondRecto, r.fondRecto);
    cocher("CBRectoTitreVF", r.rectoTitreVF);
    cocher("CBRectoTitreVO", r.rectoTitreVO);
    cocher("CBRectoGenre", r.rectoGenre);
    // QSlider brings a value outside its range to the nearest end.
    C<QSlider>(n("SliderEchelle"))->setValue(r.tailleAffiche);
}

bool WJaquette::LireReglages(const QString& fichier) {
    // While this is raised the controls change without a draw; the canvas is hidden meanwhile and
    // the progress wheel takes its place.
    bLectureReglages = true;
    RafraichirFenetre = false;
    C<QWidget>(n("Canvas1"))->hide();
    C<QWidget>(n("ProgressWheel1"))->show();
    QString pourquoi;
    const std::optional<CoverSettings> lu = ModeleJaquette::Lire(fichier, Reglages(), &pourquoi);
    if (!lu) {
        // The XML reader has logged it; nothing has changed.
        modeleIllisible_ = fichier;
        // The file and the reason are remembered for EnregistrerReglages(), which keeps a copy of
        // this file before writing over it.
        pourquoiIllisible_ = pourquoi;
        bLectureReglages = false;
        C<QWidget>(n("ProgressWheel1"))->hide();
        C<QWidget>(n("Canvas1"))->show();
        RafraichirFenetre = true;
        services_.erreur(lsImpression::kFichierReglageIncorrect(),
                         !pourquoi.isEmpty() ? pourquoi
                                             : lsCommuns::kNeSemblePasEtreUnFichierMarovinta().replace(
                                                   QStringLiteral("%1"), QFileInfo(fichier).fileName()));
        return false;
    }
    AppliquerReglages(*lu);
    C<QWidget>(n("ProgressWheel1"))->hide();
    C<QWidget>(n("Canvas1"))->show();
    RafraichirFenetre = true;
    // Lowered before the draw below, which would otherwise return at once.
    bLectureReglages = false;
    // The picture is sized again here because AppliquerReglages() sets Perso after it has selected
    // the format, and a format that was already selected sends no signal at all.
    InitialiseJaquette();
    DessineJaquette();
    // The controls filled above have marked changes that are the template's own and need no
    // saving.
    ModificationEnCours = false;
    C<QTabWidget>(n("TabPanel1"))->setCurrentIndex(1);
    return true;
}

namespace {
// These tags travel in the data of the menu's actions and are compared in ChoixMenuThemes(); the
// menu shows other texts. A template's line carries none of them.
const QString kTagDefaut = QStringLiteral("Défaut");
const QString kTagEnregistrer = QStringLiteral("Enregistrer ce modèle");
const QString kTagGerer = QStringLiteral("Gérer les modèles");
} // namespace

void WJaquette::RemplirMenuThemes(QMenu* menu) const {
    // Names show as typed, their "&" included.
    const QString caption = Commun::TexteSansMarque(C<QPushButton>(n("PMThemes"))->text());
    // Adds a line that can be checked, and checks it when its name is the one on the button, case
    // ignored. caption is captured by reference, which holds because the lambda does not leave
    // this method.
    auto ligne = [menu, &caption](const QString& texte, const QString& tag) {
        QAction* a = menu->addAction(Commun::TexteMenu(texte));
        a->setData(tag);
        a->setCheckable(true);
        a->setChecked(texte.compare(caption, Qt::CaseInsensitive) == 0);
    };
    ligne(lsCommuns::kDefaut(), kTagDefaut);
    menu->addSeparator();
    for (const QString& nom : std::as_const(ListeThemes))
        ligne(nom, QString());
    menu->addSeparator();
    // The two commands are not checkable, as they name no template.
    menu->addAction(lsCommuns::kEnregistrerCeModele())->setData(kTagEnregistrer);
    menu->addSeparator();
    menu->addAction(lsCommuns::kGererLesModeles())->setData(kTagGerer);
}

void WJaquette::ChoixMenuThemes(const QString& tag, const QString& nom) {
    // The question comes before anything is replaced. The save command is left out, since it is
    // about to save the same settings itself.
    if (tag != kTagEnregistrer && ModificationEnCours && services_.demanderEnregistrement()) {
        // Changes whose save failed are not thrown away by the next settings; a cancelled save lets them go.
        bool echec = false;
        // After a failed save the choice made in the menu is dropped: settings, name and button
        // stay as they were.
        if (!EnregistrerReglages(NomModele, &echec) && echec)
            return;
    }
    QPushButton* bouton = C<QPushButton>(n("PMThemes"));
    if (tag == kTagDefaut) {
        InitDefaut();
        NomModele = lsCommuns::kDefaut();
    } else if (tag == kTagEnregistrer) {
        // An empty name makes EnregistrerReglages() ask for one even when a template is in force.
        // After a cancel or a failure NouveauModele is empty, and the template in force keeps its
        // name.
        EnregistrerReglages(QString());
        if (!NouveauModele.isEmpty()) {
            InitMenuThemes();
            NomModele = NouveauModele;
        }
    } else if (tag == kTagGerer) {
        if (services_.gererModeles)
            services_.gererModeles();
        // The templates may have changed there, the one in force included, so the list is read
        // again and the window goes back to the defaults.
        InitMenuThemes();
        InitDefaut();
        NomModele = lsCommuns::kDefaut();
    } else {
        // The name is taken even if the file then cannot be read: the button shows it, and a later
        // save goes to that file once a copy of it has been kept.
        NomModele = nom;
        LireReglages(ModeleJaquette::Fichier(services_.dossierModeles, NomModele));
    }
    // RemplirMenuThemes() finds the line to check from this text, so it must follow NomModele.
    bouton->setText(Commun::TexteMenu(NomModele));
}

void WJaquette::InitDefaut() {
    // Raised for the whole filling, so that the changes below end in one draw.
    bLectureReglages = true;
    C<QWidget>(n("Canvas1"))->hide();
    C<QWidget>(n("ProgressWheel1"))->show();
    // First, as in AppliquerReglages(): formatChoisi() may change the logo boxes, and the defaults
    // set below must come after it.
    SelectionnerFormat(FormatJaquette::DVD);
    for (const char* nom : {"CBRectoTitreVF", "CBRectoTitreVO", "CBRectoGenre"})
        C<QCheckBox>(n(nom))->setChecked(true);
    C<QSlider>(n("SliderEchelle"))->setValue(70);
    C<QComboBox>(n("PMTranchePolice"))->setCurrentIndex(0);
    C<QComboBox>(n("PMTrancheTaillePolice"))->setCurrentIndex(0);
    for (const char* nom : {"CBTrancheInverserTitre", "CBTrancheTitreGras", "CBTrancheTitreItalique",
                            "CBTrancheLogoInverser", "CBTrancheAfficherReference"})
        C<QCheckBox>(n(nom))->setChecked(false);
    for (const char* nom : {"CBTrancheAfficherGenre", "CBTrancheAfficherVignette", "CBTrancheAfficherLogo"})
        C<QCheckBox>(n(nom))->setChecked(true);
    for (const char* nom :
         {"RBTrancheGenreBas", "RBTrancheVignetteHaut", "RBTrancheLogoBas", "RBTrancheReferenceBas"})
        C<QRadioButton>(n(nom))->setChecked(true);
    CouleurFondVerso = CouleurFondTranche = CouleurFondRecto = QColor(255, 255, 255);
    CouleurTexteVerso = CouleurTexteTranche = CouleurTexteRecto = QColor(0, 0, 0);
    C<QCheckBox>(n("CBCopieCouleurs"))->setChecked(true);
    // The new colours show once the swatches have painted again; assigning the members repaints
    // nothing.
    C<QWidget>(n("PCouleurs"))->update();
    for (QWidget* w : C<QWidget>(n("PCouleurs"))->findChildren<Nuancier*>())
        w->update();
    // The last row tagged "Arial" in any case; none keeps the row in place.
    QComboBox* fonte = C<QComboBox>(n("PMGeneralFonte"));
    for (int i = fonte->count() - 1; i >= 0; --i) {
        if (fonte->itemData(i).toString().compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
            fonte->setCurrentIndex(i);
            break;
        }
    }
    // Row 1 is "Normale": this menu has no separator, unlike that of the spine, whose row 0 set
    // above means the same size as the cover.
    C<QComboBox>(n("PMGeneralTaillePolice"))->setCurrentIndex(1);
    C<QRadioButton>(n("RBGeneralLogoDVD"))->setChecked(true);
    // The back's options.
    C<QCheckBox>(n("CBVersoLogo"))->setChecked(true);
    C<QCheckBox>(n("CBVersoTitreOriginal"))->setChecked(true);
    for (const char* nom : {"CBVersoBonus", "CBVersoCommentaires", "CBVersoReferenceCD"})
        C<QCheckBox>(n(nom))->setChecked(false);
    // Lowered after the last control is set and before the draw. The mark of a change goes too, as
    // the defaults hold nothing of the user's to save.
    bLectureReglages = false;
    ModificationEnCours = false;
    C<QWidget>(n("ProgressWheel1"))->hide();
    DessineJaquette();
    C<QWidget>(n("Canvas1"))->show();
    // The custom sizes go back to their defaults with the rest, and the summary is written anew to
    // match them.
    Perso = TaillesPerso();
    AfficheValeursPerso();
}

// The counterpart of AppliquerReglages(): gathers in one value what the drawing, the saving and
// the printing work from. The controls are read at each call, so a call made after a change sees
// it.
CoverSettings WJaquette::Reglages() const {
    CoverSettings r;
    r.format = FormatChoisi();
    r.perso = Perso;
    r.titre = C<QLineEdit>(n("EFTitre"))->text();
    r.titreVO = C<QLineEdit>(n("EFTitreVO"))->text();
    r.police = C<QComboBox>(n("PMGeneralFonte"))->currentText();
    // With no row selected the index is -1, which gives no size instead of being cast to one.
    const int taille = C<QComboBox>(n("PMGeneralTaillePolice"))->currentIndex();
    r.taille = taille >= 0 && taille <= 2 ? std::optional<TailleTexte>(static_cast<TailleTexte>(taille))
                                          : std::nullopt;
    // DVD is the answer when none of the three other buttons is checked.
    r.logo = C<QRadioButton>(n("RBGeneralLogoDivx"))->isChecked()   ? LogoJaquette::Divx
             : C<QRadioButton>(n("RBGeneralLogoNero"))->isChecked() ? LogoJaquette::Nero
             : C<QRadioButton>(n("RBGeneralLogoBR"))->isChecked()   ? LogoJaquette::BluRay
                                                                    : LogoJaquette::DVD;
    r.fondVerso = CouleurFondVerso;
    r.texteVerso = CouleurTexteVerso;
    r.fondTranche = CouleurFondTranche;
    r.texteTranche = CouleurTexteTranche;
    r.fondRecto = CouleurFondRecto;
    r.texteRecto = CouleurTexteRecto;
    r.copieCouleurs = C<QCheckBox>(n("CBCopieCouleurs"))->isChecked();
    auto coche = [this](const char* nom) { return C<QCheckBox>(n(nom))->isChecked(); };
    auto radio = [this](const char* nom) { return C<QRadioButton>(n(nom))->isChecked(); };
    r.versoLogo = coche("CBVersoLogo");
    r.versoTitreVO = coche("CBVersoTitreOriginal");
    r.versoBonus = coche("CBVersoBonus");
    r.versoCommentaires = coche("CBVersoCommentaires");
    r.versoReference = coche("CBVersoReferenceCD");
    r.lignesSynopsis = LignesVerso::Valeur(C<QLineEdit>(n("EFLongueurSynopsis"))->text());
    r.lignesBonus = LignesVerso::Valeur(C<QLineEdit>(n("EFLongueurBonus"))->text());
    r.lignesCommentaires = LignesVerso::Valeur(C<QLineEdit>(n("EFLongueurCommentaires"))->text());
    r.saisieLibre = C<QLineEdit>(n("EFSaisieLibre"))->text();
    const QComboBox* policeTranche = C<QComboBox>(n("PMTranchePolice"));
    // Rows 0 and 1 are the line for the cover's own font and the separator; both give an empty
    // name, which AppliquerReglages() turns back into row 0.
    r.policeTranche = policeTranche->currentIndex() > 1 ? policeTranche->currentText() : QString();
    const int tailleTranche = C<QComboBox>(n("PMTrancheTaillePolice"))->currentIndex();
    // Row 4 gives value 2, "Plus grande"; row 0, or -1 before any choice, gives none.
    r.tailleTranche = tailleTranche > 1
                          ? std::optional<TailleTexte>(static_cast<TailleTexte>(tailleTranche - 2))
                          : std::nullopt;
    r.trancheInverserTitre = coche("CBTrancheInverserTitre");
    r.trancheGras = coche("CBTrancheTitreGras");
    r.trancheItalique = coche("CBTrancheTitreItalique");
    r.trancheGenre = coche("CBTrancheAfficherGenre");
    r.trancheGenreHaut = radio("RBTrancheGenreHaut");
    r.trancheReference = coche("CBTrancheAfficherReference");
    r.trancheReferenceHaut = radio("RBTrancheReferenceHaut");
    r.trancheVignette = coche("CBTrancheAfficherVignette");
    r.trancheVignetteHaut = radio("RBTrancheVignetteHaut");
    r.trancheLogo = coche("CBTrancheAfficherLogo");
    r.trancheLogoHaut = radio("RBTrancheLogoHaut");
    r.trancheLogoInverse = coche("CBTrancheLogoInverser");
    r.rectoTitreVF = coche("CBRectoTitreVF");
    r.rectoTitreVO = coche("CBRectoTitreVO");
    r.rectoGenre = coche("CBRectoGenre");
    r.tailleAffiche = C<QSlider>(n("SliderEchelle"))->value();
    return r;
}

// Colours --------------------------------------------------------------------------------------------

QColor& WJaquette::couleur(const QString& nom) {
    // Returns the member itself, so that the caller can assign to it. The names are those of the
    // swatches, and one that matches none of the five tests gives the front's text colour.
    if (nom == QLatin1String("CCouleurFondVerso"))
        return CouleurFondVerso;
    if (nom == QLatin1String("CCouleurTexteVerso"))
        return CouleurTexteVerso;
    if (nom == QLatin1String("CCouleurFondTranche"))
        return CouleurFondTranche;
    if (nom == QLatin1String("CCouleurTexteTranche"))
        return CouleurTexteTranche;
    if (nom == QLatin1String("CCouleurFondRecto"))
        return CouleurFondRecto;
    return CouleurTexteRecto;
}

void WJaquette::choisirCouleur(const char* nuancier) {
    const QString nom = n(nuancier);
    // The dialog starts from the present colour, and without an answer nothing changes.
    const std::optional<QColor> choisie =
        services_.choisirCouleur(couleur(nom), lsCommuns::kSelectionCouleur());
    if (!choisie)
        return;
    couleur(nom) = *choisie;
    C<QWidget>(nom)->update();
    ModificationEnCours = true;
    // With the box checked, a text colour chosen for the spine goes to CCouleurTexteRecto and
    // CCouleurTexteVerso as well, while the three background colours stay as they are.
    if (C<QCheckBox>(n("CBCopieCouleurs"))->isChecked()) {
        // The same role on the other faces, front, spine, back, skipping the clicked one.
        const bool fond = nom.startsWith(QLatin1String("CCouleurFond"));
        for (const char* face : {"Recto", "Tranche", "Verso"}) {
            const QString autre =
                (fond ? QStringLiteral("CCouleurFond") : QStringLiteral("CCouleurTexte")) + n(face);
            if (autre == nom)
                continue;
            couleur(autre) = *choisie;
            C<QWidget>(autre)->update();
        }
    }
    // One draw, after the last of up to three colours is set.
    DessineJaquette();
}

// Drawing and printing -------------------------------------------------------------------------------

void WJaquette::DessineJaquette() {
    // Nothing is drawn while controls are filled in bulk, before a picture exists, or without a
    // film. The methods that raise the flag for a bulk change draw once themselves after lowering
    // it.
    if (bLectureReglages || jaquette.isNull() || !tempFilm)
        return;
    // peindreApercu() paints nothing while this is lowered, so a half-drawn picture is not shown.
    RafraichirFenetre = false;
    // Draws and measures in one go: m holds the number of lines that each of the three texts can
    // take. The leading "::" calls the free function and not this method again.
    const MesuresVerso m =
        ::DessineJaquette(jaquette, geometrie, Reglages(), *tempFilm, Echelle, &cacheDessin);
    ++dessins;
    struct Compte {
        const char* champ;
        qint64 ancienne;
        qint64 limite;
    };
    // Built before the limits are replaced below, as the comparison needs the old ones beside the
    // new. The new limits are in turn stored before the fields change, since setText() has the
    // count checked against them.
    const Compte comptes[] = {{"EFLongueurSynopsis", Hauteur_Synopsis, m.synopsis},
                              {"EFLongueurBonus", Hauteur_Bonus, m.bonus},
                              {"EFLongueurCommentaires", Hauteur_Commentaires, m.commentaires}};
    Hauteur_Synopsis = m.synopsis;
    Hauteur_Bonus = m.bonus;
    Hauteur_Commentaires = m.commentaires;
    // A count above what its text takes comes down to it; one at its old limit stands for every line and
    // follows the new one (a bigger size, a narrower back).
    bool compteChange = false;
    for (const Compte& c : comptes) {
        QLineEdit* e = C<QLineEdit>(n(c.champ));
        const qint64 v = LignesVerso::Valeur(e->text());
        // When the limit goes from 20 to 25, a count of 20 becomes 25 and one of 12 stays. When it
        // goes from 20 to 9, both become 9.
        if (v != c.limite && (v > c.limite || v == c.ancienne)) {
            e->setText(QString::number(c.limite));
            // Noted here and acted on after the loop, so that three changed counts cost one more
            // draw and not three.
            compteChange = true;
        }
    }
    // The picture was drawn with the old counts: drawn again with the new ones, as the print draws it.
    if (compteChange)
        ::DessineJaquette(jaquette, geometrie, Reglages(), *tempFilm, Echelle, &cacheDessin);
    RafraichirFenetre = true;
    // update() leaves the painting to the event loop, which then finds RafraichirFenetre raised
    // again.
    C<QWidget>(n("Canvas1"))->update();
}

void WJaquette::peindreApercu(QPainter& p, const QSize& taille) const {
    if (!RafraichirFenetre || jaquette.isNull())
        return;
    p.fillRect(QRect(QPoint(), taille), Qt::white);
    // The cover fitted in the canvas, proportions kept, from its top left corner.
    const QSize ajustee = jaquette.size().scaled(taille, Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(), ajustee), jaquette);
}

// A cover larger than the page's printable area is printed at its true size all the same, and cut, once the
// user has said so; Return keeps it from the printer.
bool WJaquette::imprimerSurLaPage(const QPrinter& imprimante, const GeometrieJaquette& g) {
    // g is the geometry at print scale, cut to whole pixels exactly as the picture to be printed
    // will be.
    const std::optional<JaquetteHorsPage> hors =
        JaquetteDepasseLaPage(imprimante, QSize(static_cast<int>(g.largeur), static_cast<int>(g.hauteur)));
    if (!hors)
        return true;
    // Rounded to two decimals, then written with the user's decimal separator.
    const auto mm = [this](double v) {
        return Commun::ConversionDecimale(QString::number(v, 'f', 2), QStringLiteral("SQL2UI"),
                                          services_.separateur);
    };
    QMessageBox m(QMessageBox::Warning, QString(),
                  lsImpression::kJaquettePlusGrandeQueLaPage().arg(
                      mm(hors->jaquette.width()), mm(hors->jaquette.height()), mm(hors->zone.width()),
                      mm(hors->zone.height())),
                  QMessageBox::NoButton, this);
    m.setObjectName(QStringLiteral("QuestionJaquetteHorsPage"));
    m.setInformativeText(lsImpression::kImprimerLaJaquetteQuandMeme());
    QPushButton* annuler = m.addButton(lsCommuns::kAnnuler(), QMessageBox::RejectRole);
    QPushButton* imprimer = m.addButton(lsImpression::kImprimerQuandMeme(), QMessageBox::AcceptRole);
    annuler->setObjectName(QStringLiteral("PBAnnuler"));
    imprimer->setObjectName(QStringLiteral("PBImprimerQuandMeme"));
    m.setDefaultButton(annuler);
    // Escape and the closing of the box count as a refusal too.
    m.setEscapeButton(annuler);
    m.exec();
    return m.clickedButton() == imprimer;
}

void WJaquette::PBImprimer_Action() {
    QPrinter imprimante(QPrinter::HighResolution);
    // Set before the dialogs, so that they open on landscape; the user can still change it there.
    imprimante.setPageOrientation(QPageLayout::Landscape);
    // Printing draws into a picture of its own at print resolution; the preview keeps its scale.
    const GeometrieJaquette g = CalculerGeometrie(FormatChoisi(), Perso, 1);
    // The order matters: the paper is chosen in the dialogs, and the cover can be compared with
    // the page after that. A refusal at either step prints nothing.
    if (services_.dialoguesImpression(imprimante) && tempFilm && imprimerSurLaPage(imprimante, g)) {
        // The preview paints nothing while the printing and its messages last; the flag is raised
        // again below whether the picture could be made or not.
        RafraichirFenetre = false;
        QImage image(static_cast<int>(g.largeur), static_cast<int>(g.hauteur), QImage::Format_RGB32);
        if (image.isNull()) {
            // Nothing is printed: the printer is not even started.
            Commun::AlertBox(lsCommuns::kPlusDeMemoire(), nullptr);
        } else {
            image.fill(Qt::white);
            // A count at its limit in the preview prints every line: the text wraps otherwise on paper.
            CoverSettings r = Reglages();
            // The limits compared here are the preview's, left by its last draw; the print has its
            // own line breaks and does not change them. The draw below is given no cacheDessin, so
            // what the preview keeps there is not touched.
            r.lignesSynopsis = LignesVerso::AUneAutreEchelle(r.lignesSynopsis, Hauteur_Synopsis);
            r.lignesBonus = LignesVerso::AUneAutreEchelle(r.lignesBonus, Hauteur_Bonus);
            r.lignesCommentaires = LignesVerso::AUneAutreEchelle(r.lignesCommentaires, Hauteur_Commentaires);
            ::DessineJaquette(image, g, r, *tempFilm, 1);
            QString cause;
            if (!ImprimerJaquette(imprimante, image, &cause))
                services_.erreur(lsCommuns::kErreurEcritureFichier(),
                                 ImpressionImpossible(imprimante, cause));
        }
        RafraichirFenetre = true;
    }
    // Reached whether or not anything was printed, a cancelled dialog included; the preview is
    // drawn again in its own picture.
    DessineJaquette();
}

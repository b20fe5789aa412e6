/*
 * Shows a publishing run and lets the user steer it: a ClientPublication does the work, and its
 * signals fill the message list, the progress bar, the button states and the site address. Ouvrir
 * completes the services, creates the window and calls Event_Open, which gives the client its
 * search, then starts publishing by timer when the profile has a site address or runs the settings
 * wizard when it has none. The row kept in indiceLibrairie decides, through rechercheChoisie,
 * which films are published.
 */
#include "publication/gui/WPublier.h"
#include "controls/gui/AjustementEcran.h"
#include "core/TexteMenu.h"
#include "core/gui/CouleursLisibles.h"
#include "core/gui/EchelleFormulaires.h"

#include "controls/gui/LiaisonEtiquettes.h"
#include "controls/gui/PBRechercheLibrairie.h"
#include "core/gui/AlertBox.h"
#include "core/lsCommuns.h"
#include "core/lsMenus.h"
#include "hote/Fenetres.h"
#include "hote/HotePrincipal.h"
#include "mainwindow/VuesFixes.h"
#include "mainwindow/lsPublication.h"
#include "prefs/ReglagesPreferences.h"
#include "publication/ClientPublication.h"
#include "publication/TextesReglagesPublication.h"
#include "publication/gui/mrtLBProcessing.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <utility>

namespace {
// The design's size, and the least height the window may take.
constexpr int kLargeur = 978;
constexpr int kHauteur = 572;
constexpr int kHauteurMini = 450;

ReglagesProfil& reglagesOuProgramme(ReglagesProfil* r) {
    // One fallback object serves every window and lives until the program ends, so a reference to
    // it stays good; a reference to *r is good only while the caller's settings exist.
    static ReglagesPreferences programme;
    return r ? *r : programme;
}
} // namespace

WPublier::WPublier(Services services, QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("WPublier"));
    setWindowTitle(lsMenus::kMenuPublier());
    formulaire_.Dimensionner({kLargeur, kHauteur}, true, {kLargeur, kHauteurMini});
    // The services parameter has been moved from, so only services_ may be read here.
    // CreateControls must follow before the connections below, which need the controls as
    // receivers.
    client_ =
        std::make_unique<ClientPublication>(reglagesOuProgramme(services_.reglages), services_.connexion);
    CreateControls();

    ClientPublication* c = client_.get();
    connect(c, &ClientPublication::Ligne, this,
            [this](int type, const QString& t) { LBProcess()->AddLine(type, t); });
    connect(c, &ClientPublication::ProgressionVisible, PBTraitement(), &QWidget::setVisible);
    connect(c, &ClientPublication::Progression, this, [this](int valeur, int maximum) {
        // The maximum goes first because QProgressBar ignores a value outside its range: with a
        // maximum of 10 left from before, 15 of 20 would be dropped if the value came first.
        PBTraitement()->setMaximum(maximum);
        PBTraitement()->setValue(valeur);
    });
    connect(c, &ClientPublication::ModifierReglagesActif, PBModifierReglages(), &QWidget::setEnabled);
    connect(c, &ClientPublication::PublierActif, PBPublier(), &QWidget::setEnabled);
    connect(c, &ClientPublication::BoutonsActifs, this, &WPublier::activerBoutons);
    connect(c, &ClientPublication::AdresseSite, STPubURLSite(), &QLabel::setText);
    connect(c, &ClientPublication::ErreurJSON, this, [this](const QString& m) {
        if (services_.alerte)
            services_.alerte(nullptr, m);
        else
            Commun::AlertBox(m);
    });
    connect(c, &ClientPublication::Termine, this, [this] {
        // The caption is also the state: PBPublier_Action reads it, and from now on a click closes
        // the window instead of publishing.
        PBPublier()->setText(lsCommuns::kFermer());
        PBPublier()->setEnabled(true);
    });
    timerLancement_.setInterval(100);
    timerLancement_.setSingleShot(true);
    connect(&timerLancement_, &QTimer::timeout, this, &WPublier::lancePublication);
}

WPublier::~WPublier() = default;

void WPublier::CreateControls() {
    FormulaireFixe& f = formulaire_;
    f.Ajouter(new mrtLBProcessing(this), QStringLiteral("LBProcess"), QRect(20, 20, 938, 392));
    auto* options = f.Ajouter(new QGroupBox(lsPublication::kOptionsDePublication(), this),
                              QStringLiteral("GBOptions"), QRect(20, 420, 600, 98));
    QLabel* publierQuoi = f.Etiquette(options, QStringLiteral("STPublier"), lsMenus::kMenuPublier(),
                                      {34, 444, 70, 20}, Qt::AlignRight);
    publierQuoi->setEnabled(false);
    auto* recherche = f.Ajouter(new PBRechercheLibrairie(options, services_.sources),
                                QStringLiteral("PBRecherche"), QRect(112, 442, 220, 22));
    // The films to publish: the view the button shows.
    NommerChamp(publierQuoi, recherche);
    recherche->setEnabled(false);
    f.CaseACocher(options, QStringLiteral("CBForcerMAJ"), lsPublication::kForcerLaMiseAJour(), false,
                  {352, 443, 250, 20})
        ->setEnabled(false);
    auto* aide = f.Etiquette(options, QStringLiteral("STAideAdresseServeur"), lsPublication::kAideForcerMAJ(),
                             {34, 472, 570, 36}, Qt::AlignLeft | Qt::AlignTop);
    aide->setWordWrap(true);
    CouleursLisibles::Texte(aide, QColor(0x8b, 0x8b, 0x8b));
    f.Etiquette(this, QStringLiteral("STSitePublication"), TextesReglagesPublication::kURLSiteDePublication(),
                {640, 424, 120, 20}, Qt::AlignRight)
        ->setEnabled(false);
    CouleursLisibles::Texte(f.Etiquette(this, QStringLiteral("STPubURLSite"), QString(), {768, 424, 190, 20}),
                            QColor(15, 127, 254));
    auto* barre = f.Ajouter(new QProgressBar(this), QStringLiteral("PBTraitement"), QRect(640, 460, 318, 16));
    // A range of 0 to 0 makes Qt show a busy indicator until a Progression signal brings a
    // maximum.
    barre->setRange(0, 0);
    barre->setValue(0);
    barre->setTextVisible(false);
    barre->hide();
    auto* annuler = f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kAnnuler(), {640, 532, 100, 22});
    auto* modifier = f.Bouton(this, QStringLiteral("PBModifierReglages"),
                              lsPublication::kModifierLesReglages(), {20, 532, 180, 22});
    modifier->setEnabled(false);
    auto* publier = f.Bouton(this, QStringLiteral("PBPublier"), lsMenus::kMenuPublier(), {858, 532, 100, 22});
    publier->setDefault(true);
    publier->setEnabled(false);

    connect(publier, &QPushButton::clicked, this, &WPublier::PBPublier_Action);
    connect(annuler, &QPushButton::clicked, this, &WPublier::PBAnnuler_Action);
    connect(modifier, &QPushButton::clicked, this, &WPublier::PBModifierReglages_Action);
    connect(CBForcerMAJ(), &QCheckBox::clicked, this, &WPublier::CBForcerMAJ_Action);
    connect(recherche, &PBRechercheLibrairie::Open, this, &WPublier::PBRecherche_Open);
    connect(recherche, &PBRechercheLibrairie::Popup, this, &WPublier::PBRecherche_Popup);
    formulaire_.DeclarerPied({annuler, modifier, publier});
    f.AjusterLegendes();
    // Design places are kept so that resizeEvent computes from them each time and repeated resizes
    // do not drift. The group box's contents are left out because they move with it, the three
    // buttons because they are the declared foot.
    for (QWidget* w : std::initializer_list<QWidget*>{GBOptions(), STSitePublication(), STPubURLSite(),
                                                      PBTraitement(), LBProcess()})
        placesDessin_.insert(w, f.Place(w));
}

void WPublier::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The list takes the height the window has above or below its design's, the controls under it keep their
    // distance to the bottom; the foot follows the bottom edge by itself.
    const int hauteur = std::max(qRound(height() / EchelleFormulaires::Facteur()), kHauteurMini);
    // Reckoned in design units, the window's pixels divided by the scale: at a scale of 1, a
    // height of 700 gives a delta of 128, and the least height of 450 gives -122.
    const int delta = hauteur - kHauteur;
    formulaire_.Dimensionner({kLargeur, hauteur}, true, {kLargeur, kHauteurMini});
    // With a delta of 128 the list grows from 392 to 520 and the options box moves down from 420
    // to 548; with -122 the list shrinks to 270 and the box moves up to 298. The max keeps the
    // list at least 100 high.
    for (auto p = placesDessin_.cbegin(); p != placesDessin_.cend(); ++p)
        formulaire_.Deplacer(p.key(), p.key() == LBProcess()
                                          ? p.value().adjusted(0, 0, 0, std::max(100 - p->height(), delta))
                                          : p.value().translated(0, delta));
}

void WPublier::Ouvrir(HotePrincipal& hote, DemandeFenetre& demande, Services services) {
    const ContexteFenetre& contexte = demande.Contexte();
    // Only gaps are filled, so what the caller set wins over the context; a connection counts as
    // missing when its type is empty.
    if (!services.reglages)
        services.reglages = contexte.reglages;
    if (!services.assistant.magasin)
        services.assistant.magasin = contexte.profils;
    if (services.connexion.type.isEmpty())
        services.connexion = contexte.Connexion();
    auto* fenetre = new WPublier(std::move(services), hote.FenetreHote());
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setWindowModality(Qt::WindowModal);
    // Runs before show, so the wizard can come up while this window is still out of sight; the
    // window appears once the wizard has closed, even when it was cancelled.
    fenetre->Event_Open();
    fenetre->show();
}

std::shared_ptr<mrtDBSearch> WPublier::rechercheChoisie() const {
    // Falls through to the fixed view both when no service is given and when the service returns
    // no search for this row.
    if (services_.rechercheLigne)
        if (auto r = services_.rechercheLigne(indiceLibrairie))
            return r;
    // "All my movies", with the films taken out when the profile shows them.
    const ReglagesProfil& r = reglagesOuProgramme(services_.reglages);
    return RechercheVueFixe(
        1, r.ValeurProfil(QStringLiteral("preferences_generales/afficher_sorties")).toBool(), 0);
}

// Returns true when the wizard was completed. The hooks are set on a copy, so services_ stays as
// it was, and they may capture this because the modal run ends before the method returns. The
// wizard opens over the parent, as Event_Open has hidden this window.
bool WPublier::lancerAssistant() {
    WAssistantPublication::Services s = services_.assistant;
    s.ligne = [this](int type, const QString& t) { LBProcess()->AddLine(type, t); };
    s.lancerPublication = [this] { lancePublication(); };
    QString modele = reglagesOuProgramme(services_.reglages)
                         .ValeurProfil(QStringLiteral("publication/modele_site"))
                         .toString();
    return !WAssistantPublication::Lancer(std::move(s), parentWidget(), true, modele, QString()).abandon;
}

void WPublier::Event_Open() {
    PBRecherche()->Ouvrir();
    client_->DefinirRecherche(rechercheChoisie());
    const QString adresse = reglagesOuProgramme(services_.reglages)
                                .ValeurProfil(QStringLiteral("publication/url_site_publication"))
                                .toString();
    if (!adresse.isEmpty()) {
        // The timer fires only from the event loop, 100 ms on, so Ouvrir can show the window
        // before publishing begins.
        timerLancement_.start();
        return;
    }
    PBModifierReglages()->setEnabled(true);
    hide();
    // A completed wizard has started publishing itself: the timer would start a second run.
    if (!lancerAssistant())
        LBProcess()->AddLine(4, lsPublication::kAucunFichierGenere());
}

void WPublier::lancePublication() {
    client_->lancePublication();
}

// Publish is left out because it has its own PublierActif signal, and Cancel because it stays
// usable during a run.
void WPublier::activerBoutons(bool actifs) {
    STPublier()->setEnabled(actifs);
    PBRecherche()->setEnabled(actifs);
    CBForcerMAJ()->setEnabled(actifs);
    PBModifierReglages()->setEnabled(actifs);
}

void WPublier::PBPublier_Action() {
    // The same button publishes and, once the Termine signal has relabelled it, closes. The
    // shortcut mark is removed first, as an ampersand in the text would defeat the comparison.
    if (Commun::TexteSansMarque(PBPublier()->text()) == lsCommuns::kFermer()) {
        QDialog::accept();
        return;
    }
    client_->Publier();
}

void WPublier::CBForcerMAJ_Action() {
    client_->ForcerMiseAJour(CBForcerMAJ()->isChecked());
}

void WPublier::PBRecherche_Open() {
    PBRecherche()->DefinirNom(lsCommuns::kTousMesFilms());
    PBRecherche()->indiceLibrairie = 1;
    const QString defaut = reglagesOuProgramme(services_.reglages)
                               .ValeurProfil(QStringLiteral("publication/liste_defaut"))
                               .toString();
    // Only the rows the preferences offer, named as they name them: the fixed views, then the saved
    // searches; never a heading or "Last search", whatever a saved search is called.
    if (const SourceListe* s = services_.sources; s && !defaut.isEmpty()) {
        for (int l = 1; l < s->NombreLignes(); ++l) {
            // Keeps the rows before the first index and after the second: if they are 6 and 7,
            // rows 1 to 5 and from 8 on may match. The first match ends the loop, letter case
            // ignored; with no match the choice stays on row 1.
            const bool proposee = l < s->IndiceDerniereRecherche() || l > s->IndiceRecherche();
            if (proposee && s->TexteLigne(l).compare(defaut, Qt::CaseInsensitive) == 0) {
                PBRecherche()->DefinirNom(s->TexteLigne(l));
                PBRecherche()->indiceLibrairie = l;
                break;
            }
        }
    }
    indiceLibrairie = int(PBRecherche()->indiceLibrairie);
}

void WPublier::PBRecherche_Popup() {
    LBProcess()->AddLine(3, lsMenus::kMenuPublier() + u' ' + PBRecherche()->Nom());
    // The row is copied before rechercheChoisie reads it, and the client gets the new search
    // before compareDB, which would otherwise work with the earlier choice.
    indiceLibrairie = int(PBRecherche()->indiceLibrairie);
    client_->DefinirRecherche(rechercheChoisie());
    client_->compareDB(CBForcerMAJ()->isChecked());
}

void WPublier::PBAnnuler_Action() {
    // The client is stopped first, since closing a window made by Ouvrir deletes it and the client
    // with it.
    client_->Arreter();
    // Not close(): a close event comes back here through reject(), and a nested close is refused.
    QDialog::reject();
}

// Escape and a window close arrive here, so they stop the client as the Cancel button does.
// PBAnnuler_Action calls the base class's reject explicitly, which keeps the two from calling each
// other without end.
void WPublier::reject() {
    PBAnnuler_Action();
}

void WPublier::PBModifierReglages_Action() {
    if (!lancerAssistant()) {
        LBProcess()->AddLine(4, lsPublication::kAucunFichierGenere());
        PBModifierReglages()->setEnabled(true);
        return;
    }
    // The completed wizard has stored new settings, so the address is read again from the profile.
    STPubURLSite()->setText(ClientPublication::AdresseAffichee(
        reglagesOuProgramme(services_.reglages)
            .ValeurProfil(QStringLiteral("publication/url_site_publication"))
            .toString()));
}

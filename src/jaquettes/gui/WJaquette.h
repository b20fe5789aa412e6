#pragma once

#include "controls/gui/FormulaireFixe.h"
#include "jaquettes/CoverSettings.h"
#include "jaquettes/DessinJaquette.h"
#include "jaquettes/GeometrieJaquette.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class HotePrincipal;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QRadioButton;
class mrtDBRecord;
struct DemandeFenetre;

// The cover window: composes and prints the cover (back, spine, front) of the selected films, one at
// a time. The form holds the settings; the geometry, the settings struct and the drawings are the
// widget-free covers library's. A sheet over the main window, created anew at each opening.
class WJaquette : public QDialog {
    Q_OBJECT
public:
    // Why a film could not be read: the error dialog's title and text, and whether no film has its ID
    // (deleted meanwhile).
    struct EchecLecture {
        QString titre;
        QString detail;
        bool absent = false;
    };
    struct Services {
        // The films to walk, in list order, and how a film is read (with its poster): a record of the
        // window's own, or none with why in `echec`.
        QList<qint64> selection;
        std::function<std::shared_ptr<mrtDBRecord>(qint64 id, EchecLecture& echec)> lireFilm;
        // The profile's decimal separator and preferred template; the templates folder.
        QString separateur = QStringLiteral(",");
        QString modelePrefere;
        QString dossierModeles;
        // The main screen's available width.
        int largeurEcran = 1280;
        // The font families offered by the font menus (installed ones when empty).
        QStringList polices;
        // The system beep, the colour picker (none when cancelled), the question before closing with
        // changed settings (true: Save), the page setup and print dialogs (false when cancelled).
        std::function<void()> bip;
        std::function<std::optional<QColor>(const QColor&, const QString&)> choisirCouleur;
        std::function<bool()> demanderEnregistrement;
        std::function<bool(QPrinter&)> dialoguesImpression;
        // Templates: the name dialog (empty when cancelled), the question before a template is replaced
        // (true: Replace), the error dialog, the template manager of the preferences, the version written.
        std::function<QString(const QString& propose)> demanderNom;
        std::function<bool(const QString& nom)> confirmerEcrasement;
        std::function<void(const QString& titre, const QString& detail)> erreur;
        std::function<void()> gererModeles;
        QString version = QStringLiteral(MRT_VERSION);
    };

    WJaquette(Services services, QWidget* parent = nullptr);
    ~WJaquette() override;

    // Opens the cover window on the selected films, as a sheet over the main window.
    static void Ouvrir(HotePrincipal& hote, DemandeFenetre& demande);

    // The window's Open event: the first film, the layout for the screen, the template or the
    // defaults, the geometry and the first drawing. False when no film of the selection reads.
    bool Event_Open();

    // The control named `nom` (null when none or not a T).
    template <class T> T* C(const QString& nom) const { return formulaire_.Controle<T>(nom); }
    const FormulaireFixe& Formulaire() const { return formulaire_; }

    // The settings as the controls and the properties hold them now.
    CoverSettings Reglages() const;
    FormatJaquette FormatChoisi() const;
    void SelectionnerFormat(FormatJaquette format);

    void AfficheValeursPerso();
    void InitialiseJaquette();
    // The preview canvas at the cover's size, centred in its group.
    void placerApercu();
    void InitDefaut();
    void InitMenuThemes();
    // Reads a template file into the controls and properties, then draws once; an unreadable file
    // changes nothing, shows the error dialog and gives false.
    bool LireReglages(const QString& fichier);
    // Puts settings into the controls and properties, each change running its handler.
    void AppliquerReglages(const CoverSettings& reglages);
    // The template menu of its button, filled as it opens, and what each of its rows does: a fixed row by
    // its tag ("Défaut", "Enregistrer ce modèle", "Gérer les modèles"), a saved template by its name.
    void RemplirMenuThemes(QMenu* menu) const;
    void ChoixMenuThemes(const QString& tag, const QString& nom);
    void RemplirJaquette(const mrtDBRecord& film);
    void DessineJaquette();
    // Saves the settings as the template `nom`, asking for a name when it is empty or "Default"; false
    // when nothing was written (cancelled, declined or failed), with `echec` set when it failed (the error
    // shown).
    bool EnregistrerReglages(const QString& nom, bool* echec = nullptr);

    // The buttons' handlers.
    void PBImprimer_Action();
    void PBJaquetteSuivante_Action();
    void PBJaquettePrecedente_Action();
    void PBModifierPerso_Action();

    // The window's properties.
    std::shared_ptr<mrtDBRecord> tempFilm;
    int indiceSelection = 0;
    QString NomModele;
    QString NouveauModele;
    // The template file the last read could not take, and why when it says more: kept aside before a save
    // replaces it.
    QString modeleIllisible_;
    QString pourquoiIllisible_;
    QStringList ListeThemes;
    QImage jaquette;
    GeometrieJaquette geometrie;
    double Echelle = 2.4;
    double EchelleApercu = 4.8;
    QColor CouleurTexteVerso{0, 0, 0};
    QColor CouleurFondVerso{0, 0, 0};
    QColor CouleurTexteTranche{0, 0, 0};
    QColor CouleurFondTranche{0, 0, 0};
    QColor CouleurTexteRecto{0, 0, 0};
    QColor CouleurFondRecto{0, 0, 0};
    TaillesPerso Perso;
    bool bLectureReglages = false;
    bool ModificationEnCours = false;
    bool RafraichirFenetre = false;
    qint64 Hauteur_Synopsis = 9999;
    qint64 Hauteur_Bonus = 0;
    qint64 Hauteur_Commentaires = 0;
    // Number of drawing cycles run (what tests and benchmarks count).
    int dessins = 0;
    // The film's poster as the drawings scaled it, kept from one drawing to the next.
    CacheDessin cacheDessin;

protected:
    void done(int resultat) override;

private:
    friend class WJaquettePerso;
    void CreateControls();
    void creerCadre();
    void creerFormats(QWidget* page);
    void creerGeneral(QWidget* page);
    void creerCouleurs(QWidget* page);
    void creerVerso(QWidget* page);
    void creerTranche(QWidget* page);
    void creerRecto(QWidget* page);
    void creerBandes(QWidget* page);
    void connecter();
    void remplirMenus();

    bool Event_CancelClose();
    void marquer();
    void formatChoisi(FormatJaquette format);
    void remettreLignes();
    void choisirCouleur(const char* nuancier);
    // Reads film `indice` of the selection into tempFilm; for one that cannot be read, false with why in
    // `echec`, and the window keeps its film.
    bool lireFilm(int indice, EchecLecture& echec);
    // From film `depart` by `pas`, the first film that reads, into tempFilm: those deleted meanwhile are
    // passed over and named in one message, another failure stops the walk and is told. -1 when none reads.
    int lirePremier(int depart, int pas);
    // The counter and the previous and next buttons for the film shown.
    void montrerPosition();
    void changerFilm(int pas);
    void bip();
    // False when the cover is larger than the page's printable area and the user did not ask to print it
    // all the same.
    bool imprimerSurLaPage(const QPrinter& imprimante, const GeometrieJaquette& g);
    void peindreApercu(class QPainter& p, const QSize& taille) const;
    QColor& couleur(const QString& nom);

    Services services_;
    FormulaireFixe formulaire_{this};
    bool ferme_ = false;
};

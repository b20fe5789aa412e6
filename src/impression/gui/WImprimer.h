#pragma once

#include "hote/Fenetres.h"
#include "impression/OptionsImpression.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>

class FormulaireFixe;
class HotePrincipal;
class PBRechercheLibrairie;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class SourceListe;
class mrtDBSearch;
class mrtTextField;
class mrtTopTitle;
namespace Impression {
class Tirage;
}

// The platform's dialogs that the print window shows; tests give their own.
class DialoguesImpression {
public:
    virtual ~DialoguesImpression() = default;
    // The page-setup dialog for `imprimante`; true when accepted.
    virtual bool FormatImpression(QPrinter& imprimante, QWidget* parent) = 0;
    // The printer dialog; true when accepted (the printer then holds the range and the copies).
    virtual bool Imprimante(QPrinter& imprimante, QWidget* parent) = 0;
    // A message with one button over `parent`.
    virtual void Alerte(const QString& message, QWidget* parent) = 0;
};

// The platform's dialogs.
class DialoguesSysteme : public DialoguesImpression {
public:
    bool FormatImpression(QPrinter& imprimante, QWidget* parent) override;
    bool Imprimante(QPrinter& imprimante, QWidget* parent) override;
    void Alerte(const QString& message, QWidget* parent) override;
};

// What the print window needs of the program besides the host's context.
struct ServicesImpression {
    DialoguesImpression* dialogues = nullptr; // none: the platform's
    // The main window's source list, and the search held by one of its rows.
    std::shared_ptr<const SourceListe> sources;
    std::function<std::shared_ptr<const mrtDBSearch>(int ligne)> rechercheLigne;
    // A value of a named list-column setting (the empty name: the default one).
    std::function<QVariant(const QString& cle, const QString& reglage)> valeurReglageListe;
    // "Marovinta 3.11.1 - " and the maker's address, at the right of the footer.
    QString ligneProduit;
};

// The print dialog: what to print (films selected in the list, a library entry, films entered since
// a date, or one of three loan lists), the layout (list, catalogue, contact sheet), two sort keys and
// a title; Print asks for a page setup, then the printer, and prints every copy.
class WImprimer : public QDialog {
    Q_OBJECT
public:
    enum class Entree { Dialogue, Selection, PretsEnCours };

    WImprimer(HotePrincipal* hote, const ContexteFenetre& contexte, ServicesImpression services,
              QWidget* parent = nullptr);
    ~WImprimer() override;

    // The opener of each entry: the dialog as it starts (not waited for), on the films selected in the
    // list, or on the current loans (both waited for).
    static RegistreFenetres::Ouvreur Ouvreur(Entree entree, std::function<ServicesImpression()> services);

    // The entries: one selection chosen (as a click does) and the library button disabled.
    void ImprimerSelection();
    void ImprimerPretsEnCours();

    // The rows from which a print shows its progress and can be stopped (copies counted): a catalogue and
    // a contact sheet read and draw a poster a row.
    static constexpr qsizetype kLignesSuiviesAffiches = 50;
    static constexpr qsizetype kLignesSuiviesListe = 5000;

    // The handlers.
    void PBImprimer_Action();
    void PBFormatImpression_Action();
    // The template and column-setting menus as they pop up, and a choice made in them (none: dismissed).
    void ConstruireMenuTheme(QMenu& menu) const;
    void ConstruireMenuColonnes(QMenu& menu) const;
    void ChoisirTheme(const QAction* choix);
    void ChoisirColonnes(const QAction* choix);

    // The dialog's choices, as the print run reads them.
    OptionsImpression Options() const;
    ReglagesImpression Reglages() const;
    bool PageChoisie() const { return imprimante_ != nullptr; }
    QString NomTheme() const { return nomTheme_; }
    QString NomColonnes() const { return nomColonnes_; }

    // Controls, by their form names.
    QWidget* Controle(const QString& nom) const;
    template <class T> T* Controle(const QString& nom) const { return qobject_cast<T*>(Controle(nom)); }

protected:
    void done(int r) override;

private:
    void CreateControls();
    // The progress of a long print, shown; none for a short one.
    std::unique_ptr<QProgressDialog> Progression(const Impression::Tirage& tirage, int copies);
    void Open();
    void appliquerSelection();
    ModelesImpression::Selection selectionChoisie() const;
    void placerBoutonMenu(QPushButton* bouton, QRadioButton* radio);
    void remplirTri(QComboBox* menu, bool ligneVide, const QString& champ);
    void remplirSens(QComboBox* menu);

    HotePrincipal* hote_;
    const ContexteFenetre& contexte_;
    ServicesImpression services_;
    std::unique_ptr<DialoguesSysteme> dialoguesSysteme_;
    DialoguesImpression* dialogues_;
    std::unique_ptr<FormulaireFixe> form_;
    std::unique_ptr<QPrinter> imprimante_;
    QString nomTheme_;
    QString nomColonnes_;

    mrtTopTitle* topTitle_ = nullptr;
    QPushButton *pbImprimer_ = nullptr, *pbAnnuler_ = nullptr, *pbFormatImpression_ = nullptr;
    QGroupBox *gbFormat_ = nullptr, *gbTri_ = nullptr, *gbSelection_ = nullptr, *gbTitre_ = nullptr;
    QRadioButton *rbListe_ = nullptr, *rbCatalogue_ = nullptr, *rbPlanche_ = nullptr;
    QStackedWidget* pagePanel_ = nullptr;
    QRadioButton *rbListeReglage_ = nullptr, *rbListeModele_ = nullptr;
    QRadioButton *rbCatalogueReference_ = nullptr, *rbCatalogueID_ = nullptr;
    QRadioButton *rbPlancheAvecTitre_ = nullptr, *rbPlancheSansTitre_ = nullptr;
    QCheckBox* cbInclureSansAffiche_ = nullptr;
    QPushButton *pbTheme_ = nullptr, *pbColonnes_ = nullptr;
    QComboBox *pmTri1_ = nullptr, *pmTri2_ = nullptr, *pmSensTri1_ = nullptr, *pmSensTri2_ = nullptr;
    QRadioButton *rbSelectionDepuisLe_ = nullptr, *rbSelectionRecherche_ = nullptr,
                 *rbSelectionListe_ = nullptr;
    QRadioButton *rbSelectionEmprunteurs_ = nullptr, *rbSelectionFilmsEmpruntes_ = nullptr,
                 *rbSelectionPretsEnCours_ = nullptr;
    mrtTextField *efDepuisLe_ = nullptr, *efTitre_ = nullptr;
    PBRechercheLibrairie* pmRecherche_ = nullptr;
};

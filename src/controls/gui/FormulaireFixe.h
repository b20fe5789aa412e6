#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// A form laid out control by control at the places its design gives, in the coordinates of its
// window (or of the widget that holds the whole form), whatever a control's parent. It keeps the
// controls by name in creation order and gives each caption the room its text needs once the form is
// built, so a larger system font or a longer translation never cuts one. The places and sizes are those of
// the design, at an interface font of EchelleFormulaires::kPointsConception points: the form multiplies them
// by EchelleFormulaires::Facteur(), and places everything again when the application's font changes.
class FormulaireFixe {
public:
    explicit FormulaireFixe(QWidget* fenetre);
    ~FormulaireFixe();
    FormulaireFixe(const FormulaireFixe&) = delete;
    FormulaireFixe& operator=(const FormulaireFixe&) = delete;

    // `controle` at `place`, named `nom` when a name is given; an invalid place leaves it where it is.
    // It takes its place at once when its parents are placed (or declare their origin), and again at
    // each Placer().
    template <class W> W* Ajouter(W* controle, const QString& nom, const QRect& place) {
        enregistrer(controle, nom, place);
        return controle;
    }
    template <class W> W* Ajouter(W* controle, const QRect& place) {
        enregistrer(controle, QString(), place);
        return controle;
    }

    // The usual controls, made and placed in one step.
    QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte, const QRect& place,
                      Qt::Alignment alignement = Qt::AlignLeft);
    QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte, const QRect& place);
    QComboBox* Menu(QWidget* parent, const QString& nom, const QStringList& lignes, const QRect& place);
    QCheckBox* CaseACocher(QWidget* parent, const QString& nom, const QString& texte, bool cochee,
                           const QRect& place);
    QRadioButton* BoutonRadio(QWidget* parent, const QString& nom, const QString& texte, const QRect& place);
    QFrame* Separateur(QWidget* parent, const QString& nom, const QRect& place);

    // A control by its name (null when none or not of that class).
    QWidget* Controle(const QString& nom) const;
    template <class T> T* Controle(const QString& nom) const { return qobject_cast<T*>(Controle(nom)); }
    // The named controls, in creation order.
    const QStringList& Noms() const { return noms_; }
    // The place given to `controle`, in the form's coordinates at the design's font (invalid when none).
    QRect Place(const QWidget* controle) const;
    // The window's fixed size, that of the design at the application's font.
    void FixerTaille(const QSize& taille);
    // Runs `rappel` each time the form has placed itself again for a new font, before its captions are
    // fitted: a window whose own code gives it another size or moves its controls (another page, a wider
    // screen) does it again there, at the new font.
    void AuChangementDePolice(std::function<void()> rappel);

    // A container whose position inside the form (in the design's coordinates) is known before it is laid
    // out (a tab page, a stacked page): its controls are placed from that origin.
    static void DeclarerOrigine(QWidget* conteneur, const QPoint& origine);
    // Declares the origin of each page of `onglets`, whose panel stands at `placePanneau` in the form:
    // a hidden tab panel lays out its pages only when shown.
    static void DeclarerOriginesOnglets(QTabWidget* onglets, const QPoint& placePanneau);
    // Tab goes from each control of `ordre` to the next.
    static void OrdreTabulation(const QList<QWidget*>& ordre);

    // Places every control again, parents first, once the window is laid out (tab and stacked pages
    // have their real places only then); hidden stacked pages take their current page's place.
    void Placer() const;
    // Gives each caption (label on one line, check box, radio button) the room its text needs: it grows
    // away from its anchored side up to the nearest control on its line or its parent's edge, then its
    // letters shrink, never below `proportionMini` of their size (nor 7 points). A caption anchored on its
    // left whose letters then come within a space of the next caption's on its line pushes that one right.
    // Call it once the form is built, and again after each Placer(). It then links each label to the field
    // it names (LierEtiquettes), so that a screen reader names the field after it.
    void AjusterLegendes(qreal proportionMini = 0.75) const;

private:
    class Suivi;
    // Everything placed, sized and fitted again for the application's font, when its factor changed.
    void suivrePolice();

    void enregistrer(QWidget* controle, const QString& nom, const QRect& place);
    void placer(QWidget* controle, const QRect& place) const;
    QPoint origine(const QWidget* parent) const;

    QWidget* fenetre_;
    QList<QPointer<QWidget>> ordre_;
    QHash<const QWidget*, QRect> places_;
    QHash<QString, QPointer<QWidget>> parNom_;
    QStringList noms_;
    QSize taille_;
    qreal facteur_;
    mutable std::optional<qreal> proportionLegendes_; // the last AjusterLegendes's
    std::function<void()> auChangement_;
    std::unique_ptr<Suivi> suivi_;
};

// The caption-fitting step of AjusterLegendes for one control; also, when asked for it, a menu (a combo box
// that cannot be typed into), for its widest item, once its items are in.
void DonnerPlaceAuTexte(QWidget* controle, qreal proportionMini = 0.75);

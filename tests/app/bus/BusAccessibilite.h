#pragma once
// What a screen reader hears, read on the accessibility bus itself (AT-SPI), as a desktop gives it: the test
// program draws on a private X server under a window manager, with a private session bus whose
// accessibility is turned on the way a desktop turns it on (the accessibility bus's IsEnabled status), both
// started before the program's Qt application. A reader process (lecteur_bus.py, through the client
// library a screen reader uses) reads the program's active window on that bus and presses its controls.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>

namespace bus {

// A wait on the reader or on the program that only the case's own bound ends (the watchdog's): a machine
// with every core busy may take many times the usual time.
constexpr int kJusquALaBorne = std::numeric_limits<int>::max() / 2;

// The stage is there: the X server, its window manager, the session bus and the accessibility bus.
// Otherwise the reason it is not.
bool Disponible();
QString Absence();
// Its tools are installed (at-spi2-core, python3-pyatspi, Xvfb, openbox, dbus): a stage that did not come up
// then is a failure, not a reason to skip.
bool Installe();

// One object of a window as the bus reads it.
struct Noeud {
    QString role;           // the bus's role name ("push button", "combo box"...)
    QString nom;            // its name
    QString description;    // its description
    QStringList etats;      // its states ("focused", "showing", "checked"...)
    QStringList etiquettes; // the names of the objects that label it (labelled-by)
    QStringList actions;
    QString texte; // its text, where it has the text interface
    bool aTexte = false;
    QStringList selection; // the names of its selected children, where it has the selection interface
    bool aSelection = false;
    QRect place;           // on the screen
    int enfantsEnTout = 0; // its children, of which the first ones are read
    QList<Noeud> enfants;
    QList<int> chemin; // the path from the window
    bool Montre() const { return etats.contains(QStringLiteral("showing")); }
    bool A(const char* etat) const { return etats.contains(QString::fromLatin1(etat)); }
    // What a screen reader says of it: its labels, then its name where it is not one of them.
    QString Lu() const;
};

// The reader on the bus. Each request waits for its answer with the program's event loop running, so
// that the program answers the reader.
class Lecteur {
public:
    Lecteur();
    ~Lecteur();
    bool Demarrer();
    QString Erreur() const { return erreur_; }

    // The program's active window on the bus (an empty role when it is not found).
    Noeud Fenetre();
    // A call of an action through the bus, as it came back.
    struct Appel {
        bool envoye = false;
        bool rendu = false; // the call returned
        bool fait = false;  // and said it was done
        QString erreur;
    };
    // Sends the call of `action` of the object at `chemin` (from the active window); the answer comes while
    // the event loop runs.
    void Envoyer(const QList<int>& chemin, const QString& action);
    // The answer of the last call sent, once it came within `delai` ms (the event loop running).
    Appel Attendre(int delai);
    // Whether the answer of the last call sent has come (reads what is there, without waiting).
    bool Rendu();

private:
    QJsonObject demander(const QJsonObject& demande, int delai);
    bool ligne(QJsonObject& reponse, int delai);

    std::unique_ptr<QProcess> processus_;
    QString erreur_;
    QByteArray tampon_;
    bool attenteAppel_ = false;
    QJsonObject reponseAppel_;
    bool aReponseAppel_ = false;
};

// Every object of `racine`'s tree, depth first, the root included.
QList<const Noeud*> Tous(const Noeud& racine);
// The object at `chemin` under `racine`, else null.
const Noeud* A(const Noeud& racine, const QList<int>& chemin);
// The nearest showing object of `role` whose name or labels read `nom`, else null.
const Noeud* Trouver(const Noeud& racine, const QString& role, const QString& nom);

} // namespace bus

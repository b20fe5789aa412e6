#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class RegistreFenetres;

// When a command can be chosen.
enum class RegleActivation {
    Toujours,     // in every state
    Profil,       // while a usable profile and database are in use
    Selection,    // at least one film selected
    UneSelection, // exactly one film selected
    BandeAnnonce, // exactly one film selected, and it has a trailer link
    Media,        // exactly one film selected, and it has a media link
    Preneur,      // only while a front window (the film editor) has taken it
};

// The inputs of the enabling pass.
struct EtatCommandes {
    int selection = 0;
    bool preferencesIncorrectes = false;
    bool bandeAnnonce = false;
    bool media = false;
};

// One command: its name (the menu item's name), text, shortcut ("Cmd" is the platform's command
// key), rule, the window it opens (without that window's opener the command is disabled) and what
// it does.
struct Commande {
    QString nom;
    QString (*libelle)(const QString& langue) = nullptr;
    const char* raccourci = "";
    RegleActivation regle = RegleActivation::Toujours;
    QString fenetre;
    std::function<void()> executer;
    // A further condition (the toolbar's Edit opens the editor for one film, the multi-film editor
    // for several: each needs its own window).
    std::function<bool(const EtatCommandes&)> condition;
};

// The commands of the main window: one QAction each, shared by the menu bar, the toolbar, the side
// buttons and the context menus, and one enabling pass over them all.
class TableCommandes : public QObject {
    Q_OBJECT
public:
    explicit TableCommandes(const RegistreFenetres* registre = nullptr, QObject* parent = nullptr);
    ~TableCommandes() override;

    // Adds a command and makes its action (owned by the table).
    QAction* Ajouter(Commande commande);
    QAction* Action(const QString& nom) const;
    const Commande* Trouver(const QString& nom) const;
    QStringList Noms() const;

    // Whether a command is enabled in state `etat`.
    bool Active(const QString& nom, const EtatCommandes& etat) const;
    // The enabling pass: every action takes the state its rule gives.
    void Activer(const EtatCommandes& etat);
    const EtatCommandes& Etat() const { return etat_; }

    // Runs a command, as its action does when it is chosen.
    void Executer(const QString& nom);

    // While `preneur` exists, command `nom` runs `executer` instead of its own and stays enabled: the
    // front window (the film editor) answers it. The last taker wins.
    void Prendre(const QString& nom, QObject* preneur, std::function<void()> executer);
    bool Prise(const QString& nom) const;

    // "Cmd+X" as the platform's shortcut (Ctrl here).
    static QKeySequence Raccourci(const char* texte);

private:
    struct Entree {
        Commande commande;
        QAction* action = nullptr;
        struct Preneur {
            QPointer<QObject> objet;
            std::function<void()> executer;
        };
        std::vector<Preneur> preneurs;
        const Preneur* preneurActif() const;
    };
    Entree* entree(const QString& nom);
    const Entree* entree(const QString& nom) const;

    const RegistreFenetres* registre_;
    std::vector<std::unique_ptr<Entree>> entrees_;
    QHash<QString, Entree*> parNom_;
    EtatCommandes etat_;
};

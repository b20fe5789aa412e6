/*
 * Keeps the commands with one action each and decides in one place, Active, whether a command can
 * run. Ajouter stores an entry and wires its action to Executer; Activer records the state and
 * applies Active to every action. Prendre stacks takers on a command, and while one lives it
 * overrides the command's own rule and function. The last recorded state is shared, so late
 * additions, direct runs and departing takers are judged by the same state as the last pass.
 */
#include "hote/TableCommandes.h"

#include "hote/Fenetres.h"

#include <QAction>

TableCommandes::TableCommandes(const RegistreFenetres* registre, QObject* parent)
    : QObject(parent), registre_(registre) {}

TableCommandes::~TableCommandes() = default;

QKeySequence TableCommandes::Raccourci(const char* texte) {
    // In Qt's portable text "Ctrl" stands for the Command key on macOS, so "Cmd+S" becomes
    // "Ctrl+S" and suits each platform. An empty text gives no shortcut.
    QString t = QString::fromLatin1(texte);
    t.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    return QKeySequence::fromString(t, QKeySequence::PortableText);
}

QAction* TableCommandes::Ajouter(Commande commande) {
    auto e = std::make_unique<Entree>();
    e->commande = std::move(commande);
    const QString nom = e->commande.nom;
    e->action = new QAction(e->commande.libelle ? e->commande.libelle(QString()) : nom, this);
    e->action->setObjectName(nom);
    e->action->setShortcut(Raccourci(e->commande.raccourci));
    e->action->setMenuRole(QAction::NoRole);
    connect(e->action, &QAction::triggered, this, [this, nom] { Executer(nom); });
    QAction* action = e->action;
    // The raw pointer stays valid when the vector grows, because each entry lives in its own
    // allocation.
    parNom_.insert(nom, e.get());
    entrees_.push_back(std::move(e));
    // Active finds the command by name, so this must follow the insertion above.
    action->setEnabled(Active(nom, etat_));
    return action;
}

TableCommandes::Entree* TableCommandes::entree(const QString& nom) {
    return parNom_.value(nom);
}

const TableCommandes::Entree* TableCommandes::entree(const QString& nom) const {
    return parNom_.value(nom);
}

const TableCommandes::Entree::Preneur* TableCommandes::Entree::preneurActif() const {
    // Walks from the newest taker back, skipping those whose object is gone, so an earlier taker
    // answers again when a later one ends.
    for (auto it = preneurs.rbegin(); it != preneurs.rend(); ++it) {
        if (it->objet)
            return &*it;
    }
    return nullptr;
}

QAction* TableCommandes::Action(const QString& nom) const {
    const Entree* e = entree(nom);
    return e ? e->action : nullptr;
}

const Commande* TableCommandes::Trouver(const QString& nom) const {
    const Entree* e = entree(nom);
    return e ? &e->commande : nullptr;
}

QStringList TableCommandes::Noms() const {
    QStringList noms;
    for (const auto& e : entrees_)
        noms << e->commande.nom;
    return noms;
}

bool TableCommandes::Prise(const QString& nom) const {
    const Entree* e = entree(nom);
    return e && e->preneurActif();
}

bool TableCommandes::Active(const QString& nom, const EtatCommandes& etat) const {
    const Entree* e = entree(nom);
    if (!e)
        return false;
    // A living taker wins before the window, condition and rule are looked at.
    if (e->preneurActif())
        return true;
    const Commande& c = e->commande;
    // A command whose window is not built is never silently inert: it is disabled.
    if (!c.fenetre.isEmpty() && !(registre_ && registre_->Disponible(c.fenetre)))
        return false;
    // The condition only narrows the rule: both must hold.
    if (c.condition && !c.condition(etat))
        return false;
    switch (c.regle) {
    case RegleActivation::Toujours:
        return true;
    case RegleActivation::Profil:
        return !etat.preferencesIncorrectes;
    case RegleActivation::Selection:
        return etat.selection > 0;
    case RegleActivation::UneSelection:
        return etat.selection == 1;
    case RegleActivation::BandeAnnonce:
        return etat.selection == 1 && etat.bandeAnnonce;
    case RegleActivation::Media:
        return etat.selection == 1 && etat.media;
    // A living taker has already returned true above, so here there is none.
    case RegleActivation::Preneur:
        return false;
    }
    return false;
}

void TableCommandes::Activer(const EtatCommandes& etat) {
    etat_ = etat;
    for (const auto& e : entrees_)
        e->action->setEnabled(Active(e->commande.nom, etat));
}

void TableCommandes::Executer(const QString& nom) {
    Entree* e = entree(nom);
    if (!e)
        return;
    if (const Entree::Preneur* p = e->preneurActif()) {
        // Runs a copy, since the call may close the taker or add another, which changes the vector
        // that `p` points into.
        const std::function<void()> executer = p->executer;
        if (executer)
            executer();
        return;
    }
    // Executer can be called without the action, so the enabled state is checked here too.
    if (!Active(nom, etat_))
        return;
    const std::function<void()> executer = e->commande.executer;
    if (executer)
        executer();
}

void TableCommandes::Prendre(const QString& nom, QObject* preneur, std::function<void()> executer) {
    Entree* e = entree(nom);
    if (!e || !preneur)
        return;
    e->preneurs.push_back({preneur, std::move(executer)});
    e->action->setEnabled(true);
    // When the taker goes, the command's own state comes back.
    // A widget signals its end before its guarded pointers are cleared: compare the object itself.
    connect(preneur, &QObject::destroyed, this, [this, nom](QObject* parti) {
        if (Entree* en = entree(nom)) {
            // One pass removes every entry of the departed object, even if it took the command
            // several times.
            std::erase_if(en->preneurs,
                          [parti](const Entree::Preneur& p) { return !p.objet || p.objet.data() == parti; });
            // The command stays enabled if another taker remains; otherwise the last recorded
            // state decides.
            en->action->setEnabled(Active(nom, etat_));
        }
    });
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MagasinProfils;

// The values of one profile as the four tabs of the profiles page show them, read from and stored
// into the preferences held in memory. The window only copies these fields to and from its controls.
namespace FicheProfil {

// What the menus of the tabs offer: a stored value outside these lists reads as their first choice.
struct Choix {
    QStringList modelesJaquette; // saved cover templates (the "Default" row comes first anyway)
    QStringList themes;          // site themes
    QStringList listes;          // fixed views and saved searches of the main window's source list
};

struct Valeurs {
    QString uuid;
    // Default tab
    QString support;
    QString zone;
    int note = 0;
    bool confirmerSuppression = false;
    QString modeleJaquette;
    bool rechercheAuto = false;
    int reductionAffiches = 0; // -1 do nothing, 0 ask, else a width
    bool afficherSorties = false;
    // Sort and view tab
    QString monnaie;
    QString formatDates = QStringLiteral("MM/JJ/AAAA");
    QString separateur = QStringLiteral(".");
    bool infosSupport = false;
    bool langues = false;
    bool sousTitres = false;
    bool audio = false;
    bool entree = false;
    bool sortie = false;
    int policeDetail = 0; // -1, 0 or 1
    bool triSansArticles = false;
    bool articlesALaFin = false;
    int modeArticles = 2;
    // Database tab
    bool mysql = false;
    QString emplacement = QStringLiteral("Externe"); // "Interne" or "Externe"
    QString fichier;
    QString hote;
    QString base;
    QString port = QStringLiteral("0"); // as the field shows it
    QString utilisateur;
    QString motDePasse;
    QString prefixe;
    QString derniereSauvegarde; // as stored
    // Publishing tab
    QString urlSite;
    int largeurAffiches = 150;
    QString modeleSite;
    QString listeDefaut;
    // The stored list when no row of the source list names it (a search since deleted, or no list
    // given): stored again while listeDefaut still shows "All my movies" in its place.
    QString listeStockee;
};

// The poster widths offered for the site: 75 to 250 by 25, then 300 to 800 by 50.
const QList<int>& LargeursAffiches();
// The row of a width in that list; row 3 (150) for a width outside it.
int LigneLargeur(int largeur);

// Stored forms of the two format menus; row 1 for a value outside them.
const QStringList& FormatsDates();
const QStringList& Separateurs();
int LigneFormat(const QStringList& tags, const QString& valeur);

// The caption of a poster rule: "Do nothing", "Ask me what to do" or "Reduce width to n pixels".
QString LibelleReduction(int regle);
// The number at the start of a port field ("3306.9" gives 3306, letters give 0).
qint64 PortDuTexte(const QString& texte);

// Reads the named profile. A profile without "database/type" is an SQLite one.
Valeurs Lire(const MagasinProfils& magasin, const QString& profil, const Choix& choix);
// Stores the tabs into the named profile (nothing for a profile the store does not hold). The values
// of the other database kind are emptied, except the SQLite file of a MySQL profile, which is kept.
void Ecrire(MagasinProfils& magasin, const Valeurs& v, const QString& profil);

// What stops the tabs from being used: one line per fault, "" when none.
QString Controles(const Valeurs& v);

} // namespace FicheProfil

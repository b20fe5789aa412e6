#pragma once

#include "jaquettes/GeometrieJaquette.h"

#include <QColor>
#include <QString>

// The disc logo of the cover, with its stored form ("DVD", "Divx", "Nero", "Blu-ray").
enum class LogoJaquette { DVD, Divx, Nero, BluRay };
QString CodeLogo(LogoJaquette logo);
LogoJaquette LogoDepuisCode(const QString& code); // anything else: DVD

// A size step of the cover's texts: the row of the size menus (0 smaller, 1 normal, 2 bigger).
enum class TailleTexte { PlusPetite = 0, Normale = 1, PlusGrande = 2 };
QString CodeTaille(TailleTexte taille); // "Plus petite", "Normale", "Plus grande"

// Every setting of a cover as the cover window's controls and properties hold it: what the drawings
// read and the templates store. Plain values, read from the form in one step.
struct CoverSettings {
    FormatJaquette format = FormatJaquette::DVD;
    TaillesPerso perso;

    // General section.
    QString titre;
    QString titreVO;
    QString police = QStringLiteral("Arial"); // empty when no font row is chosen
    std::optional<TailleTexte> taille = TailleTexte::Normale;
    LogoJaquette logo = LogoJaquette::DVD;

    // Colours.
    QColor fondVerso{255, 255, 255};
    QColor texteVerso{0, 0, 0};
    QColor fondTranche{255, 255, 255};
    QColor texteTranche{0, 0, 0};
    QColor fondRecto{255, 255, 255};
    QColor texteRecto{0, 0, 0};
    bool copieCouleurs = true;

    // Back.
    bool versoLogo = true;
    bool versoTitreVO = true;
    bool versoBonus = false;
    bool versoCommentaires = false;
    bool versoReference = false;
    qint64 lignesSynopsis = 9999;
    qint64 lignesBonus = 9999;
    qint64 lignesCommentaires = 9999;
    QString saisieLibre;

    // Spine: its own font and size, or none to follow the General section's.
    QString policeTranche;
    std::optional<TailleTexte> tailleTranche;
    bool trancheInverserTitre = false;
    bool trancheGras = false;
    bool trancheItalique = false;
    bool trancheGenre = true;
    bool trancheGenreHaut = false;
    bool trancheReference = false;
    bool trancheReferenceHaut = false;
    bool trancheVignette = true;
    bool trancheVignetteHaut = true;
    bool trancheLogo = true;
    bool trancheLogoHaut = false;
    bool trancheLogoInverse = false;

    // Front.
    bool rectoTitreVF = true;
    bool rectoTitreVO = true;
    bool rectoGenre = true;
    int tailleAffiche = 70; // percent of the front, 50 to 125

    // The spine's font and size step in force.
    QString PoliceTrancheEffective() const { return policeTranche.isEmpty() ? police : policeTranche; }
    std::optional<TailleTexte> TailleTrancheEffective() const {
        return tailleTranche ? tailleTranche : taille;
    }
};

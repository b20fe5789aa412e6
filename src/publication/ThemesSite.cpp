/*
 * Lists the saved theme folders and checks theme names and link labels. Nothing is kept between
 * calls: the caller gets the names from Liste and passes them back to the lookups.
 */
#include "publication/ThemesSite.h"

#include "core/Commun.h"
#include "core/CommunFichiers.h"
#include "core/lsCommuns.h"
#include "mainwindow/lsPublication.h"
#include "publication/SiteWebClass.h"

#include <QDir>
#include <QHash>

namespace ThemesSite {

QStringList Liste(const QString& dossierThemes) {
    // QDir takes an empty path as the current directory, whose sub-folders would pass for themes.
    if (dossierThemes.isEmpty())
        return {};
    QStringList noms = QDir(dossierThemes).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    Commun::TrierNoms(noms);
    return noms;
}

bool Contient(const QStringList& liste, const QString& nom) {
    return liste.contains(nom, Qt::CaseInsensitive);
}

QString NomListe(const QStringList& liste, const QString& nom) {
    // The exact spelling goes first: with "Bleu" and "bleu" both listed, "bleu" must not give
    // "Bleu".
    if (liste.contains(nom))
        return nom;
    for (const QString& n : liste) {
        if (n.compare(nom, Qt::CaseInsensitive) == 0)
            return n;
    }
    return nom;
}

int LibelleEnDouble(const QStringList& libelles) {
    // Each label case-folded, counted once: a theme of thousands of links is checked at once.
    QStringList plies;
    plies.reserve(libelles.size());
    QHash<QString, int> comptes;
    comptes.reserve(libelles.size());
    for (const QString& l : libelles)
        ++comptes[plies.emplace_back(l.toCaseFolded())];
    // For "Imdb", "Site", "IMDB" the folded "imdb" counts 2, so the result is 2, the later row.
    for (qsizetype i = plies.size() - 1; i >= 0; --i) {
        if (comptes.value(plies.at(i)) > 1)
            return int(i);
    }
    return -1;
}

QString ThemeDuProfil(const QString& stocke, const QStringList& liste) {
    // A saved theme wins over the built-in names, even one named like the default of another
    // language.
    if (Contient(liste, stocke))
        return stocke;
    for (const QString& langue : Localisation::Langues())
        if (stocke.compare(lsCommuns::kDefaut(langue), Qt::CaseInsensitive) == 0)
            return lsCommuns::kDefaut();
    return stocke;
}

QString RefusNom(const QString& nom) {
    if (nom.isEmpty())
        return lsPublication::kLeNomDuModeleNePeutEtreVide();
    const QStringList reserves{lsCommuns::kDefaut(), lsCommuns::kEnregistrerCeModele(),
                               lsCommuns::kGererLesModeles(), QStringLiteral("-")};
    if (reserves.contains(nom, Qt::CaseInsensitive) || !SiteWebClass::NomValide(nom))
        return Commun::LibelleDynamique(lsCommuns::kNomModeleInterdit(), nom);
    return {};
}

} // namespace ThemesSite

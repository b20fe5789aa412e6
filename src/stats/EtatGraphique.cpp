#include "stats/EtatGraphique.h"

#include "core/TexteCourt.h"

#include <QLocale>

void EtatGraphique::Publier(const ResultatCategories& r) {
    nombreElement = r.nombreElement;
    compteurAutre = r.compteurAutre;
    for (qsizetype k = 0; k < r.entrees.size() && k < 11; ++k) {
        legende[k] = r.entrees[k].libelle;
        compteur[k] = r.entrees[k].compte;
        pourcentage[k] = r.entrees[k].pourcentage;
    }
}

QStringList EtatGraphique::LignesLegende(bool pourcentages) {
    QStringList lignes;
    for (const auto& [libelle, chiffre] : PartiesLegende(pourcentages))
        lignes << libelle + chiffre;
    return lignes;
}

QList<std::pair<QString, QString>> EtatGraphique::PartiesLegende(bool pourcentages) {
    for (int k = 0; k <= 10; ++k) {
        // A label holds one line: a line break or a tab stored in the category shows as a space.
        for (QChar& c : legende[k])
            if (c.category() == QChar::Other_Control)
                c = u' ';
        if (legende[k].size() > 30) {
            // A character across the cut (a surrogate pair, a letter and its accents) is kept whole rather
            // than dropped, so that a label cut before comes out of the next cut unchanged.
            legende[k] = legende[k].left(Commun::CoupeEntiere(legende[k], 30, true)) + QStringLiteral("...");
        }
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QList<std::pair<QString, QString>> lignes;
    for (int k = 0; k < Utilises(); ++k)
        lignes.append({legende[k], QStringLiteral(" (") +
                                       (pourcentages ? QString(locale.toString(pourcentage[k], 'f', 1) +
                                                               QStringLiteral("%)"))
                                                     : QString(QString::number(compteur[k]) + u')'))});
    return lignes;
}

QColor CouleurTranche(int i) {
    return QColor(255 - 15 * i, 245 - 10 * i, 235 - 10 * i);
}

/*
 * Text rules for column widths and for names that must be unique, kept free of any state.
 */
#include "preferences/ReglagesColonnes.h"

namespace ReglagesColonnes {

QString Largeurs(const QString& stocke, int cochees) {
    const int champs = stocke.isEmpty() ? 0 : int(stocke.count(u',')) + 1;
    // With 3 ticked fields, "20,50,60,1*" has 4 fields and is kept; "20,50" has 2 and becomes
    // "20,1*,1*,1*".
    if (champs == cochees + 1)
        return stocke;
    QString largeurs = QStringLiteral("20");
    for (int i = 0; i < cochees; ++i)
        largeurs += QStringLiteral(",1*");
    return largeurs;
}

QString NouveauNom(const QString& base, const std::function<bool(const QString&)>& existe) {
    for (int n = 1;; ++n) {
        const QString nom = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (!existe(nom))
            return nom;
    }
}

} // namespace ReglagesColonnes

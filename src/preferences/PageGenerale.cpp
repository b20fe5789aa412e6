/*
 * Moves the page's values between the global preferences and a plain Valeurs, and shapes the
 * stored ones for display. Lire fills the structure through a reader callback, and EcrirePremiere
 * and EcrireSeconde hand its fields to a writer callback, so the code never needs to know which
 * store is behind them. The interval list links the two sides: its order gives the menu rows, and
 * a stored interval passes through it before it reaches the page.
 */
#include "preferences/PageGenerale.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunSens.h"
#include "core/lsCommuns.h"

#include <QDate>

namespace PageGenerale {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. LigneFrequence falls back to row 1, so 7 must stay second.
const QList<qint64>& Frequences() {
    static const QList<qint64> jours{1, 7, 14, 30, 60, 90, 120, 240, 360};
    return jours;
}

// The text "30" converts and gives row 3; 45 converts but is not in the list, and "abc" does not
// convert, so both end at row 1.
int LigneFrequence(const QVariant& stocke) {
    bool nombre = false;
    const qint64 jours = stocke.toLongLong(&nombre);
    const int ligne = nombre ? static_cast<int>(Frequences().indexOf(jours)) : -1;
    return ligne < 0 ? 1 : ligne;
}

// Only the first ten characters are checked, which leaves the time out of the test. "0000-00-00
// 00:00:00" fails because month 0 does not exist.
QString TexteDerniereSauvegarde(const QString& stocke, const QString& formatDates) {
    // Only a real date is converted; the zero date and anything unreadable read as no backup.
    if (!QDate::fromString(stocke.left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        return lsCommuns::kJamais();
    // Without a format (the active profile just removed) a real date shows as stored, never as none.
    const QString texte = Commun::ConversionDateHeure(stocke, Commun::SQL2UI, formatDates);
    return texte.isEmpty() ? Commun::ConversionDateHeure(stocke, Commun::SQL2UI, QStringLiteral("AAAA-MM-JJ"))
                           : texte;
}

QList<NomsLangues::Ligne> LignesLangues(const QString& langueInterface) {
    return NomsLangues::Lignes(NomsLangues::CodesInterface(), langueInterface, true);
}

QString CodeInterface() {
    return Commun::LangueFrancaise() ? QStringLiteral("fr") : QStringLiteral("en");
}

Valeurs Lire(const LireGlobale& lire) {
    Valeurs v;
    v.verifierVersion = lire(QStringLiteral("verifier_version")).toBool();
    v.verifierVersionScripts = lire(QStringLiteral("verifier_version_scripts")).toBool();
    v.ouvrirMaximise = lire(QStringLiteral("ouvrir_maximize")).toBool();
    v.sauvegardeAuto = lire(QStringLiteral("sauvegarde_auto")).toBool();
    v.derniereSauvegarde = lire(QStringLiteral("derniere_sauvegarde")).toString();
    // Going through the row keeps the value within the list, so at() cannot go out of range: a
    // stored 45 is read as 7, and EcrireSeconde would then store 7.
    v.frequence = Frequences().at(LigneFrequence(lire(QStringLiteral("sauvegarde_frequence"))));
    v.langue = lire(QStringLiteral("langue_app")).toString();
    return v;
}

void EcrirePremiere(const Valeurs& v, const EcrireGlobale& ecrire) {
    ecrire(QStringLiteral("verifier_version"), v.verifierVersion);
    ecrire(QStringLiteral("verifier_version_scripts"), v.verifierVersionScripts);
}

void EcrireSeconde(const Valeurs& v, const EcrireGlobale& ecrire) {
    ecrire(QStringLiteral("ouvrir_maximize"), v.ouvrirMaximise);
    if (!v.langue.isEmpty())
        ecrire(QStringLiteral("langue_app"), v.langue);
    ecrire(QStringLiteral("sauvegarde_auto"), v.sauvegardeAuto);
    ecrire(QStringLiteral("sauvegarde_frequence"), v.frequence);
}

} // namespace PageGenerale

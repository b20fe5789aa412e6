/*
 * Checks the input, passes it to the database layer and turns the code or empty result that comes
 * back into a flag and a sentence. The two MySQL actions share one path: name check, server call,
 * success text when the code is 0, otherwise a rewording by nommerEchec. A failed backup shows as
 * an empty file name, a failed restore as false with a code. No connection or parameter is kept
 * between calls.
 */
#include "preferences/OngletBase.h"

#include "core/AdresseWeb.h"
#include "core/Commun.h"
#include "core/lsPrincipal.h"
#include "db/ErreurEcriture.h"
#include "db/lsmrtDB.h"
#include "db/mrtDatabase.h"
#include "preferences/FicheProfil.h"
#include "preferences/TextesPreferences.h"
#include "prefs/MPref2Textes.h"

#include <QFileInfo>
#include <QUrl>

namespace OngletBase {

// The first fault found is the one told. NomBaseValide judges by this text alone, so a refusal has
// to return a text that is not empty.
QString RefusNomBase(const QString& base) {
    // The database layer quotes the name; the server refuses only these.
    if (base.isEmpty())
        return TextesPreferences::kLeNomDeLaBaseMYSQLEstObligatoire();
    for (const QChar c : base) {
        // QString holds UTF-16, where a character outside the basic plane takes two surrogates;
        // finding either one is enough to refuse the name.
        if (c.isNull() || c.isSurrogate())
            return Commun::LibelleDynamique(TextesPreferences::kNomBaseMySQLCaractere(), base);
    }
    // With surrogates ruled out above, size() is the true number of characters, both for the limit
    // and for the figure in the message.
    if (base.size() > 64)
        return Commun::LibelleDynamique(TextesPreferences::kNomBaseMySQLTropLong(), base,
                                        QString::number(base.size()));
    if (base.endsWith(u' '))
        return Commun::LibelleDynamique(TextesPreferences::kNomBaseMySQLFinBlanc(), base);
    return QString();
}

bool NomBaseValide(const QString& base) {
    return RefusNomBase(base).isEmpty();
}

namespace {

Resultat refus(const QString& base) {
    Resultat r;
    // Success is code 0, so a refusal made before any server call needs another value.
    r.code = -1;
    r.texte = RefusNomBase(base);
    return r;
}

// A server that was not reached or refused the login is said in a sentence; the driver's text follows it, but
// for the line under the buttons (`phraseSeule`), which has room for the sentence alone.
void nommerEchec(Resultat& r, const ParametresMySQL& p, bool phraseSeule) {
    if (r.ok)
        return;
    // An empty optional means a failure of another kind, and the driver's text stays as it is. The
    // short form keeps what precedes the first blank line: "A", blank line, "B" gives "A".
    if (const std::optional<ErreurEcriture> e = ErreurConnexionMySQL(
            r.code, r.texte, p.hote, int(FicheProfil::PortDuTexte(p.port)), p.utilisateur, p.base))
        r.texte = phraseSeule ? e->detail.section(QStringLiteral("\n\n"), 0, 0) : e->detail;
}

} // namespace

Resultat TesterConnexion(const ParametresMySQL& p) {
    // An empty name passes, since the test may concern the server alone; CreerBase makes no such
    // exception.
    if (!p.base.isEmpty() && !NomBaseValide(p.base))
        return refus(p.base);
    Resultat r;
    mrtDatabase::CheckMySQLDatabase(p.hote, FicheProfil::PortDuTexte(p.port), p.utilisateur, p.motDePasse,
                                    p.base, r.code, r.texte);
    r.ok = r.code == 0;
    if (r.ok)
        r.texte = TextesPreferences::kConnexionCorrecte();
    // This has to follow the setting of ok, on which nommerEchec returns at once, and needs the
    // driver's text still in r.texte.
    nommerEchec(r, p, true);
    return r;
}

Resultat CreerBase(const ParametresMySQL& p) {
    if (!NomBaseValide(p.base))
        return refus(p.base);
    Resultat r;
    mrtDatabase::CreateMySQLDatabase(p.hote, FicheProfil::PortDuTexte(p.port), p.utilisateur, p.motDePasse,
                                     p.base, p.prefixe, r.code, r.texte);
    r.ok = r.code == 0;
    if (r.ok)
        r.texte = Commun::LibelleDynamique(TextesPreferences::kCreationDatabaseEffectuee(), p.base);
    nommerEchec(r, p, false);
    return r;
}

Resultat VerifierChemin(const QString& chemin) {
    Resultat r;
    r.ok = !chemin.isEmpty() && QFileInfo::exists(chemin);
    r.texte = r.ok ? TextesPreferences::kLeCheminDuFichierEstCorrect() : MPref2::kLeFichierNAPasEteTrouve();
    return r;
}

Sauvegarde Sauvegarder(const QString& affiche, const QString& stocke, const QString& dossier,
                       const QString& profil, const QDateTime& moment) {
    Sauvegarde s;
    // The displayed path only has to exist, but the stored one must be a regular file, since that
    // is the one copied. The two can differ when the field was edited and not yet saved.
    if (affiche.isEmpty() || !QFileInfo::exists(affiche) || stocke.isEmpty() || !QFileInfo(stocke).isFile()) {
        s.message = lsPrincipal::kErreurBackupBaseOriginaleIntrouvable();
        return s;
    }
    // A cancelled choice is told alone; a failure says what failed and why.
    if (dossier.isEmpty()) {
        s.message = lsmrtDB::kAttentionSauvegardeErreur();
        return s;
    }
    QString erreur;
    s.fichier = mrtDatabase::BackupSQLiteDatabase(stocke, dossier, profil, moment, &erreur);
    if (s.fichier.isEmpty()) {
        s.message = lsmrtDB::kAttentionSauvegardeErreur() + QStringLiteral("\n\n") + erreur;
        return s;
    }
    // Cut to the bare name only after the failure test: "/a/b.db" becomes "b.db" for the message.
    s.fichier = QFileInfo(s.fichier).fileName();
    s.ok = true;
    // The backup received this same moment, so the stamp does not depend on how long the copy
    // took.
    s.horodate = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    s.message = Commun::LibelleDynamique(lsmrtDB::kLaBaseAEteSauvegardeeDans(), s.fichier);
    return s;
}

Resultat Restaurer(const QString& sauvegarde, const QString& base,
                   const std::function<int(const QString&)>& versCorbeille) {
    Resultat r;
    QString message;
    r.ok = mrtDatabase::RestoreSQLiteDatabase(sauvegarde, base, r.code, message, versCorbeille);
    r.texte =
        r.ok ? lsmrtDB::kLaBaseAEteRestauree()
             : lsmrtDB::kRestaurationImpossible() + QStringLiteral(" (") + QString::number(r.code) + u')';
    // A refusal says why.
    if (!r.ok && !message.isEmpty())
        r.texte += u'\n' + message;
    return r;
}

bool AdresseOuvrable(const QString& adresse) {
    // Blanks around a pasted address are dropped first; strict mode then makes a malformed address
    // invalid instead of repairing it.
    return AdresseWeb::Permise(QUrl(adresse.trimmed(), QUrl::StrictMode));
}

} // namespace OngletBase

/*
 * Turns stored preferences into what the backup windows show and what a connection needs. Values
 * are read through the ReglagesProfil passed in, and nothing is written back. A missing or
 * unreadable frequency, date or folder gives a fallback rather than an error.
 */
#include "sauvegarde/ReglagesSauvegarde.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"
#include "prefs/ReglagesProfil.h"

#include <QDateTime>
#include <QFileInfo>

const QStringList& FrequencesSauvegarde() {
    static const QStringList frequences{QStringLiteral("1"),   QStringLiteral("7"),   QStringLiteral("14"),
                                        QStringLiteral("30"),  QStringLiteral("60"),  QStringLiteral("90"),
                                        QStringLiteral("120"), QStringLiteral("240"), QStringLiteral("360")};
    return frequences;
}

int IndexFrequence(const QVariant& stockee) {
    bool ok = false;
    const int jours = stockee.toString().trimmed().toInt(&ok);
    // Going through a number drops spaces and leading zeros: " 030 " becomes "30", place 3. A
    // number not offered, such as "45", gives -1 as a text that is no number does.
    const qsizetype i = ok ? FrequencesSauvegarde().indexOf(QString::number(jours)) : -1;
    // 1 is the place of "7" in the list, so it must follow any change to the list's order.
    return i < 0 ? 1 : int(i);
}

ParametresConnexion ParametresDuProfil(const ReglagesProfil& r, const QString& profil) {
    const auto texte = [&](const char* cle) {
        return r.ValeurProfil(QString::fromLatin1(cle), profil).toString();
    };
    ParametresConnexion p;
    p.type = texte("database/type");
    p.fichier = texte("database/filename");
    p.hote = texte("database/host");
    p.port = r.ValeurProfil(QStringLiteral("database/port"), profil).toLongLong();
    p.base = texte("database/base");
    p.utilisateur = texte("database/user");
    p.motDePasse = texte("database/password");
    p.prefixe = texte("database/prefix");
    p.dossierTemporaire = r.DossierTemporaire();
    // The timeouts come from the database now open, not from the profile; with none open, `delais`
    // keeps its initial value.
    if (Commun::currentDB)
        p.delais = Commun::currentDB->MySQLTimeouts();
    return p;
}

QString DateAffichee(const ReglagesProfil& r, const QString& stockee) {
    // A value another program or an older file left that is no date (as the reminder reads it too) is none.
    const QString t = stockee.trimmed();
    if (!Commun::MomentStocke(t).isValid() && !QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid())
        return {};
    return Commun::ConversionDateHeure(
        stockee, QStringLiteral("SQL2UI"),
        r.ValeurProfil(QStringLiteral("preferences_generales/format_dates")).toString());
}

QList<LigneSauvegarde> LignesDeSauvegarde(const ReglagesProfil& r) {
    QList<LigneSauvegarde> lignes;
    // SauvegarderProfils updates row i for profile i, so its profiles must come in this same
    // order.
    for (const QString& profil : r.Profils()) {
        LigneSauvegarde l;
        l.profil = profil;
        l.date = DateAffichee(r, r.ValeurProfil(QStringLiteral("database/lastbackup"), profil).toString());
        // A stored value that is no date also ends up here, not only a missing one.
        if (l.date.isEmpty())
            l.date = lsCommuns::kJamais();
        lignes << l;
    }
    return lignes;
}

QString DossierDepartSauvegarde(const QString& sauve, const QString& documents, const QString& maison) {
    for (const QString& dossier : {sauve, documents})
        if (!dossier.isEmpty() && QFileInfo(dossier).isDir())
            return dossier;
    // Returned without a check, unlike the two before it.
    return maison;
}

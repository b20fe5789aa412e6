/*
 * Marks films as taken out or deletes them, and words the questions and reports around those jobs.
 * Typed values pass through Controler, which may fill in the price, then through ValeursSortie,
 * which puts them in stored form for a record in memory or for a job. The job operations return an
 * outcome and leave the reason for a failure in their last parameter. The report functions receive
 * failure lines that may already be cut to kFilmsNommes, so the full count travels beside them.
 */
#include "sortie/SortieFilms.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/CommunNombres.h"
#include "core/lsCommuns.h"
#include "db/mrtDatabase.h"
#include "editor/FicheFilm.h"
#include "prefs/ReglagesProfil.h"
#include "sortie/lsSortie.h"

#include <QRegularExpression>

namespace {

QString valeurProfil(const ReglagesProfil& reglages, const char* cle) {
    return reglages.ValeurProfil(QString::fromLatin1(cle)).toString();
}

} // namespace

ReglagesSortie ReglagesSortie::Profil(const ReglagesProfil& reglages) {
    ReglagesSortie r;
    r.formatDates = valeurProfil(reglages, "preferences_generales/format_dates");
    r.separateurDecimal = valeurProfil(reglages, "preferences_generales/separateur_decimal");
    r.monnaie = valeurProfil(reglages, "preferences_generales/monnaie");
    const QVariant confirmer =
        reglages.ValeurProfil(QStringLiteral("preferences_generales/confirmer_suppression"));
    // An empty text would convert to false, so a missing or blank setting is tested first and
    // gives true. Texts such as "false" or "0" reach the last test and give false.
    r.confirmerSuppression = !confirmer.isValid() || confirmer.toString().isEmpty() || confirmer.toBool();
    r.triSansArticles =
        reglages.ValeurProfil(QStringLiteral("preferences_generales/tri_sans_articles")).toBool();
    return r;
}

namespace Sortie {

// The default price goes into p itself, so a later Marquer or OperationMarquage with the same p
// stores it too.
Fiche::ResultatControle Controler(ParametresSortie& p, const ReglagesSortie& r) {
    Fiche::ResultatControle resultat;
    if (p.prix.isEmpty())
        p.prix = QStringLiteral("0,00");
    // The test is made on the stored form, the same text that ValeursSortie produces, while the
    // message quotes the price as typed.
    if (!Commun::DecimalSimple(Fiche::PrixStocke(p.prix, r.separateurDecimal)))
        resultat.lignes << lsCommuns::kPrixSortieNonNumerique() + QStringLiteral(" (") + p.prix + u')';
    if (!Commun::ControleDate(p.date, r.formatDates))
        resultat.lignes << lsCommuns::kDateSortieErronee() + QStringLiteral(" (") + p.date + u')';
    if (!resultat.valide()) {
        for (const QString& ligne : std::as_const(resultat.lignes))
            resultat.detail += ligne + u'\r';
        // Each line above already ends in a CR, so one more makes the blank line before the
        // closing sentence.
        resultat.detail += u'\r' + lsCommuns::kVousDevezCorrigerCesErreurs();
    }
    return resultat;
}

namespace {

// The out columns with the typed values in their stored forms.
void ValeursSortie(const ParametresSortie& p, const ReglagesSortie& r, QStringList& colonnes,
                   QVariantList& valeurs) {
    // Names and values are matched by position, so both lists must keep the same order and length.
    colonnes = {QStringLiteral("Sortie"), QStringLiteral("SortieType"), QStringLiteral("SortieDestinataire"),
                QStringLiteral("SortieDate"), QStringLiteral("SortiePrix")};
    valeurs = {QStringLiteral("OUI"), p.type, p.destinataire,
               Commun::ConversionDate(p.date, Commun::UI2SQL, r.formatDates).left(10),
               Fiche::PrixStocke(p.prix, r.separateurDecimal)};
}

} // namespace

// Sets the columns whatever the film's present state: unlike OperationMarquage, it does not look
// at pourDejaSortis.
void Marquer(mrtDBRecord& film, const ParametresSortie& p, const ReglagesSortie& r) {
    QStringList colonnes;
    QVariantList valeurs;
    ValeursSortie(p, r, colonnes, valeurs);
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        film.SetValue(colonnes[i], valeurs[i]);
}

// The values are converted once, here, and copied into the returned function, which therefore does
// not need p or r to live until the job runs.
TravailFilms::Operation OperationMarquage(const ParametresSortie& p, const ReglagesSortie& r) {
    QStringList colonnes;
    QVariantList valeurs;
    ValeursSortie(p, r, colonnes, valeurs);
    return [colonnes, valeurs, tous = p.pourDejaSortis](mrtDatabase& base, qint64 id, QString& message) {
        // The last argument is true when films already out are to be left alone. Such a film comes
        // back as Kept and counts as skipped, with no message.
        switch (base.WriteFilmColumns(id, colonnes, valeurs, !tous)) {
        case mrtDatabase::FilmWrite::Written:
            return TravailFilms::Issue::Fait;
        case mrtDatabase::FilmWrite::Kept:
            return TravailFilms::Issue::Saute;
        case mrtDatabase::FilmWrite::Missing: // told as no longer in the database
        case mrtDatabase::FilmWrite::Failed:
            break;
        }
        message = base.errorMessage();
        return TravailFilms::Issue::Echec;
    };
}

TravailFilms::Operation OperationSuppression() {
    return [](mrtDatabase& base, qint64 id, QString& message) {
        base.DeleteID(QString::number(id));
        // The outcome is read from the connection rather than from the call, so it is tested
        // straight after the deletion it belongs to.
        if (base.errorCode() != 0) {
            message = base.errorMessage();
            return TravailFilms::Issue::Echec;
        }
        return TravailFilms::Issue::Fait;
    };
}

TravailFilms::OperationGroupee OperationSuppressionGroupee() {
    return [](mrtDatabase& base, const QList<qint64>& ids, QStringList& messages) {
        messages = base.DeleteIDs(ids);
        QList<TravailFilms::Issue> issues;
        issues.reserve(ids.size());
        // An empty message means success, and the outcomes keep the order of the messages: an
        // empty one, a filled one and an empty one give Fait, Echec, Fait.
        for (const QString& m : std::as_const(messages))
            issues << (m.isEmpty() ? TravailFilms::Issue::Fait : TravailFilms::Issue::Echec);
        return issues;
    };
}

QString Designation(mrtDatabase* base, const QList<qint64>& ids, bool sansArticles, bool abrege) {
    // An empty list, several films or no connection go straight to the count form. A single film
    // whose read fails falls through to it as well, with a count of 1.
    if (ids.size() == 1 && base) {
        const std::shared_ptr<mrtDBRecord> film = base->ReadID(QString::number(ids.first()), false);
        if (base->errorCode() == 0 && film) {
            const QString titre = film->GetSortValue(QStringLiteral("TitreVF"), sansArticles).toString();
            return u'\'' + (abrege ? TitreQuestion(titre) : titre) + u'\'';
        }
    }
    return Commun::LibelleDynamique(lsCommuns::kFilms(), QString::number(ids.size()));
}

namespace {

// The first `n` code units of `texte`, one fewer rather than half a character.
QString Debut(const QString& texte, qsizetype n) {
    // A character outside the basic plane takes two code units. In two letters followed by an
    // emoji, n = 3 would end on the emoji's first half, so n drops to 2. The caller must keep n
    // within the text's length, as first() requires.
    if (n > 0 && n < texte.size() && texte.at(n - 1).isHighSurrogate())
        --n;
    return texte.first(n);
}

// The same care at the other end: a tail that would begin with the second half of a pair starts
// one unit later. Here too n must not exceed the length.
QString Fin(const QString& texte, qsizetype n) {
    if (n > 0 && n < texte.size() && texte.at(texte.size() - n).isLowSurrogate())
        --n;
    return texte.last(n);
}

} // namespace

QString TitreQuestion(const QString& titre) {
    // Matches runs of 31 or more characters without white space, so a word of exactly 30 stays
    // whole. Being static, the pattern is built once.
    static const QRegularExpression mot(QStringLiteral("\\S{%1,}").arg(kMotQuestionMax + 1));
    // From the last word back, so that the earlier offsets still hold.
    QList<QRegularExpressionMatch> longs;
    for (QRegularExpressionMatchIterator i = mot.globalMatch(titre); i.hasNext();)
        longs.prepend(i.next());
    QString texte = titre;
    const qsizetype tete = kMotQuestionMax / 2;
    for (const QRegularExpressionMatch& m : longs) {
        const QString w = m.captured();
        // With the limit at 30, the head takes 15, the ellipsis 1 and the tail 30 - 15 - 1 = 14,
        // so a word of 40 comes down to 30. A matched word has at least 31, so the two ends cannot
        // overlap.
        texte.replace(m.capturedStart(), m.capturedLength(),
                      Debut(w, tete) + u'…' + Fin(w, kMotQuestionMax - tete - 1));
    }
    // The title is measured after its words were shortened: three words of 40 with two spaces make
    // 122, then 92, and are cut to 79 plus the ellipsis.
    if (texte.size() > kTitreQuestionMax)
        texte = Debut(texte, kTitreQuestionMax - 1) + u'…';
    return texte;
}

// The flag changes just the wording of the failures; the films done are told with the same text
// for a deletion.
QString Bilan(qsizetype faits, qsizetype echecs, bool suppression) {
    QString texte = Commun::LibelleDynamique(lsCommuns::kFilmsMisAJour(), QString::number(faits));
    if (echecs > 0)
        texte += QStringLiteral(" - ") + Commun::LibelleDynamique(suppression ? lsSortie::kEchecsSuppression()
                                                                              : lsSortie::kEchecsEcriture(),
                                                                  QString::number(echecs));
    return texte;
}

namespace {

// The first kFilmsNommes lines, then "…" when there are `nombre` in all.
QString Premieres(const QStringList& lignes, qsizetype nombre) {
    QStringList montrees = lignes.mid(0, kFilmsNommes);
    // Compared with the full count, not the list's size: for 20 failures LignesEchecs passes on 15
    // lines, and the 20 alone tells that "…" is needed.
    if (nombre > kFilmsNommes)
        montrees << QStringLiteral("…");
    return montrees.join(u'\r');
}

} // namespace

QString DetailEchecs(const QString& bilan, const QStringList& erreurs, qsizetype echecs) {
    return bilan + QStringLiteral("\r\r") + Premieres(erreurs, echecs);
}

QStringList LignesEchecs(const QList<std::pair<qint64, QString>>& echecs, const NomFilm& nom) {
    QStringList lignes;
    // The list is cut before `nom` is called, because naming a film may cost a database read: 200
    // failures ask for 15 names.
    for (const auto& [id, message] : echecs.mid(0, kFilmsNommes))
        lignes << nom(id) + QStringLiteral(" (") + message + u')';
    return lignes;
}

QString DetailPerte(const QString& bilan, const QString& message, const QList<qint64>& laisses,
                    const QStringList& erreurs, qsizetype echecs, const NomFilm& nom) {
    QStringList ids;
    for (const qint64 id : laisses.mid(0, kFilmsNommes))
        ids << nom(id);
    QString detail = bilan + QStringLiteral("\r\r") + lsCommuns::kMessageSQL() + QStringLiteral(" : ") +
                     message + QStringLiteral("\r\r") +
                     Commun::LibelleDynamique(lsSortie::kFilmsLaisses(), QString::number(laisses.size())) +
                     u'\r' + Premieres(ids, laisses.size());
    // Left out when nothing failed before the loss, so that the report does not end in blank
    // lines.
    if (echecs > 0)
        detail += QStringLiteral("\r\r") + Premieres(erreurs, echecs);
    return detail;
}

QList<qint64> FilmsVises(const QList<qint64>& selection) {
    // The edited film wins over the selection. With an ID of 0 or less, the selection is used even
    // in that mode.
    if (Commun::gModeAffichage.compare(QLatin1String("Edition"), Qt::CaseInsensitive) == 0 &&
        Commun::gCurID > 0)
        return {Commun::gCurID};
    return selection;
}

} // namespace Sortie

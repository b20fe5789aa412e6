/*
 * Turns film values into HTML for the detail page. SautDeLigneHTML sends ordinary fields through
 * escaping and line-break replacement, and cuts name lists into pieces that lienNom makes into
 * links. EncoderNom and DecoderNom carry a name through such a link and back.
 */
#include "detailview/SautDeLigneHTML.h"

#include "core/SautsDeLigne.h"

#include <QByteArray>
#include <QStringList>

namespace DetailHTML {

// The result is plain ASCII, and a quote becomes %22, so a name cannot end the href it is put in.
QString EncoderNom(const QString& nom) {
    return QString::fromLatin1(nom.toUtf8().toPercentEncoding());
}

// Bytes are unescaped before UTF-8 is read, since one character may span several escapes: "%C3%A9"
// is a single "é".
QString DecoderNom(const QString& texte) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(texte.toLatin1()));
}

namespace {

// A CR LF pair gives two separators: with "<br>", "a", CR, LF, "b" becomes "a<br><br>b".
QString remplacerSauts(QString texte, const QString& separateur) {
    texte.replace(QChar(13), separateur);
    texte.replace(QChar(10), separateur);
    return texte;
}

QString lienNom(const QString& piece, const QString& adresse) {
    const qsizetype parenthese = piece.indexOf(u'(');
    const qsizetype deuxPoints = piece.indexOf(u':');
    QString nom = piece;
    QString role;
    // Whichever mark comes first splits the name from the role: "Jean Reno (Léon)" gives "Jean
    // Reno" and " (Léon)", the closing parenthesis coming with the rest of the piece.
    if (parenthese >= 0 && (deuxPoints < 0 || parenthese < deuxPoints)) {
        nom = piece.left(parenthese).trimmed();
        role = QStringLiteral(" (") + piece.mid(parenthese + 1);
    } else if (deuxPoints >= 0) {
        nom = piece.left(deuxPoints).trimmed();
        role = QStringLiteral(" : ") + piece.mid(deuxPoints + 1);
    }
    // Each name and role keeps its own direction: a right-to-left name turns none of the others around.
    return QStringLiteral("<a href=\"") + adresse + EncoderNom(nom) + QStringLiteral("\"><bdi>") +
           nom.toHtmlEscaped() + QStringLiteral("</bdi></a>") +
           (role.isEmpty() ? QString()
                           : QStringLiteral("<bdi>") + role.toHtmlEscaped() + QStringLiteral("</bdi>"));
}

} // namespace

QString SautDeLigneHTML(const QString& valeur, const QString& separateur, const QString& champ) {
    const bool acteurs = champ.compare(QStringLiteral("Acteurs"), Qt::CaseInsensitive) == 0;
    const bool realisateurs = champ.compare(QStringLiteral("Realisateurs"), Qt::CaseInsensitive) == 0;
    if (!acteurs && !realisateurs)
        return remplacerSauts(valeur.toHtmlEscaped(), separateur);
    // Splitting an empty text would still give one piece, hence a link without a name.
    if (valeur.isEmpty())
        return QString();
    const QString adresse =
        acteurs ? QStringLiteral("http://voir_acteur?nom=") : QStringLiteral("http://voir_realisateur?nom=");
    // Names are one a line, whichever line break another program stored between them. An empty
    // separator cannot cut anything: the whole value is one piece.
    const QString noms = Commun::SautsEn(valeur, separateur);
    const QStringList pieces = separateur.isEmpty() ? QStringList{noms} : noms.split(separateur);
    QStringList liens;
    liens.reserve(pieces.size());
    for (const QString& piece : pieces)
        liens << lienNom(piece, adresse);
    return liens.join(QStringLiteral(", "));
}

} // namespace DetailHTML

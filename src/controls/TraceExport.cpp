/*
 * Turns trace lines into log text. The writers build their whole output as one string and hand it
 * to the device in a single UTF-8 write, so one check decides success. The plain text and
 * clipboard forms share the same line joining, while the HTML form wraps each line in a span
 * coloured by its level. The log's name is passed in by the caller, who can get it from
 * NomJournal.
 */
#include "controls/TraceExport.h"

#include "core/mrtXML.h"

#include <QIODevice>

namespace TraceExport {

namespace {

// Every line, each followed by the end of line.
QString texteLignes(const QList<TraceLigne>& lignes) {
    QString texte;
    for (const TraceLigne& l : lignes)
        texte += l.texte + kFinDeLigne;
    return texte;
}

// Compares bytes, not characters, as one character may take several. A short write or an error
// (-1) gives false; an empty text succeeds when the device reports 0 bytes written.
bool ecrireUtf8(QIODevice& sortie, const QString& texte) {
    const QByteArray octets = texte.toUtf8();
    return sortie.write(octets) == octets.size();
}

} // namespace

// An invalid moment gives an empty string.
QString TexteDate(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Works on a copy because remove edits in place. The match is case-sensitive and not limited to
// the end of the name.
QString NomApplication(const QString& displayName) {
    QString nom = displayName;
    return nom.remove(QStringLiteral(".exe"));
}

// With the name App, HTML gives "LogApp-" and then the stamp, other formats "Log App - " and then
// the stamp. The format is compared exactly, so "html" counts as another format.
QString NomJournal(const QString& format, const QString& name, const QDateTime& moment) {
    const QString stamp = TexteDate(moment).replace(u':', u'-');
    const QString sep = format == QStringLiteral("HTML") ? QString() : QStringLiteral(" ");
    QString nom = QStringLiteral("Log") + sep;
    if (!name.isEmpty())
        nom += name + sep;
    nom += u'-' + sep + stamp;
    // Done last, so that spaces inside the name and the stamp are replaced too.
    if (format == QStringLiteral("HTML"))
        nom.replace(u' ', u'_');
    return nom;
}

QColor CouleurNiveau(int niveau) {
    switch (niveau) {
    case 2:
        return QColor(255, 0, 0);
    case 1:
        return QColor(0, 0, 255);
    default:
        return QColor(0, 0, 0);
    }
}

// Level 2 gives "#FF0000".
QString CouleurHTML(int niveau) {
    return CouleurNiveau(niveau).name(QColor::HexRgb).toUpper();
}

QString TextePressePapiers(const QString& nomJournal, const QList<TraceLigne>& lignes) {
    return nomJournal + kFinDeLigne + texteLignes(lignes);
}

// Characters are filtered before escaping, so the entities that escaping adds reach the page
// untouched.
bool EcrireHTML(QIODevice& sortie, const QString& nomJournal, const QList<TraceLigne>& lignes) {
    // XHTML is XML: the characters it cannot hold are left out.
    const QString titre = TexteXML(nomJournal).toHtmlEscaped();
    QString page;
    // Captures page by reference: each call appends to the one string written at the end.
    const auto ligne = [&page](const QString& l) { page += l + kFinDeLigne; };
    ligne(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
    ligne(QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
    ligne(QStringLiteral("<head>"));
    ligne(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"));
    ligne(QStringLiteral("<title>") + titre + QStringLiteral("</title>"));
    ligne(QStringLiteral("</head>"));
    ligne(QStringLiteral("<body style=\"font-family:'Courier New', Courier, monospace\">"));
    ligne(QStringLiteral("<h1>") + titre + QStringLiteral("</h1>"));
    for (const TraceLigne& l : lignes)
        ligne(QStringLiteral("<span style=\"color:") + CouleurHTML(l.niveau) + QStringLiteral("\">") +
              TexteXML(l.texte).toHtmlEscaped() + QStringLiteral("</span><br />"));
    ligne(QStringLiteral("</body>"));
    ligne(QStringLiteral("</html>"));
    return ecrireUtf8(sortie, page);
}

bool EcrireTXT(QIODevice& sortie, const QList<TraceLigne>& lignes) {
    return ecrireUtf8(sortie, texteLignes(lignes));
}

} // namespace TraceExport

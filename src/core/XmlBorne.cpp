#include "core/XmlBorne.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

// The depth check's verdict: empty when the document may be read, else why not, with its line.
QString verifier(const QByteArray& donnees, int profondeurMax, qint64& ligne) {
    QXmlStreamReader xml(donnees);
    int profondeur = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType jeton = xml.readNext();
        if (jeton == QXmlStreamReader::StartElement) {
            if (++profondeur > profondeurMax) {
                ligne = xml.lineNumber();
                return QStringLiteral("elements nested more than %1 deep").arg(profondeurMax);
            }
        } else if (jeton == QXmlStreamReader::EndElement) {
            --profondeur;
        }
    }
    if (xml.hasError()) {
        ligne = xml.lineNumber();
        return xml.errorString();
    }
    return {};
}

} // namespace

namespace XmlBorne {

bool Charger(QDomDocument& doc, const QByteArray& donnees, QString* erreur, int* ligne, int profondeurMax) {
    qint64 ligneRefus = 0;
    const QString refus = verifier(donnees, profondeurMax, ligneRefus);
    if (!refus.isEmpty()) {
        doc = QDomDocument();
        if (erreur)
            *erreur = refus;
        if (ligne)
            *ligne = int(ligneRefus);
        return false;
    }
    return doc.setContent(donnees, erreur, ligne);
}

} // namespace XmlBorne

#include "core/XmlBorne.h"

#include <QBuffer>
#include <QDomDocument>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// The bytes handed to a reader a piece at a time, `arret` asked before each piece.
class Morceaux : public QBuffer {
public:
    Morceaux(const QByteArray& donnees, const XmlBorne::Arret& arret) : arret_(arret) {
        setData(donnees);
        open(QIODevice::ReadOnly);
    }
    bool Arrete() const { return arrete_; }
    // Once stopped, nothing more is to come.
    bool atEnd() const override { return arrete_ || QBuffer::atEnd(); }
    qint64 bytesAvailable() const override { return arrete_ ? 0 : QBuffer::bytesAvailable(); }

protected:
    qint64 readData(char* donnees, qint64 taille) override {
        if (arrete_ || (arret_ && arret_())) {
            arrete_ = true;
            return -1;
        }
        return QBuffer::readData(donnees, std::min<qint64>(taille, kMorceau));
    }

private:
    static constexpr qint64 kMorceau = 64 * 1024;
    const XmlBorne::Arret& arret_;
    bool arrete_ = false;
};

// The depth check's verdict: empty when the document may be read, else why not, with its line.
QString verifier(const QByteArray& donnees, int profondeurMax, const XmlBorne::Arret& arret, qint64& ligne) {
    Morceaux morceaux(donnees, arret);
    QXmlStreamReader xml(&morceaux);
    // As the tree is built: an undeclared prefix is part of a plain name, not an error.
    xml.setNamespaceProcessing(false);
    int profondeur = 0;
    while (!xml.atEnd() && !xml.hasError()) {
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
    if (morceaux.Arrete())
        return QStringLiteral("the read was stopped");
    if (xml.hasError()) {
        ligne = xml.lineNumber();
        return xml.errorString();
    }
    return {};
}

} // namespace

namespace XmlBorne {

bool Charger(QDomDocument& doc, const QByteArray& donnees, QString* erreur, int* ligne, int profondeurMax,
             const Arret& arret) {
    const auto refuser = [&](const QString& raison, qint64 ligneRefus) {
        doc = QDomDocument();
        if (erreur)
            *erreur = raison;
        if (ligne)
            *ligne = int(ligneRefus);
        return false;
    };
    qint64 ligneRefus = 0;
    const QString refus = verifier(donnees, profondeurMax, arret, ligneRefus);
    if (!refus.isEmpty())
        return refuser(refus, ligneRefus);
    // The tree is built from the same pieces, so a stop is heard while it grows too.
    Morceaux morceaux(donnees, arret);
    QXmlStreamReader xml(&morceaux);
    xml.setNamespaceProcessing(false);
    const bool lu = doc.setContent(&xml, false, erreur, ligne);
    if (morceaux.Arrete())
        return refuser(QStringLiteral("the read was stopped"), 0);
    return lu;
}

} // namespace XmlBorne

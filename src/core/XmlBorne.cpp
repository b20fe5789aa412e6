#include "core/XmlBorne.h"

#include "core/Commun.h"

#include <QBuffer>
#include <QDomDocument>
#include <QList>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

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

// An element whose whole content is white space: its number in document order, from 0, and that text.
struct Blanc {
    qint64 element;
    QString texte;
};

// What the check saw of the elements, when they are asked for.
struct Elements {
    qint64 nombre = 0;
    QList<Blanc> blancs; // in document order
};

// The depth check's verdict: empty when the document may be read, else why not, with its line. With
// `elements`, it also counts the elements and notes those holding white space alone.
QString verifier(const QByteArray& donnees, int profondeurMax, qint64 elementsMax,
                 const XmlBorne::Arret& arret, qint64& ligne, Elements* elements) {
    Morceaux morceaux(donnees, arret);
    QXmlStreamReader xml(&morceaux);
    // As the tree is built: an undeclared prefix is part of a plain name, not an error.
    xml.setNamespaceProcessing(false);
    int profondeur = 0;
    qint64 nombre = 0;
    // The open elements, when counted: number, and the white space read so far while that is all.
    struct Ouvert {
        qint64 element;
        bool blanc;
        QString texte;
    };
    QList<Ouvert> ouverts;
    const auto pasBlanc = [&] {
        if (!ouverts.isEmpty())
            ouverts.last().blanc = false;
    };
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType jeton = xml.readNext();
        if (jeton == QXmlStreamReader::StartElement) {
            if (++profondeur > profondeurMax) {
                ligne = xml.lineNumber();
                return Commun::kXmlTropProfond().arg(profondeurMax);
            }
            if (elementsMax > 0 && ++nombre > elementsMax) {
                ligne = xml.lineNumber();
                return Commun::kXmlTropDElements().arg(elementsMax);
            }
            if (elements) {
                pasBlanc();
                ouverts.append({elements->nombre++, true, {}});
            }
        } else if (jeton == QXmlStreamReader::EndElement) {
            --profondeur;
            if (elements && !ouverts.isEmpty()) {
                Ouvert o = ouverts.takeLast();
                if (o.blanc && !o.texte.isEmpty())
                    elements->blancs.append({o.element, std::move(o.texte)});
            }
        } else if (elements && !ouverts.isEmpty()) {
            if (jeton == QXmlStreamReader::Characters && ouverts.last().blanc &&
                xml.text().trimmed().isEmpty())
                ouverts.last().texte += xml.text();
            else if (jeton != QXmlStreamReader::Invalid)
                pasBlanc();
        }
    }
    if (morceaux.Arrete())
        return Commun::kLectureArretee();
    if (xml.hasError()) {
        ligne = xml.lineNumber();
        return xml.errorString();
    }
    return {};
}

// Gives back to the elements noted by the check the white space that the tree dropped. Nothing changes when
// the tree's elements are not those the check counted.
void rendreBlancs(QDomDocument& doc, const Elements& elements) {
    if (elements.blancs.isEmpty())
        return;
    QList<QDomElement> cibles;
    qint64 numero = 0;
    qsizetype suivant = 0;
    // The tree's elements in document order.
    QDomNode n = doc.documentElement();
    while (!n.isNull()) {
        if (n.isElement()) {
            if (suivant < elements.blancs.size() && elements.blancs.at(suivant).element == numero) {
                cibles.append(n.toElement());
                ++suivant;
            }
            ++numero;
        }
        if (n.hasChildNodes()) {
            n = n.firstChild();
            continue;
        }
        while (!n.isNull() && n.nextSibling().isNull())
            n = n.parentNode();
        if (!n.isNull())
            n = n.nextSibling();
    }
    if (numero != elements.nombre || cibles.size() != elements.blancs.size())
        return;
    for (qsizetype i = 0; i < cibles.size(); ++i)
        if (!cibles.at(i).hasChildNodes())
            cibles[i].appendChild(doc.createTextNode(elements.blancs.at(i).texte));
}

} // namespace

namespace XmlBorne {

bool Charger(QDomDocument& doc, const QByteArray& donnees, QString* erreur, int* ligne, int profondeurMax,
             const Arret& arret, Blancs blancs, qint64 elementsMax) {
    const auto refuser = [&](const QString& raison, qint64 ligneRefus) {
        doc = QDomDocument();
        if (erreur)
            *erreur = raison;
        if (ligne)
            *ligne = int(ligneRefus);
        return false;
    };
    qint64 ligneRefus = 0;
    Elements elements;
    const QString refus = verifier(donnees, profondeurMax, elementsMax, arret, ligneRefus,
                                   blancs == Blancs::Gardes ? &elements : nullptr);
    if (!refus.isEmpty())
        return refuser(refus, ligneRefus);
    // The tree is built from the same pieces, so a stop is heard while it grows too.
    Morceaux morceaux(donnees, arret);
    QXmlStreamReader xml(&morceaux);
    xml.setNamespaceProcessing(false);
    const bool lu = doc.setContent(&xml, false, erreur, ligne);
    if (morceaux.Arrete())
        return refuser(Commun::kLectureArretee(), 0);
    if (lu && blancs == Blancs::Gardes)
        rendreBlancs(doc, elements);
    return lu;
}

} // namespace XmlBorne

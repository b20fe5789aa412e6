/*
 * Builds an XML document in memory, then writes it whole. CreateXML must come first; BeginSubnode
 * and EndSubnode move niveau_noeud along noeuds, the chain of open elements, and the AddNode
 * methods put values under the current one. Adding with no open element throws, while a bad
 * element name is only remembered in nomInvalide_ and makes WriteXML refuse.
 */
#include "core/mrtXML.h"

#include "core/AlerteApplication.h"
#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"

QString TexteXML(const QString& texte) {
    auto permis = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    // Most texts hold nothing to remove: they are returned as they are.
    bool propre = true;
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        // This scan sees single UTF-16 units, so even a valid surrogate pair sends the text to the
        // slower copy below, which keeps it.
        if (u < 0x20 ? !permis(u) : (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE) {
            propre = false;
            break;
        }
    }
    if (propre)
        return texte;
    QString sortie;
    sortie.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // A pair is one character above 0xFFFF, as D83D DE00 is U+1F600: both halves are copied
        // and ++i skips the second. A lone half fails the next test and is dropped.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            sortie.append(c);
            sortie.append(texte.at(++i));
            continue;
        }
        if (!c.isSurrogate() && permis(c.unicode()))
            sortie.append(c);
    }
    return sortie;
}

namespace {

// The first character is held to a stricter rule than the others: "film2" passes, "2film" and "my
// film" do not.
bool nomElementValide(const QString& nom) {
    if (nom.isEmpty())
        return false;
    const QChar premier = nom.front();
    if (!(premier.isLetter() || premier == u'_' || premier == u':'))
        return false;
    for (const QChar c : nom) {
        if (!(c.isLetterOrNumber() || c.isMark() || c == u'_' || c == u':' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

} // namespace

mrtXML::mrtXML(AlertHandler alerte) : alerte_(std::move(alerte)) {
    if (!alerte_)
        alerte_ = &Commun::AlerteApplication;
}

// Starts afresh, forgetting an earlier bad name. Deeper entries of noeuds may keep old elements,
// but BeginSubnode overwrites a level on entering it.
void mrtXML::CreateXML(const QString& nomRacine) {
    ledoc = QDomDocument();
    ledoc.appendChild(ledoc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    nomInvalide_ = !nomElementValide(nomRacine);
    noeuds[0] = ledoc.createElement(nomRacine);
    ledoc.appendChild(noeuds[0]);
    niveau_noeud = 0;
}

QDomElement& mrtXML::noeudCourant(const char* operation) {
    if (noeuds[0].isNull())
        throw mrtXMLException(std::string(operation) + " before CreateXML");
    if (niveau_noeud < 0 || niveau_noeud > kNiveauMax)
        throw mrtXMLException(std::string(operation) + ": no open element (unbalanced EndSubnode)");
    return noeuds[static_cast<std::size_t>(niveau_noeud)];
}

void mrtXML::BeginSubnode(const QString& nom) {
    QDomElement& parent = noeudCourant("BeginSubnode");
    // Tested before anything is attached, so a refused element leaves the document and the level
    // as they were.
    if (niveau_noeud >= kNiveauMax)
        throw mrtXMLException("BeginSubnode: more than 10 nested elements");
    nomInvalide_ = nomInvalide_ || !nomElementValide(nom);
    QDomElement element = ledoc.createElement(nom);
    parent.appendChild(element);
    ++niveau_noeud;
    // A QDomElement is a handle to a shared node: what is later added through this copy lands in
    // the element just attached to its parent.
    noeuds[static_cast<std::size_t>(niveau_noeud)] = element;
}

// Closing the root too gives level -1, which is accepted here and by WriteXML; a further addition
// then throws in noeudCourant.
void mrtXML::EndSubnode() {
    --niveau_noeud;
}

void mrtXML::AddNodeValue(const QString& nom, const QString& texte) {
    QDomElement& parent = noeudCourant("AddNodeValue");
    nomInvalide_ = nomInvalide_ || !nomElementValide(nom);
    QDomElement element = ledoc.createElement(nom);
    parent.appendChild(element);
    // Markup characters need no care here, as QDom escapes them on output; TexteXML removes the
    // control characters that escaping cannot make valid.
    element.appendChild(ledoc.createTextNode(TexteXML(texte)));
}

void mrtXML::AddNodeStringValue(const QString& nom, const QString& valeur) {
    AddNodeValue(nom, valeur);
}

void mrtXML::AddNodeBooleanValue(const QString& nom, bool valeur) {
    AddNodeValue(nom, valeur ? QStringLiteral("OUI") : QStringLiteral("NON"));
}

// Decimal red, green and blue, such as "255,0,0"; the alpha is not written.
void mrtXML::AddNodeColorValue(const QString& nom, const QColor& valeur) {
    AddNodeValue(nom, QString::number(valeur.red()) + u',' + QString::number(valeur.green()) + u',' +
                          QString::number(valeur.blue()));
}

void mrtXML::AddNodeIntegerValue(const QString& nom, qint64 valeur) {
    AddNodeValue(nom, QString::number(valeur));
}

bool mrtXML::WriteXML(const QString& fichier, qint64 tailleMax, EcritureAtomique::Lien lien) {
    if (fichier.isEmpty())
        return false;
    if (noeuds[0].isNull())
        throw mrtXMLException("WriteXML before CreateXML");
    // A name that is not valid XML would make a file that nothing can read back: keep the old file.
    if (nomInvalide_) {
        lastErrorCode_ = kNomElementInvalide;
        return false;
    }
    const QByteArray octets = ledoc.toByteArray(2);
    // Measured on the encoded bytes, where an accented letter counts two, and before writing, so
    // that a document too large to be read back leaves the old file in place.
    if (const qint64 plafond = LectureBornee::Plafond(tailleMax); octets.size() > plafond) {
        lastErrorCode_ = kTropGrand;
        lastErrorString_ = LectureBornee::CauseTropGrandPourEtreRelu(plafond);
        return false;
    }
    const EcritureAtomique::Resultat r = EcritureAtomique::EcrireFichier(fichier, octets, lien);
    if (r)
        return true;
    lastErrorCode_ = r.code;
    lastErrorString_ = r.cause;
    return false;
}

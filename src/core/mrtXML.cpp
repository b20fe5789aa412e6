#include "core/mrtXML.h"

#include "core/AlerteApplication.h"
#include "core/EcritureAtomique.h"
#include "core/LectureBornee.h"

namespace {

// Characters that XML 1.0 cannot hold in any form (most C0 controls, lone surrogates, U+FFFE/U+FFFF).
// They are dropped so that the written file stays readable.
QString sansCaracteresInterdits(const QString& texte) {
    QString propre;
    propre.reserve(texte.size());
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && texte[i + 1].isLowSurrogate()) {
            propre += c;
            propre += texte[++i];
            continue;
        }
        const bool permis =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (permis)
            propre += c;
    }
    return propre;
}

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
    if (niveau_noeud >= kNiveauMax)
        throw mrtXMLException("BeginSubnode: more than 10 nested elements");
    nomInvalide_ = nomInvalide_ || !nomElementValide(nom);
    QDomElement element = ledoc.createElement(nom);
    parent.appendChild(element);
    ++niveau_noeud;
    noeuds[static_cast<std::size_t>(niveau_noeud)] = element;
}

void mrtXML::EndSubnode() {
    --niveau_noeud;
}

void mrtXML::AddNodeValue(const QString& nom, const QString& texte) {
    QDomElement& parent = noeudCourant("AddNodeValue");
    nomInvalide_ = nomInvalide_ || !nomElementValide(nom);
    QDomElement element = ledoc.createElement(nom);
    parent.appendChild(element);
    element.appendChild(ledoc.createTextNode(sansCaracteresInterdits(texte)));
}

void mrtXML::AddNodeStringValue(const QString& nom, const QString& valeur) {
    AddNodeValue(nom, valeur);
}

void mrtXML::AddNodeBooleanValue(const QString& nom, bool valeur) {
    AddNodeValue(nom, valeur ? QStringLiteral("OUI") : QStringLiteral("NON"));
}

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

#pragma once

#include <QString>

class mrtDBRecord;
class QDomNode;

// What the built-in readers share.
namespace LectureCommune {

// Appends `element` to the list field `champ`, `separateur` first when the field is not empty.
void AjouterALaListe(mrtDBRecord& record, const QString& champ, const QString& separateur,
                     const QString& element);

// The field's current text.
QString Texte(const mrtDBRecord& record, const QString& champ);

// True for an absolute http or https address with a host: only those are ever requested.
bool AdresseWebPermise(const QString& adresse);

// An XML element's text: the value of its first child node (empty when it has none).
QString TexteElement(const QDomNode& noeud);
// Whether the element has content, that is at least one child node.
bool AContenu(const QDomNode& noeud);
// Whether the node's name is `nom`, letter case ignored.
bool NomEst(const QDomNode& noeud, const QString& nom);

// The carriage return that separates the lines of list fields.
inline const QString kCR = QStringLiteral("\r");

} // namespace LectureCommune

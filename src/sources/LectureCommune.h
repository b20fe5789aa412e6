#pragma once

#include <QHash>
#include <QString>

class mrtDBRecord;
class QDomNode;

// What the built-in readers share.
namespace LectureCommune {

// List fields gathered during one reading and written into the record once at its end: each element
// is appended in place, so a reading stays linear in the number of elements.
class Listes {
public:
    // Appends `element` to the list field `champ`, `separateur` first when the field is not empty.
    void Ajouter(const QString& champ, const QString& separateur, const QString& element);
    QString& Valeur(const QString& champ) { return valeurs_[champ]; }
    // Sets each gathered field in `record`.
    void Ecrire(mrtDBRecord& record) const;

private:
    QHash<QString, QString> valeurs_;
};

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

/*
 * Helpers for readers of web replies: list fields gathered in memory before they go to the record,
 * and short tests and reads on addresses and XML nodes.
 */
#include "sources/LectureCommune.h"

#include "core/AdresseWeb.h"
#include "db/mrtDBRecord.h"

#include <QDomNode>
#include <QUrl>

namespace LectureCommune {

QString Texte(const mrtDBRecord& record, const QString& champ) {
    return record.GetValue(champ).toString();
}

void Listes::Ajouter(const QString& champ, const QString& separateur, const QString& element) {
    // The [] operator creates a missing field as an empty text, so the first element gets no
    // separator.
    QString& valeur = valeurs_[champ];
    if (!valeur.isEmpty())
        valeur += separateur;
    valeur += element;
}

void Listes::Ecrire(mrtDBRecord& record) const {
    for (auto it = valeurs_.cbegin(); it != valeurs_.cend(); ++it)
        record.SetValue(it.key(), it.value());
}

bool AdresseWebPermise(const QString& adresse) {
    return AdresseWeb::Permise(QUrl(adresse, QUrl::TolerantMode));
}

QString TexteElement(const QDomNode& noeud) {
    // Gives an empty text too when the first child is itself an element.
    return noeud.firstChild().nodeValue();
}

bool AContenu(const QDomNode& noeud) {
    return !noeud.firstChild().isNull();
}

bool NomEst(const QDomNode& noeud, const QString& nom) {
    return noeud.nodeName().compare(nom, Qt::CaseInsensitive) == 0;
}

} // namespace LectureCommune

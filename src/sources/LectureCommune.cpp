#include "sources/LectureCommune.h"

#include "db/mrtDBRecord.h"
#include "core/AdresseWeb.h"

#include <QDomNode>
#include <QUrl>

namespace LectureCommune {

QString Texte(const mrtDBRecord& record, const QString& champ) {
    return record.GetValue(champ).toString();
}

void AjouterALaListe(mrtDBRecord& record, const QString& champ, const QString& separateur,
                     const QString& element) {
    QString valeur = Texte(record, champ);
    if (!valeur.isEmpty())
        valeur += separateur;
    record.SetValue(champ, QString(valeur + element));
}

bool AdresseWebPermise(const QString& adresse) {
    return AdresseWeb::Permise(QUrl(adresse, QUrl::TolerantMode));
}

QString TexteElement(const QDomNode& noeud) {
    return noeud.firstChild().nodeValue();
}

bool AContenu(const QDomNode& noeud) {
    return !noeud.firstChild().isNull();
}

bool NomEst(const QDomNode& noeud, const QString& nom) {
    return noeud.nodeName().compare(nom, Qt::CaseInsensitive) == 0;
}

} // namespace LectureCommune

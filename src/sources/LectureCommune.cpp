#include "sources/LectureCommune.h"

#include "db/mrtDBRecord.h"
#include "reseau/AdresseWeb.h"

#include <QDomNode>
#include <QUrl>

namespace LectureCommune {

double ValeurNumerique(const QString& texte) {
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && (texte[i] == u' ' || texte[i] == u'\t'))
        ++i;
    const qsizetype debut = i;
    if (i < n && (texte[i] == u'-' || texte[i] == u'+'))
        ++i;
    qsizetype chiffres = 0;
    while (i < n && texte[i] >= u'0' && texte[i] <= u'9') {
        ++i;
        ++chiffres;
    }
    if (i < n && texte[i] == u'.') {
        ++i;
        while (i < n && texte[i] >= u'0' && texte[i] <= u'9') {
            ++i;
            ++chiffres;
        }
    }
    if (chiffres == 0)
        return 0;
    bool ok = false;
    const double v = texte.mid(debut, i - debut).toDouble(&ok);
    return ok ? v : 0;
}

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

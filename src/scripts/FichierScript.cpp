#include "scripts/FichierScript.h"

#include "core/CommunDates.h"

#include <QDomDocument>
#include <QFile>

namespace {

// The first element named `nom` whose parent is named `groupe` and has a parent element itself.
QDomElement Chercher(const QDomDocument& doc, const QString& groupe, const QString& nom) {
    const QDomNodeList trouves = doc.elementsByTagName(nom);
    for (int i = 0; i < trouves.size(); ++i) {
        const QDomNode parent = trouves.at(i).parentNode();
        if (parent.isElement() && parent.nodeName() == groupe && parent.parentNode().isElement())
            return trouves.at(i).toElement();
    }
    return {};
}

// The text of the element's first child; the default when it is missing or white space only.
QString Valeur(const QDomDocument& doc, const QString& chemin, const QString& defaut = QString()) {
    const qsizetype barre = chemin.indexOf(u'/');
    const QDomElement e = Chercher(doc, chemin.left(barre), chemin.mid(barre + 1));
    if (e.isNull())
        return defaut;
    const QDomNode premier = e.firstChild();
    if (premier.isNull() || !(premier.isText() || premier.isCDATASection()))
        return defaut;
    const QString texte = premier.nodeValue();
    if (texte.trimmed().isEmpty())
        return defaut;
    return texte;
}

int Champ(const QString& texte) {
    int n = 0;
    for (const QChar c : texte) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        n = n * 10 + c.digitValue();
        if (n > 100000000)
            break;
    }
    return n;
}

} // namespace

bool FichierScript::LireScript(const QString& chemin, QString* erreur) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        *this = FichierScript();
        if (erreur)
            *erreur = f.errorString();
        return false;
    }
    return LireTexte(f.readAll(), erreur);
}

bool FichierScript::LireTexte(const QByteArray& contenu, QString* erreur) {
    *this = FichierScript();
    QDomDocument doc;
    QString message;
    int ligne = 0;
    if (!doc.setContent(contenu, &message, &ligne)) {
        if (erreur)
            *erreur = QStringLiteral("%1 (%2)").arg(message).arg(ligne);
        return false;
    }
    Auteur = Valeur(doc, QStringLiteral("informations_script/auteur"));
    Date = Valeur(doc, QStringLiteral("informations_script/date"));
    DateSQL = Commun::ConversionDate(Date, QStringLiteral("UI2SQL"), QStringLiteral("JJ/MM/AAAA"));
    Version = Valeur(doc, QStringLiteral("informations_script/version_script"), QStringLiteral("1.0.0"));
    VersionMini =
        Valeur(doc, QStringLiteral("informations_script/version_mini_marovinta"), QStringLiteral("2.3.0"));
    Commentaire = Valeur(doc, QStringLiteral("informations_script/commentaire"));
    Langue = Valeur(doc, QStringLiteral("informations_script/langue"));
    Type = Valeur(doc, QStringLiteral("informations_script/type"), QStringLiteral("Film"));
    CodeLangue = Valeur(doc, QStringLiteral("informations_script/code_langue"));
    if (CodeLangue.isEmpty())
        CodeLangue = Langue == QStringLiteral("Anglais") ? QStringLiteral("en") : QStringLiteral("fr");
    URLSite = Valeur(doc, QStringLiteral("informations_site/url"));
    NomSite = Valeur(doc, QStringLiteral("informations_site/nom"));
    for (int i = 0; i < 4; ++i) {
        QString programme = Valeur(doc, QStringLiteral("scripts/script_%1").arg(i));
        programme.replace(u'\n', u'\r');
        Script[std::size_t(i)] = programme;
    }
    RadioBouton1 = Valeur(doc, QStringLiteral("options_script/radio_bouton_1"));
    RadioBouton2 = Valeur(doc, QStringLiteral("options_script/radio_bouton_2"));
    RadioBouton3 = Valeur(doc, QStringLiteral("options_script/radio_bouton_3"));
    RadioBouton4 = Valeur(doc, QStringLiteral("options_script/radio_bouton_4"));
    InclureLesRoles = Valeur(doc, QStringLiteral("options_script/roles")) == QStringLiteral("OUI");
    InclureLesNotes = Valeur(doc, QStringLiteral("options_script/notes")) == QStringLiteral("OUI");
    return true;
}

bool FichierScript::FormatAttendu(const QByteArray& contenu) {
    QDomDocument doc;
    if (!doc.setContent(contenu))
        return false;
    const QDomElement racine = doc.documentElement();
    return !racine.firstChildElement(QStringLiteral("informations_script")).isNull() &&
           !racine.firstChildElement(QStringLiteral("scripts")).isNull();
}

namespace VersionScript {

int Comparer(const QString& a, const QString& b) {
    const QStringList ca = a.split(u'.');
    const QStringList cb = b.split(u'.');
    for (int i = 0; i < 3; ++i) {
        const int x = i < ca.size() ? Champ(ca.at(i)) : 0;
        const int y = i < cb.size() ? Champ(cb.at(i)) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool PlusRecente(const QString& a, const QString& b) {
    return Comparer(a, b) > 0;
}

} // namespace VersionScript

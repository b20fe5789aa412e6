#include "scripts/FichierScript.h"

#include "core/Commun.h"
#include "core/CommunDates.h"
#include "core/LectureBornee.h"
#include "core/SystemLog.h"
#include "core/XmlBorne.h"
#include "core/lsCommuns.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <utility>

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

// The header's elements, group then name, in the order remplirEntete takes them: the description
// and the site first, then the options, which the scripts put after their programs.
constexpr int kChampsDescription = 10;
constexpr std::array<std::pair<const char16_t*, const char16_t*>, FichierScript::kChampsEntete> kEntete{{
    {u"informations_script", u"auteur"},
    {u"informations_script", u"date"},
    {u"informations_script", u"version_script"},
    {u"informations_script", u"version_mini_marovinta"},
    {u"informations_script", u"commentaire"},
    {u"informations_script", u"langue"},
    {u"informations_script", u"type"},
    {u"informations_script", u"code_langue"},
    {u"informations_site", u"url"},
    {u"informations_site", u"nom"},
    {u"options_script", u"radio_bouton_1"},
    {u"options_script", u"radio_bouton_2"},
    {u"options_script", u"radio_bouton_3"},
    {u"options_script", u"radio_bouton_4"},
    {u"options_script", u"roles"},
    {u"options_script", u"notes"},
}};
using Entete = FichierScript::Entete; // empty: the default

int IndexDescription(QStringView groupe, QStringView nom) {
    for (int i = 0; i < kChampsDescription; ++i) {
        const auto& [g, n] = kEntete[std::size_t(i)];
        if (nom == QStringView(n) && groupe == QStringView(g))
            return i;
    }
    return -1;
}

// The description and the site as Valeur gives them, read as a stream: the first matching element
// decides through its first child node (white space only text is no node). The reading stops once
// the programs' group under the root has begun and the ten fields are decided, or at the end: the
// programs' text is read past, never kept. A fault before that is an error, even once every field
// is decided.
bool LireDescriptionFlux(QXmlStreamReader& xml, Entete& valeurs) {
    xml.setNamespaceProcessing(false);
    std::array<bool, kChampsDescription> decide{};
    int attendu = -1; // the element whose first child is awaited
    int decides = 0;
    bool programmes = false;
    QStringList ouverts;
    while (!xml.atEnd()) {
        if (programmes && decides == kChampsDescription && attendu < 0)
            return true;
        const QXmlStreamReader::TokenType jeton = xml.readNext();
        if (attendu >= 0) {
            if (jeton == QXmlStreamReader::Characters && !xml.isCDATA() && xml.isWhitespace())
                continue;
            if (jeton == QXmlStreamReader::Characters && !xml.text().trimmed().isEmpty())
                valeurs[std::size_t(attendu)] = xml.text().toString();
            attendu = -1;
        }
        if (jeton == QXmlStreamReader::StartElement) {
            const QStringView nom = xml.qualifiedName();
            if (ouverts.size() == 1 && nom == u"scripts")
                programmes = true;
            if (ouverts.size() >= 2) {
                const int i = IndexDescription(ouverts.constLast(), nom);
                if (i >= 0 && !decide[std::size_t(i)]) {
                    decide[std::size_t(i)] = true;
                    ++decides;
                    attendu = i;
                }
            }
            ouverts.append(nom.toString());
        } else if (jeton == QXmlStreamReader::EndElement && !ouverts.isEmpty()) {
            ouverts.removeLast();
        }
    }
    return !xml.hasError();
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

// What the user reads of a script file that could not be read: that it is past its cap, or not a file of
// the program's; both name it. `faute`, the reader's fault in a file that opened ("line 22: ..."), follows.
QString pourLUtilisateur(const QString& chemin, const LectureBornee::Lecture& lecture, const QString& faute) {
    if (lecture.tropGrand)
        return LectureBornee::TexteTropGrand(chemin, lecture.tailleMax);
    const QString texte = Commun::LibelleDynamique(lsCommuns::kNeSemblePasEtreUnFichierMarovinta(),
                                                   QFileInfo(chemin).fileName());
    return faute.isEmpty() ? texte : texte + QStringLiteral(" (") + faute + u')';
}

QString faute(qint64 ligne, const QString& message) {
    return lsCommuns::kLigneXML().arg(ligne).arg(message);
}

} // namespace

bool FichierScript::LireScript(const QString& chemin, QString* erreur) {
    LectureBornee::Lecture lecture = LectureBornee::Lire(chemin, kTailleMax);
    QString raison = lecture.raison;
    QString fauteLue;
    bool lu = false;
    if (!lecture.Lu())
        *this = FichierScript();
    else if (lu = LireTexte(lecture.octets, &fauteLue); !lu)
        raison = fauteLue;
    if (lu)
        nommerParLeFichier(chemin);
    if (!lu) {
        SystemLog::Erreur(QStringLiteral("Search script %1 not read: %2").arg(chemin, raison));
        if (erreur)
            *erreur = pourLUtilisateur(chemin, lecture, fauteLue);
    }
    return lu;
}

bool FichierScript::LireTexte(const QByteArray& contenu, QString* erreur) {
    *this = FichierScript();
    QDomDocument doc;
    QString message;
    int ligne = 0;
    if (!XmlBorne::Charger(doc, contenu, &message, &ligne)) {
        if (erreur)
            *erreur = faute(ligne, message);
        return false;
    }
    Entete valeurs;
    for (std::size_t i = 0; i < kEntete.size(); ++i) {
        const auto& [groupe, nom] = kEntete[i];
        valeurs[i] = Valeur(doc, QString::fromUtf16(groupe) + u'/' + QString::fromUtf16(nom));
    }
    remplirEntete(valeurs);
    for (std::size_t i = 0; i < Script.size(); ++i) {
        QString programme = Valeur(doc, QStringLiteral("scripts/script_%1").arg(i));
        programme.replace(u'\n', u'\r');
        Script[i] = programme;
    }
    return true;
}

bool FichierScript::LireEntete(const QString& chemin, QString* erreur) {
    *this = FichierScript();
    QFile f(chemin);
    const LectureBornee::Lecture ouverture = LectureBornee::Ouvrir(f, kTailleMax);
    QString raison = ouverture.raison;
    QString fauteLue;
    bool lu = ouverture.Lu();
    Entete valeurs;
    if (lu) {
        QXmlStreamReader xml(&f);
        lu = LireDescriptionFlux(xml, valeurs);
        if (!lu && xml.hasError())
            fauteLue = faute(xml.lineNumber(), xml.errorString());
        if (!lu)
            raison = fauteLue.isEmpty() ? QStringLiteral("no script description") : fauteLue;
    }
    if (!lu) {
        SystemLog::Erreur(QStringLiteral("Search script %1 not read: %2").arg(chemin, raison));
        if (erreur)
            *erreur = pourLUtilisateur(chemin, ouverture, fauteLue);
        return false;
    }
    remplirEntete(valeurs);
    nommerParLeFichier(chemin);
    return true;
}

void FichierScript::nommerParLeFichier(const QString& chemin) {
    // A header without a site name would leave a blank entry in the menus.
    if (NomSite.trimmed().isEmpty())
        NomSite = QFileInfo(chemin).completeBaseName();
}

void FichierScript::remplirEntete(const Entete& v) {
    const auto ou = [](const QString& valeur, const QString& defaut) {
        return valeur.isEmpty() ? defaut : valeur;
    };
    Auteur = v[0];
    Date = v[1];
    DateSQL = Commun::ConversionDate(Date, QStringLiteral("UI2SQL"), QStringLiteral("JJ/MM/AAAA"));
    Version = ou(v[2], QStringLiteral("1.0.0"));
    VersionMini = ou(v[3], QStringLiteral("2.3.0"));
    Commentaire = v[4];
    Langue = v[5];
    Type = ou(v[6], QStringLiteral("Film"));
    CodeLangue = v[7];
    if (CodeLangue.isEmpty())
        CodeLangue = Langue.compare(QStringLiteral("Anglais"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("en")
                         : QStringLiteral("fr");
    URLSite = v[8];
    NomSite = v[9];
    RadioBouton1 = v[10];
    RadioBouton2 = v[11];
    RadioBouton3 = v[12];
    RadioBouton4 = v[13];
    InclureLesRoles = v[14].compare(QStringLiteral("OUI"), Qt::CaseInsensitive) == 0;
    InclureLesNotes = v[15].compare(QStringLiteral("OUI"), Qt::CaseInsensitive) == 0;
}

bool FichierScript::FormatAttendu(const QByteArray& contenu) {
    QDomDocument doc;
    if (!XmlBorne::Charger(doc, contenu))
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

/*
 * Works out which scripts to add, update or remove by comparing the script files of two folders
 * with a cached XML list. VerifierScripts runs the chain: a size-limited read, then LireListe for
 * the entries, then Comparer for the rows, and the first step that fails ends it with a reason.
 * Every installed file starts as a removal, and a list entry of the same name turns its row into
 * an update or an up-to-date one. No state is kept between calls, so the folders are read again
 * each time.
 */
#include "scripts/VerificationScripts.h"

#include "core/Commun.h"
#include "core/LectureBornee.h"
#include "core/XmlBorne.h"
#include "core/lsCommuns.h"
#include "core/lsSiteWeb.h"
#include "db/lsmrtDB.h"
#include "scripts/FichierScript.h"
#include "scripts/lsScripts.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace VerificationScripts {

QString TexteAction(ActionScript action) {
    switch (action) {
    case ActionScript::Ajouter:
        return lsSiteWeb::kAjouter();
    case ActionScript::MettreAJour:
        return lsmrtDB::kMettreAJour();
    case ActionScript::Supprimer:
        return lsCommuns::kSupprimer();
    case ActionScript::AJour:
        // Shares the final return, which also gives a text to a value outside the enumeration.
        break;
    }
    return lsmrtDB::kAJour();
}

bool NomFichierSimple(const QString& nom) {
    if (nom.isEmpty() || nom == QStringLiteral(".") || nom == QStringLiteral(".."))
        return false;
    for (const QChar c : nom) {
        // Control characters, and the invisible ones that turn the text (U+202E shows "exe.XML" as
        // "XML.exe").
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

bool EstFichierScript(const QString& chemin) {
    const QFileInfo info(chemin);
    const QString nom = info.fileName();
    // Only the name and "not a folder" are tested, so a path to nothing can pass. ".XML" alone is
    // refused, "a.xml" is accepted.
    return !info.isDir() && nom.size() > 4 && nom.right(4).toUpper() == QStringLiteral(".XML");
}

std::optional<QList<EntreeListe>> LireListe(const QByteArray& contenu) {
    QDomDocument doc;
    if (!XmlBorne::Charger(doc, contenu))
        return std::nullopt;
    QList<EntreeListe> entrees;
    const QDomNodeList scripts = doc.elementsByTagName(QStringLiteral("script"));
    for (int i = 0; i < scripts.size(); ++i) {
        const QDomElement e = scripts.at(i).toElement();
        // The root's parent is the document, not an element, so a root itself named "script" is no
        // entry.
        if (!e.parentNode().isElement())
            continue;
        // A missing child reads as empty text: without "nom" the entry is dropped below, without
        // "version" it stays with an empty version.
        EntreeListe entree{e.firstChildElement(QStringLiteral("nom")).text(),
                           e.firstChildElement(QStringLiteral("version")).text()};
        if (NomFichierSimple(entree.nom))
            entrees.append(entree);
    }
    return entrees;
}

namespace {

void Collecter(const QString& dossier, QList<LigneGestionScript>& lignes) {
    // An empty path would make QDir stand for the current directory and list its files.
    if (dossier.isEmpty())
        return;
    const QDir d(dossier);
    if (!d.exists())
        return;
    const QFileInfoList fichiers =
        d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : fichiers) {
        if (!EstFichierScript(info.filePath()))
            continue;
        FichierScript script;
        script.LireEntete(info.filePath());
        LigneGestionScript ligne;
        // EstFichierScript has checked the four characters cut off: "Foo.v2.xml" gives "Foo.v2",
        // the form compared with the list's names.
        ligne.nom = info.completeBaseName().isEmpty() ? info.fileName() : info.fileName().chopped(4);
        ligne.installee = script.Version;
        ligne.chemin = info.filePath();
        ligne.action = ActionScript::Supprimer;
        lignes.append(ligne);
    }
}

} // namespace

QList<LigneGestionScript> Comparer(const QList<EntreeListe>& liste, const QString& actifs,
                                   const QString& inactifs) {
    QList<LigneGestionScript> lignes;
    // The order matters: the search below stops at the first match, so a second copy in `inactifs`
    // keeps its removal action.
    Collecter(actifs, lignes);
    Collecter(inactifs, lignes);
    for (const EntreeListe& e : liste) {
        auto it = std::find_if(lignes.begin(), lignes.end(), [&](const LigneGestionScript& l) {
            return l.nom.compare(e.nom, Qt::CaseInsensitive) == 0;
        });
        if (it == lignes.end()) {
            LigneGestionScript ajout;
            ajout.nom = e.nom;
            ajout.disponible = e.version;
            ajout.action = ActionScript::Ajouter;
            // With A then B listed and only C installed, the rows become B, A, C. Prepending can
            // invalidate `it`, which is not used afterwards.
            lignes.prepend(ajout);
            continue;
        }
        // The list's name is the one its site serves; the update replaces the file the row was read from.
        it->nom = e.nom;
        it->disponible = e.version;
        it->action = VersionScript::PlusRecente(e.version, it->installee) ? ActionScript::MettreAJour
                                                                          : ActionScript::AJour;
    }
    QList<LigneGestionScript> resultat;
    // Runs once the whole list has been matched, since only then is a remaining Supprimer final.
    for (LigneGestionScript& l : lignes) {
        if (l.action == ActionScript::AJour)
            continue;
        // A script the user installed himself is only removed when he asks for it.
        l.coche = l.action != ActionScript::Supprimer;
        resultat.append(l);
    }
    return resultat;
}

std::optional<QList<LigneGestionScript>> VerifierScripts(const QString& fichierListe, const QString& actifs,
                                                         const QString& inactifs, QString* pourquoi) {
    const QString chemin = QDir::toNativeSeparators(fichierListe);
    // Returns the empty result for each failure; `pourquoi` is left untouched on success.
    const auto refuser = [pourquoi](const QString& raison) {
        if (pourquoi)
            *pourquoi = raison;
        return std::nullopt;
    };
    if (!QFileInfo::exists(fichierListe))
        return refuser(Commun::LibelleDynamique(lsScripts::kListePasTelechargee(), chemin));
    const LectureBornee::Lecture lecture = LectureBornee::Lire(fichierListe, kTailleMaxListe);
    // Tested before Lu() so that an oversized file is reported with its limit.
    if (lecture.tropGrand)
        return refuser(LectureBornee::TexteTropGrand(fichierListe, lecture.tailleMax));
    if (!lecture.Lu())
        return refuser(Commun::LibelleDynamique(lsScripts::kListeNonLue(), chemin, lecture.raison));
    const auto liste = LireListe(lecture.octets);
    // A well-formed document without entries is not refused: every installed script then comes out
    // as an unticked removal.
    if (!liste)
        return refuser(Commun::LibelleDynamique(lsScripts::kListeMalFormee(), chemin));
    return Comparer(*liste, actifs, inactifs);
}

QString Referer(const QString& version) {
    // Replacing works in place, hence the copy: "3.11.1" becomes "3_11_1", while UserAgent keeps
    // the dots.
    QString v = version;
    v.replace(u'.', u'_');
    return QStringLiteral("Marovinta_LINUX_") + v;
}

QString UserAgent(const QString& version) {
    return QStringLiteral("Linux; MAROVINTA; ") + version;
}

} // namespace VerificationScripts

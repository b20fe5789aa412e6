#include "preferences/OngletDefaut.h"

#include "preferences/NomsLangues.h"

#include <QDir>
#include <QFileInfo>

namespace OngletDefaut {

QList<Source> SourcesActives(const std::function<QVariant(const QString&)>& globale,
                             const QString& dossierScripts, const QString& langueInterface) {
    const QString francais = NomsLangues::Nom(QStringLiteral("fr"), langueInterface);
    QList<Source> sources;
    if (globale(QStringLiteral("scripts_internet/DVDfr")).toBool())
        sources << Source{francais, QStringLiteral("DVDfr"), QStringLiteral("#DVDFR"), QStringLiteral("fr")};
    if (globale(QStringLiteral("scripts_internet/MovieCovers")).toBool()) {
        sources << Source{francais, QStringLiteral("MovieCovers"), QStringLiteral("#MOVIECOVERS"),
                          QStringLiteral("fr")};
    }
    if (globale(QStringLiteral("scripts_internet/TMDB_Activer")).toBool()) {
        for (const QString& code : NomsLangues::CodesTMDb()) {
            if (globale(QStringLiteral("scripts_internet/TMDB_") + code.toUpper()).toBool()) {
                sources << Source{NomsLangues::Nom(code, langueInterface), QStringLiteral("TMDb"),
                                  QStringLiteral("#TMDB_") + code.toUpper(), code.toLower()};
            }
        }
    }
    if (!dossierScripts.isEmpty()) {
        const QDir actifs(QDir(dossierScripts).filePath(QStringLiteral("Actifs")));
        for (const QFileInfo& f : actifs.entryInfoList(QDir::Files, QDir::Name)) {
            if (f.fileName().size() > 4 && f.fileName().right(4).toUpper() == u".XML")
                sources << Source{QString(), f.fileName().chopped(4), f.fileName(), QString()};
        }
    }
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
        return a.groupe.localeAwareCompare(b.groupe) < 0;
    });
    return sources;
}

QString Libelle(const Source& s) {
    if (s.langue.isEmpty())
        return s.nom;
    return s.nom + QStringLiteral(" [") + s.langue.toUpper() + u']';
}

QString LibelleStocke(const QString& stocke, bool interfaceFrancaise, const QList<Source>& actives) {
    QString id = stocke;
    if (id.isEmpty())
        id = interfaceFrancaise ? QStringLiteral("#DVDFR") : QStringLiteral("#TMDB_EN");
    for (const Source& s : actives) {
        if (s.id.compare(id, Qt::CaseInsensitive) == 0)
            return Libelle(s);
    }
    return QStringLiteral("(aucun script actif)");
}

const QList<int>& ReglesAffiches() {
    static const QList<int> regles{-1, 0, 400, 600, 800, 1000, 1200};
    return regles;
}

} // namespace OngletDefaut

#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace prefstest {

inline QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
}

// `debut`, elements nested 100,000 deep (far deeper than the program writes), then `fin`.
inline QByteArray imbrique(const char* debut, const char* fin) {
    const int niveaux = 100000;
    return debut + QByteArray("<a>").repeated(niveaux) + QByteArray("</a>").repeated(niveaux) + fin;
}

// True when xmllint finds the file well-formed.
inline bool xmllintAccepte(const QString& chemin) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), chemin});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The error dialogs asked for: "code|title|detail" each.
struct Rapports {
    QStringList appels;
    auto fonction() {
        return [this](qint64 code, const QString& titre, const QString& detail) {
            appels << QString::number(code) + u'|' + titre + u'|' + detail;
        };
    }
};

} // namespace prefstest

#pragma once

#include <QString>
#include <QStringList>

// Which file of the mobile folder a request path names. The server serves three files that lie
// directly in that folder and nothing else.
namespace CheminsServis {

// The files the server sends.
QStringList FichiersServis();

// `nom` with its percent escapes decoded once: "%" and the hexadecimal digits among the two
// characters after it give the character of that code (0 without a digit); "+" stays "+".
QString ConvertURLString(const QString& nom);

// The full path of the served file that request path `chemin` names in `racine`: the text before
// the first "/" is ignored, an empty name stands for "index.html", and only one of FichiersServis(),
// directly in the folder and really inside it (a link leading out does not count), is a result.
// Empty when the path names nothing that is served.
QString GetHTTPFileFromPath(const QString& racine, const QString& chemin);

} // namespace CheminsServis

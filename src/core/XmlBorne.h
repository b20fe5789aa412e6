#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// XML from the network or a downloaded file, read into a tree only when it is well formed and no
// deeper than any real reply (building a tree costs time in the square of the depth). The bytes are
// read in the encoding the document declares.
namespace XmlBorne {

inline constexpr int kProfondeurMax = 64;

// Reads `donnees` into `doc` when they are well formed and no deeper than `profondeurMax`; false (with
// `erreur` and `ligne` when given) otherwise.
bool Charger(QDomDocument& doc, const QByteArray& donnees, QString* erreur = nullptr, int* ligne = nullptr,
             int profondeurMax = kProfondeurMax);

} // namespace XmlBorne

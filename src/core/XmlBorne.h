#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QDomDocument;

// XML from the network or a file, read into a tree only when it is well formed and no deeper than
// any real document (building a tree costs time in the square of the depth). The bytes are read in
// the encoding the document declares.
namespace XmlBorne {

inline constexpr int kProfondeurMax = 64;

// Asked between the pieces of a read: true stops it, and the read fails.
using Arret = std::function<bool()>;

// What becomes of the text of an element that holds nothing but white space. Qt's tree drops it;
// `Gardes` keeps it as the element's text, for files whose values may be made of spaces. White space
// between elements is dropped either way.
enum class Blancs { Ecartes, Gardes };

// Reads `donnees` into `doc` when they are well formed, no deeper than `profondeurMax` and, when
// `elementsMax` is not 0, of no more elements than that (a tree takes far more memory than its text: a
// reply of tiny elements would take gigabytes); false (with `erreur` and `ligne` when given) otherwise,
// or when `arret` stopped the read.
bool Charger(QDomDocument& doc, const QByteArray& donnees, QString* erreur = nullptr, int* ligne = nullptr,
             int profondeurMax = kProfondeurMax, const Arret& arret = {}, Blancs blancs = Blancs::Ecartes,
             qint64 elementsMax = 0);

} // namespace XmlBorne

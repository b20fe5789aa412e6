#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// A small evaluator of XPath location paths made of element steps:
//   path := ["/" | "//"] step (("/" | "//") step)*
//   step := name | "*", optionally followed by one position predicate "[n]" (counted from 1)
// "//" selects at any depth ("descendant-or-self::node()/"), "*" any element. A path starting with "/"
// or "//" is evaluated from the document; any other path from the context element. Anything else
// (axes, attributes, functions, "." or "..") is refused with an mrtXMLException.
namespace XmlPath {

// The elements that `path` selects from `context`, in document order, each once.
QList<QDomElement> Select(const QDomNode& context, const QString& path);

// For each of `paths`, the first element it selects from `context` (a null element when none), found
// in one walk of the tree, which stops once every path has its element. Same result as
// Select(context, path).value(0) for each path, at the cost of a single Select.
QList<QDomElement> SelectFirst(const QDomNode& context, const QStringList& paths);

} // namespace XmlPath

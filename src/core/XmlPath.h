#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

// A small evaluator of XPath location paths made of element steps:
//   path := ["/" | "//"] step (("/" | "//") step)*
//   step := name | "*", optionally followed by one position predicate "[n]" (counted from 1)
// "//" selects at any depth ("descendant-or-self::node()/"), "*" any element. A path starting with "/"
// or "//" is evaluated from the document; any other path from the context element. Anything else
// (axes, attributes, functions, "." or "..") is refused with an mrtXMLException.
namespace XmlPath {

// The elements that `path` selects from `context`, in document order, each once.
QList<QDomElement> Select(const QDomNode& context, const QString& path);

} // namespace XmlPath

/*
 * Parses a path into steps, then tests the elements of a tree against them. The parser throws on a
 * malformed path before any element is looked at, so a bad path never yields a partial result. One
 * walk visits the elements below the scope in document order, and each is matched from the path's
 * last step up through its ancestors. Selecting collects every match; selecting the first ones
 * shares a walk among the paths of the same scope and stops it when none is left waiting.
 */
#include "core/XmlPath.h"

#include "core/mrtXMLException.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

struct Step {
    QString name;            // empty for "*"
    bool descendant = false; // reached through "//" rather than "/"
    // Counted from 1, absent without a predicate. Zero and negative values parse, but match
    // nothing.
    std::optional<qint64> position;
};

struct Path {
    bool absolute = false;
    QList<Step> steps;
};

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

// A colon is not accepted, so a prefixed name such as "a:b" is refused at the colon.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void refuse(const QString& path, const char* why) {
    throw mrtXMLException("Invalid path \"" + path.toStdString() + "\": " + why);
}

// "//a/b[2]" gives an absolute path of two steps: "a" reached at any depth, then "b" as a direct
// child with position 2. An empty path, or one ending in "/", is refused because a step must
// follow.
Path parse(const QString& p) {
    Path result;
    const qsizetype n = p.size();
    qsizetype i = 0;
    bool descendant = false;
    if (p.startsWith(u"//")) {
        result.absolute = true;
        descendant = true;
        i = 2;
    } else if (p.startsWith(u'/')) {
        result.absolute = true;
        i = 1;
    }
    for (;;) {
        Step step;
        step.descendant = descendant;
        if (i < n && p[i] == u'*') {
            ++i;
        } else if (i < n && isNameStart(p[i])) {
            const qsizetype start = i;
            while (i < n && isNameChar(p[i]))
                ++i;
            step.name = p.mid(start, i - start);
        } else {
            refuse(p, "expected an element name or '*'");
        }
        if (i < n && p[i] == u'[') {
            const qsizetype start = ++i;
            if (i < n && p[i] == u'-')
                ++i;
            // `start` keeps the sign for the conversion, while `digits` marks where figures must
            // begin: "[-1]" is read as -1, "[-]" is refused.
            const qsizetype digits = i;
            while (i < n && isAsciiDigit(p[i]))
                ++i;
            if (i == digits || i >= n || p[i] != u']')
                refuse(p, "expected a position such as [1]");
            bool ok = false;
            const qint64 value = p.mid(start, i - start).toLongLong(&ok);
            // A position too large to hold matches nothing, like any position past the last element.
            step.position = ok ? value : std::numeric_limits<qint64>::max();
            ++i;
        }
        result.steps.append(step);
        if (i == n)
            return result;
        if (p[i] != u'/')
            refuse(p, "unexpected character");
        ++i;
        // A second slash is consumed here; a third one would be refused as the start of the next
        // step.
        descendant = i < n && p[i] == u'/';
        if (descendant)
            ++i;
    }
}

// The position counts siblings that pass the same name test. Among the children a, b, a, the last
// is a[2] but *[3]. So "//a[1]" selects the first "a" of each parent, not the first of the
// document.
bool accepts(const QDomElement& e, const Step& step) {
    if (!step.name.isEmpty() && e.tagName() != step.name)
        return false;
    if (!step.position)
        return true;
    qint64 position = 1;
    for (QDomNode s = e.previousSibling(); !s.isNull(); s = s.previousSibling()) {
        if (s.isElement() && (step.name.isEmpty() || s.toElement().tagName() == step.name))
            ++position;
    }
    return position == *step.position;
}

// True when `e` is selected by steps 0..idx, evaluated from `scope`. Matching runs backwards from the
// last step through the ancestors, so a single walk of the tree yields document order without duplicates.
bool matches(const QDomElement& e, qsizetype idx, const QList<Step>& steps, const QDomNode& scope) {
    const Step& step = steps[idx];
    if (!accepts(e, step))
        return false;
    const QDomNode parent = e.parentNode();
    if (idx == 0)
        return step.descendant || parent == scope;
    // After "/", only the parent is tried. After "//", every ancestor below the scope is, since
    // the nearest fitting one may fail an earlier step: for "x/a//b" in x/a/c/a/b, the inner "a"
    // is not under "x" but the outer one is. The scope itself never matches a step.
    for (QDomNode a = parent; !a.isNull() && a != scope; a = a.parentNode()) {
        if (a.isElement() && matches(a.toElement(), idx - 1, steps, scope))
            return true;
        if (!step.descendant)
            break;
    }
    return false;
}

QDomNode scopeOf(const QDomNode& context, const Path& parsed) {
    return parsed.absolute && !context.isDocument() ? context.ownerDocument() : context;
}

// Calls `visit` on every element below `scope` in document order until it returns false.
template <typename Visit> void walk(const QDomNode& scope, Visit visit) {
    QDomNode n = scope.firstChild();
    while (!n.isNull()) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            if (!visit(e))
                return;
            if (e.hasChildNodes()) {
                n = e.firstChild();
                continue;
            }
        }
        // Climbs to the nearest ancestor with a next sibling. Reaching the scope ends the walk
        // before its own siblings are looked at.
        while (n.nextSibling().isNull()) {
            n = n.parentNode();
            if (n.isNull() || n == scope)
                return;
        }
        n = n.nextSibling();
    }
}

} // namespace

namespace XmlPath {

QList<QDomElement> Select(const QDomNode& context, const QString& path) {
    const Path parsed = parse(path);
    const QDomNode scope = scopeOf(context, parsed);
    QList<QDomElement> found;
    if (scope.isNull())
        return found;
    const qsizetype last = parsed.steps.size() - 1;
    walk(scope, [&](const QDomElement& e) {
        if (matches(e, last, parsed.steps, scope))
            found.append(e);
        return true;
    });
    return found;
}

QList<QDomElement> SelectFirst(const QDomNode& context, const QStringList& paths) {
    QList<Path> parsed;
    parsed.reserve(paths.size());
    // Every path is parsed before the first walk, so one bad path throws and nothing is searched.
    for (const QString& p : paths)
        parsed.append(parse(p));
    QList<QDomElement> found(paths.size());
    // Relative and absolute paths may have different scopes: one walk for each.
    for (const bool absolute : {false, true}) {
        const qsizetype premier = std::find_if(parsed.cbegin(), parsed.cend(),
                                               [&](const Path& p) { return p.absolute == absolute; }) -
                                  parsed.cbegin();
        if (premier == parsed.size())
            continue;
        const QDomNode scope = scopeOf(context, parsed[premier]);
        if (scope.isNull())
            continue;
        // The paths still looking for their element, by the name of their last step ("" for "*").
        QHash<QString, QList<qsizetype>> attente;
        qsizetype restants = 0;
        for (qsizetype i = 0; i < parsed.size(); ++i) {
            if (parsed[i].absolute == absolute) {
                attente[parsed[i].steps.last().name].append(i);
                ++restants;
            }
        }
        // An element can only be selected by a path whose last step bears its name or is "*", so
        // two lookups replace a test of every path.
        walk(scope, [&](const QDomElement& e) {
            const auto essayer = [&](QList<qsizetype>& candidats) {
                for (qsizetype k = 0; k < candidats.size();) {
                    const qsizetype i = candidats[k];
                    const Path& p = parsed[i];
                    if (matches(e, p.steps.size() - 1, p.steps, scope)) {
                        found[i] = e;
                        // The first match in document order is the answer, so the path leaves the
                        // list; `k` stays, as the next candidate has moved into its place.
                        candidats.removeAt(k);
                        --restants;
                    } else {
                        ++k;
                    }
                }
            };
            const auto nomme = attente.find(e.tagName());
            if (nomme != attente.end())
                essayer(*nomme);
            const auto tous = attente.find(QString());
            if (tous != attente.end())
                essayer(*tous);
            return restants > 0;
        });
    }
    return found;
}

} // namespace XmlPath

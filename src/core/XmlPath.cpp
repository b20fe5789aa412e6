#include "core/XmlPath.h"

#include "core/mrtXMLException.h"

#include <limits>
#include <optional>

namespace {

struct Step {
    QString name;            // empty for "*"
    bool descendant = false; // reached through "//" rather than "/"
    std::optional<qint64> position;
};

struct Path {
    bool absolute = false;
    QList<Step> steps;
};

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void refuse(const QString& path, const char* why) {
    throw mrtXMLException("Invalid path \"" + path.toStdString() + "\": " + why);
}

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
        descendant = i < n && p[i] == u'/';
        if (descendant)
            ++i;
    }
}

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
    for (QDomNode a = parent; !a.isNull() && a != scope; a = a.parentNode()) {
        if (a.isElement() && matches(a.toElement(), idx - 1, steps, scope))
            return true;
        if (!step.descendant)
            break;
    }
    return false;
}

} // namespace

namespace XmlPath {

QList<QDomElement> Select(const QDomNode& context, const QString& path) {
    const Path parsed = parse(path);
    const QDomNode scope = parsed.absolute && !context.isDocument() ? context.ownerDocument() : context;
    QList<QDomElement> found;
    if (scope.isNull())
        return found;
    const qsizetype last = parsed.steps.size() - 1;
    QDomNode n = scope.firstChild();
    while (!n.isNull()) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            if (matches(e, last, parsed.steps, scope))
                found.append(e);
            if (e.hasChildNodes()) {
                n = e.firstChild();
                continue;
            }
        }
        while (n.nextSibling().isNull()) {
            n = n.parentNode();
            if (n.isNull() || n == scope)
                return found;
        }
        n = n.nextSibling();
    }
    return found;
}

} // namespace XmlPath

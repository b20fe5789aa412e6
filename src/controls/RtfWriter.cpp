/*
 * Builds a whole RTF document in memory as ASCII bytes. Document walks the runs once to gather
 * distinct fonts and colours, writes them as tables, then walks the runs again and refers to table
 * entries by position. The tables must therefore be complete, and their order fixed, before the
 * first run is written.
 */
#include "controls/RtfWriter.h"

#include <cmath>

namespace RtfWriter {

namespace {

QByteArray echapper(const QString& texte) {
    QByteArray out;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte.at(i).unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\r') {
            // A CR LF pair gives one \par, written when the loop reaches the LF.
            if (i + 1 < texte.size() && texte.at(i + 1) == u'\n')
                continue;
            out += "\\par\n";
        } else if (c == u'\n') {
            out += "\\par\n";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
            continue;
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // \uN takes a signed 16-bit value; "?" is the fallback for readers without Unicode.
            out += "\\u" + QByteArray::number(int(qint16(c))) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray Document(const StyledText& text) {
    QStringList polices;
    QList<QColor> couleurs;
    for (const StyledRun& r : text) {
        if (!polices.contains(r.font))
            polices << r.font;
        if (!couleurs.contains(r.color))
            couleurs << r.color;
    }
    // \deff0 refers to font 0, so the table needs an entry even without runs.
    if (polices.isEmpty())
        polices << QStringLiteral("Courier");

    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (qsizetype i = 0; i < polices.size(); ++i)
        doc += "{\\f" + QByteArray::number(i) + "\\fnil " + echapper(polices[i]) + ";}";
    // The lone semicolon is entry 0, the default colour, hence the + 1 on colour positions below.
    doc += "}\n{\\colortbl;";
    for (const QColor& c : couleurs)
        doc += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    doc += "}\n\\pard\\plain\n";
    for (const StyledRun& r : text) {
        // \fs counts half points: 10.5 gives \fs21. The space before the text ends the last
        // control word, which would otherwise absorb leading letters or digits.
        doc += "{\\f" + QByteArray::number(polices.indexOf(r.font)) + "\\fs" +
               QByteArray::number(qRound(r.size * 2)) + "\\cf" +
               QByteArray::number(couleurs.indexOf(r.color) + 1) + (r.bold ? "\\b" : "\\b0") +
               (r.italic ? "\\i" : "\\i0") + (r.underline ? "\\ul" : "\\ulnone") + ' ' + echapper(r.text) +
               "}";
    }
    doc += "}";
    return doc;
}

} // namespace RtfWriter

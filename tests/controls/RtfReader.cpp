/*
 * Reads RTF bytes in one pass and returns the paragraphs with the formatting of their first
 * character. Braces push and pop the formatting in force, control words change its top entry, and
 * plain characters go either to the font or colour table being read or to the current paragraph.
 * The tables must come before the text that uses them, since colours and fonts are looked up as
 * each paragraph starts.
 */
#include "RtfReader.h"

#include <QMap>

namespace {

// Formatting in force inside one group. A size counts half-points, so 24 is 12 points, the RTF
// default.
struct State {
    int font = 0;
    int color = 0;
    int size = 24;
    bool bold = false;
};

} // namespace

// `wellFormed` is written without a test and must not be null. It ends true only if the header is
// there and the braces balance.
QList<RtfParagraph> readRtf(const QByteArray& rtf, bool* wellFormed) {
    QList<QColor> colors; // index 0 is the default entry, the first ";" of the table
    QMap<int, QString> fonts;
    QList<RtfParagraph> paragraphs;
    RtfParagraph current;
    bool started = false;
    QList<State> stack{State{}};
    QString destination; // "fonttbl", "colortbl" or empty for text
    int destinationDepth = -1;
    int red = 0, green = 0, blue = 0;
    int fontIndex = -1;
    QString fontName;
    int depth = 0;
    *wellFormed = rtf.startsWith("{\\rtf1");

    // An index missing from the tables gives an invalid colour or an empty font name.
    const auto addChar = [&](QChar c) {
        if (!started) {
            current.color = colors.value(stack.last().color);
            current.font = fonts.value(stack.last().font);
            current.halfPoints = stack.last().size;
            current.bold = stack.last().bold;
            started = true;
        }
        current.text += c;
    };

    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            stack.append(stack.last());
        } else if (c == '}') {
            // Both tests need the depth before it is lowered. In {\fonttbl{\f0 Courier;}} inside
            // the document group, the table is at depth 2 and its entry at 3, so the inner brace
            // stores "Courier" under 0 and the outer one ends the table.
            if (destination == "fonttbl" && depth == destinationDepth + 1 && fontIndex >= 0) {
                fonts[fontIndex] = fontName.trimmed().chopped(fontName.trimmed().endsWith(';') ? 1 : 0);
                fontIndex = -1;
                fontName.clear();
            }
            if (depth == destinationDepth)
                destination.clear(), destinationDepth = -1;
            --depth;
            stack.removeLast();
            if (stack.isEmpty())
                *wellFormed = false, stack.append(State{});
        } else if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            if (n == '\\' || n == '{' || n == '}') {
                addChar(QChar(n));
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            QByteArray word;
            // The cast to uchar matters: isalpha is undefined for negative char values.
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                word += rtf[j++];
            QByteArray num;
            if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(uchar(rtf[j])))) {
                num += rtf[j++];
                while (j < rtf.size() && std::isdigit(uchar(rtf[j])))
                    num += rtf[j++];
            }
            // One space after a control word only ends it; a second one is text.
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;
            i = j - 1;
            const int v = num.toInt();
            if (word == "fonttbl" || word == "colortbl") {
                destination = QString::fromLatin1(word);
                destinationDepth = depth;
            } else if (destination == "colortbl") {
                if (word == "red")
                    red = v;
                else if (word == "green")
                    green = v;
                else if (word == "blue")
                    blue = v;
            } else if (destination == "fonttbl") {
                if (word == "f")
                    fontIndex = v;
            } else if (word == "f") {
                stack.last().font = v;
            } else if (word == "cf") {
                stack.last().color = v;
            } else if (word == "fs") {
                stack.last().size = v;
            } else if (word == "b") {
                // A bare \b turns bold on, and its missing number reads as 0, so `num` itself is
                // tested.
                stack.last().bold = num.isEmpty() || v != 0;
            } else if (word == "par") {
                // An empty paragraph is kept too, with default formatting.
                paragraphs << current;
                current = RtfParagraph();
                started = false;
            } else if (word == "tab") {
                addChar(u'\t');
            } else if (word == "u") {
                addChar(QChar(char16_t(quint16(qint16(v)))));
                if (i + 1 < rtf.size() && rtf[i + 1] == '?')
                    ++i;
            }
        } else if (c == '\n' || c == '\r') {
            continue;
        } else if (destination == "colortbl") {
            if (c == ';') {
                // The first ';' has no components before it and so gives black at index 0.
                colors << QColor(red, green, blue);
                red = green = blue = 0;
            }
        } else if (destination == "fonttbl") {
            fontName += QChar(c);
        } else if (depth > 0) {
            addChar(QChar(c));
        }
    }
    if (depth != 0)
        *wellFormed = false;
    // Text after the last \par still makes a paragraph; a document that ends with \par gets no
    // extra one.
    if (started)
        paragraphs << current;
    return paragraphs;
}

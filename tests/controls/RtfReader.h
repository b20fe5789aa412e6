#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A small reader of the RTF our writer produces: the paragraphs with the colour, font and size in
// force at their first character. Enough to check that an export reads back as it was written.
struct RtfParagraph {
    QString text;
    QColor color;
    QString font;
    int halfPoints = 0;
    bool bold = false;
};

QList<RtfParagraph> readRtf(const QByteArray& rtf, bool* wellFormed);

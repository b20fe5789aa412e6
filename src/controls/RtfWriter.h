#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A run of styled text: its characters and how they look.
struct StyledRun {
    QString text;
    QString font = QStringLiteral("Courier");
    double size = 12; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color{0, 0, 0};
};
using StyledText = QList<StyledRun>;

// Rich Text Format of a styled text: a font table and a colour table, then each run in order with its
// font, size, bold, italic, underline and colour. Line feeds become paragraph ends; characters
// outside ASCII are written as Unicode escapes.
namespace RtfWriter {

QByteArray Document(const StyledText& text);

} // namespace RtfWriter

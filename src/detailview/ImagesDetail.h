#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class mrtDBRecord;

// The pictures that the detail page carries inline, built once and kept for the run.
namespace ImagesDetail {

// The Bootstrap 2.3.2 stylesheet with its two icon sprites (dark and white, 469 by 159) written in
// as base64 PNG data addresses.
const QString& FeuilleStyle();

// A 469 by 159 icon sprite holding, at their stylesheet places, the icons that the page uses.
QImage Sprite(bool blanc);

// The rating picture `note0` ... `note10` as base64 PNG; empty for any other value.
QString NoteBase64(qint64 note);

// The poster scaled to at most 150 pixels wide and encoded as base64 JPEG. The same picture given
// again (same pixels) is not encoded again. Empty for a null picture.
QString AfficheBase64(const QImage& affiche);

// The poster a film's page and viewer show: its picture, else its stored bytes that no reader took whole
// (a picture past the reader's memory limit) read at a half, a quarter or an eighth of their size, for
// showing only; null when there is neither.
QImage AfficheMontree(const mrtDBRecord& film);

} // namespace ImagesDetail

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QNetworkReply;

namespace Reseau {

// Moves what `reponse` holds into `corps`, straight and without a copy, as long as `corps` stays within
// `cap` bytes. Once the reply has more than that, `depasse` is set, before the reply is aborted: its
// finished() may come inside the abort, cut short, and must find the reply already over the cap.
// Called on each readyRead and once more on finished(), with the reply's read buffer bounded, what a
// reply holds never grows past the cap and that buffer. Does nothing once `depasse` is set.
void LireDansLaLimite(QNetworkReply& reponse, QByteArray& corps, qint64 cap, bool& depasse);

// Bounds what the network access reads of `reponse` ahead of its reader to `taille` bytes. A request
// with a body starts on a later turn of the event loop and drops a size given before it starts: the size
// is given now and once more after that start, or the whole reply may come in before it is read.
void BornerTampon(QNetworkReply& reponse, qint64 taille);

// Why `reponse`, begun with a status, did not come whole: its compressed body did not inflate (damaged,
// or past the ratio the network access inflates to), or the transfer was cut.
QString RaisonReponseIncomplete(const QNetworkReply& reponse);

} // namespace Reseau

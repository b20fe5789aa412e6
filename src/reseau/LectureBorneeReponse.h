#pragma once

#include <QByteArray>
#include <QtGlobal>

class QNetworkReply;

namespace Reseau {

// Moves what `reponse` holds into `corps`, straight and without a copy, as long as `corps` stays within
// `cap` bytes. Once the reply has more than that, `depasse` is set, before the reply is aborted: its
// finished() may come inside the abort, cut short, and must find the reply already over the cap.
// Called on each readyRead and once more on finished(), with the reply's read buffer bounded, what a
// reply holds never grows past the cap and that buffer. Does nothing once `depasse` is set.
void LireDansLaLimite(QNetworkReply& reponse, QByteArray& corps, qint64 cap, bool& depasse);

} // namespace Reseau

#include "core/gui/MErreurs.h"

#include "core/MessageErreur.h"
#include "core/gui/AlertBox.h"
#include "core/gui/WMessageErreur.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace MErreurs {

void AfficherErreur(qint64 code, const QString& titre, const QString& detail) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application && QThread::currentThread() != application->thread()) {
        // Windows live on the GUI thread: show the report there and wait until it is closed.
        // The stored values are written there too, so no lock is needed.
        QMetaObject::invokeMethod(
            application, [code, titre, detail] { AfficherErreur(code, titre, detail); },
            Qt::BlockingQueuedConnection);
        return;
    }

    ErreurCode = code;
    ErreurTitre = titre;
    ErreurDetail = detail;
    if (!application)
        return;

    // A report that arrives while another is open (only a worker can cause it) shows its own
    // window over the first. On the heap: the window in front that it goes over may close meanwhile and
    // take it along.
    const QPointer<WMessageErreur> fenetre =
        new WMessageErreur(Contenu(ErreurCode, ErreurTitre, ErreurDetail), Commun::FenetreDevant());
    fenetre->exec();
    delete fenetre.data();
}

} // namespace MErreurs

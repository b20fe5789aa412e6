#include "core/gui/MErreurs.h"

#include "core/MessageErreur.h"
#include "core/gui/AlertBox.h"
#include "core/gui/WMessageErreur.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace {

// Shows the window application-modally and returns when it is closed.
void montrer(const MErreurs::ContenuMessage& contenu) {
    // A report that arrives while another is open (only a worker can cause it) shows its own
    // window over the first. On the heap: the window in front that it goes over may close meanwhile and
    // take it along.
    const QPointer<WMessageErreur> fenetre = new WMessageErreur(contenu, Commun::FenetreDevant());
    fenetre->exec();
    delete fenetre.data();
}

QApplication* application() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Windows live on the GUI thread: a report from another thread is shown there.
bool ailleurs(QApplication* app) {
    return app && QThread::currentThread() != app->thread();
}

} // namespace

namespace MErreurs {

void AfficherErreur(qint64 code, const QString& titre, const QString& detail) {
    QApplication* app = application();
    if (ailleurs(app)) {
        // Windows live on the GUI thread: show the report there and wait until it is closed.
        // The stored values are written there too, so no lock is needed.
        QMetaObject::invokeMethod(
            app, [code, titre, detail] { AfficherErreur(code, titre, detail); },
            Qt::BlockingQueuedConnection);
        return;
    }

    ErreurCode = code;
    ErreurTitre = titre;
    ErreurDetail = detail;
    if (app)
        montrer(Contenu(ErreurCode, ErreurTitre, ErreurDetail));
}

void AfficherInformation(const QString& titre, const QString& detail) {
    QApplication* app = application();
    if (ailleurs(app)) {
        QMetaObject::invokeMethod(
            app, [titre, detail] { AfficherInformation(titre, detail); }, Qt::BlockingQueuedConnection);
        return;
    }
    if (app)
        montrer(ContenuInformation(titre, detail));
}

} // namespace MErreurs

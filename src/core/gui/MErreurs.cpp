#include "core/gui/MErreurs.h"

#include "core/MessageErreur.h"
#include "core/gui/AlertBox.h"
#include "core/gui/WMessageErreur.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <functional>

namespace {

// Shows the window application-modally and returns when it is closed; nothing without a QApplication.
void montrer(const MErreurs::ContenuMessage& contenu) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // A report that arrives while another is open (only a worker can cause it) shows its own
    // window over the first. On the heap: the window in front that it goes over may close meanwhile and
    // take it along.
    const QPointer<WMessageErreur> fenetre = new WMessageErreur(contenu, Commun::FenetreDevant());
    fenetre->exec();
    delete fenetre.data();
}

// Windows live on the GUI thread: from another thread `f` runs there, the caller waiting until it returns
// (the stored report is written there too, so no lock is needed). Without a QApplication, it runs here.
void surLeFilDesFenetres(const std::function<void()>& f) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() != app->thread())
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
    else
        f();
}

} // namespace

namespace MErreurs {

void AfficherErreur(qint64 code, const QString& titre, const QString& detail) {
    surLeFilDesFenetres([code, titre, detail] {
        ErreurCode = code;
        ErreurTitre = titre;
        ErreurDetail = detail;
        montrer(Contenu(ErreurCode, ErreurTitre, ErreurDetail));
    });
}

void AfficherInformation(const QString& titre, const QString& detail) {
    surLeFilDesFenetres([titre, detail] { montrer(ContenuInformation(titre, detail)); });
}

} // namespace MErreurs

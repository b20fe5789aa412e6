#include "filmlist/gui/WWaitUpdate.h"

#include "core/lsPrincipal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

namespace {

// The window system's events and what was already posted: no click or key, no timer and no network reply
// runs in the middle of the pass that shows the sheet.
constexpr QEventLoop::ProcessEventsFlags kEvenementsFenetre =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
// How long Init waits for the window manager to put the sheet on the screen.
constexpr int kAttenteExpositionMs = 5000;

} // namespace

QPointer<WWaitUpdate> WWaitUpdate::instance_;
QPointer<QWidget> WWaitUpdate::parent_;

WWaitUpdate* WWaitUpdate::Instance() {
    if (!instance_)
        instance_ = new WWaitUpdate(parent_);
    return instance_;
}

void WWaitUpdate::DefinirFenetreParente(QWidget* parent) {
    parent_ = parent;
}

bool WWaitUpdate::Existe() {
    return !instance_.isNull();
}

WWaitUpdate::WWaitUpdate(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("WWaitUpdate"));
    // The program's name, as its other windows without a title of their own.
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({527, 117});

    progressBar1_ = f.Ajouter(new QProgressBar(this), QStringLiteral("ProgressBar1"), {20, 63, 487, 20});
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);

    stMessage_ = f.Etiquette(this, QStringLiteral("STMessage"), lsPrincipal::kMiseAJourListe(),
                             {20, 23, 487, 20}, Qt::AlignHCenter);
    stMessage_->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont gras = stMessage_->font();
    gras.setBold(true);
    stMessage_->setFont(gras);
    f.AjusterLegendes();
}

void WWaitUpdate::Init(qint64 total, const QString& message, qint64 threshold) {
    if (threshold >= total) {
        progressWindowMinCount = threshold;
        return;
    }
    stMessage_->setText(message.isEmpty() ? lsPrincipal::kMiseAJourListe() : message);
    // The bar counts in int: a longer pass is scaled by the bar itself never being set beyond it.
    progressBar1_->setRange(0, static_cast<int>(std::min<qint64>(total, INT_MAX)));
    progressBar1_->setValue(0);
    max_cpt = total;
    show();
    attendreExposition();
    repaint();
    progressWindowMinCount = threshold;
}

bool WWaitUpdate::exposee() const {
    return windowHandle() && windowHandle()->isExposed();
}

void WWaitUpdate::attendreExposition() {
    // A window is drawn only once the window system has exposed it, which the window manager does later; the
    // pass runs on this thread and gives the event loop no turn. A parent that is not on the screen
    // (minimised) shows no sheet: no wait then.
    const QWidget* parent = parentWidget();
    if (parent && !(parent->windowHandle() && parent->windowHandle()->isExposed()))
        return;
    const QDeadlineTimer fin(kAttenteExpositionMs);
    while (!exposee() && !fin.hasExpired()) {
        QCoreApplication::processEvents(kEvenementsFenetre);
        QThread::yieldCurrentThread();
    }
}

void WWaitUpdate::Display(qint64 i, qint64 step) {
    if (progressWindowMinCount >= max_cpt)
        return;
    if (step != 0 && i % step != 0)
        return;
    progressBar1_->setValue(static_cast<int>(std::clamp<qint64>(i, 0, progressBar1_->maximum())));
    // An exposure that came after Init's wait is taken now: it draws the whole sheet.
    if (!exposee())
        QCoreApplication::processEvents(kEvenementsFenetre);
    progressBar1_->repaint();
}

void WWaitUpdate::Release() {
    close();
    // A hidden instance is not closed by close(): discard it in every case.
    if (instance_ == this)
        instance_ = nullptr;
    deleteLater();
}

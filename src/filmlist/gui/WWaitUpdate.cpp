#include "filmlist/gui/WWaitUpdate.h"

#include "core/lsPrincipal.h"

#include <QLabel>
#include <QProgressBar>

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
    setWindowTitle(QStringLiteral("Sans_titre"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedSize(527, 117);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setGeometry(20, 63, 487, 20);
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);

    stMessage_ = new QLabel(lsPrincipal::kMiseAJourListe(), this);
    stMessage_->setObjectName(QStringLiteral("STMessage"));
    stMessage_->setGeometry(20, 23, 487, 20);
    stMessage_->setAlignment(Qt::AlignCenter);
    stMessage_->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont gras = stMessage_->font();
    gras.setBold(true);
    stMessage_->setFont(gras);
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
    repaint();
    progressWindowMinCount = threshold;
}

void WWaitUpdate::Display(qint64 i, qint64 step) {
    if (progressWindowMinCount >= max_cpt)
        return;
    if (step != 0 && i % step != 0)
        return;
    progressBar1_->setValue(static_cast<int>(std::clamp<qint64>(i, 0, progressBar1_->maximum())));
    progressBar1_->repaint();
}

void WWaitUpdate::Release() {
    close();
    // A hidden instance is not closed by close(): discard it in every case.
    if (instance_ == this)
        instance_ = nullptr;
    deleteLater();
}

#include "process/gui/CCProcess.h"
#include "core/gui/EchelleFormulaires.h"

#include "core/lsCommuns.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <iterator>

namespace {
constexpr int kHaut = 5;
constexpr int kHauteurControle = 20;
// Between the status text and the start button while a run shows.
constexpr int kMarge = 20;
// The buttons' left edges: start, cancel, the third, the fourth.
constexpr int kGauches[] = {726, 614, 502, 390};
} // namespace

CCProcess::CCProcess(QWidget* parent) : QWidget(parent) {
    resize(AEchelle(kLargeur, kHauteur));
    mLargeurSuivie = width();
    setFocusPolicy(Qt::NoFocus);

    // Created in tab order.
    setObjectName(QStringLiteral("CCProcess"));
    mSTProcess = new QLabel(this);
    mSTProcess->setObjectName(QStringLiteral("STProcess"));
    mSTProcess->setGeometry(AEchelle(213, kHaut, 165, kHauteurControle));
    mSTProcess->setTextFormat(Qt::PlainText);
    mSTProcess->setWordWrap(false);
    mSTProcess->hide();

    mPBProcess = new QProgressBar(this);
    mPBProcess->setObjectName(QStringLiteral("PBProcess"));
    mPBProcess->setGeometry(AEchelle(20, kHaut, 181, kHauteurControle));
    mPBProcess->setRange(0, 100);
    mPBProcess->setValue(50);
    mPBProcess->setTextVisible(false);
    mPBProcess->hide();

    mPBOk = bouton(QStringLiteral("PBOk"), kGauches[0], lsCommuns::kOK());
    mPBOk->setDefault(true);
    mPBCancel = bouton(QStringLiteral("PBCancel"), kGauches[1], lsCommuns::kAnnuler());
    mPBButton3 = bouton(QStringLiteral("PBButton3"), kGauches[2], lsCommuns::kAnnuler());
    mPBButton4 = bouton(QStringLiteral("PBButton4"), kGauches[3], lsCommuns::kAnnuler());
    // Never auto-default: the start button is the window's default even while it waits, disabled, for the
    // window's settings, and a window whose start button is disabled opens with the focus on Cancel, the bar
    // coming first; auto-default, Cancel would take the default there. Return still presses the focused one
    // (ToucheRetour).
    for (QPushButton* b : {mPBCancel, mPBButton3, mPBButton4})
        b->setAutoDefault(false);

    connect(mPBOk, &QPushButton::clicked, this, [this] { Q_EMIT Start(this); });
    connect(mPBCancel, &QPushButton::clicked, this, [this] { Q_EMIT Cancel(this); });
    connect(mPBButton3, &QPushButton::clicked, this, [this] { Q_EMIT Button3Action(this); });
    connect(mPBButton4, &QPushButton::clicked, this, [this] { Q_EMIT Button4Action(this); });
}

QPushButton* CCProcess::bouton(const QString& nom, int gauche, const QString& texte) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(nom);
    b->setGeometry(AEchelle(gauche, kHaut, 100, kHauteurControle));
    return b;
}

void CCProcess::Suivre() {
    const int ecart = width() - mLargeurSuivie;
    if (ecart == 0)
        return;
    mLargeurSuivie = width();
    for (QPushButton* b : {mPBOk, mPBCancel, mPBButton3, mPBButton4})
        b->move(b->x() + ecart, b->y());
    mSTProcess->resize(std::max(0, mSTProcess->width() + ecart), mSTProcess->height());
}

void CCProcess::EtirerEtat() {
    mSTProcess->resize(std::max(0, mPBOk->x() - mSTProcess->x() - AEchelle(kMarge)), mSTProcess->height());
}

void CCProcess::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Suivre();
}

void CCProcess::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // The buttons keep their distance to the right edge, the status text its distance to the start button.
    const int ecart = width() - AEchelle(kLargeur);
    const int avantOk = mPBOk->x() - mSTProcess->geometry().right() - 1;
    QPushButton* const boutons[] = {mPBOk, mPBCancel, mPBButton3, mPBButton4};
    for (std::size_t i = 0; i < std::size(boutons); ++i)
        boutons[i]->setGeometry(AEchelle(kGauches[i], kHaut, 100, kHauteurControle).translated(ecart, 0));
    mPBProcess->setGeometry(AEchelle(20, kHaut, 181, kHauteurControle));
    const QRect etat = AEchelle(213, kHaut, 165, kHauteurControle);
    mSTProcess->setGeometry(etat.x(), etat.y(),
                            mSTProcess->width() ? std::max(0, mPBOk->x() - avantOk - etat.x()) : 0,
                            etat.height());
    mLargeurSuivie = width();
}
